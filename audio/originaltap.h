// The compressed bytes of one stream on their way into a recording kept in
// the station's own format: whole MP3 or ADTS frames, or Ogg pages that
// start each file with the chain's header pages. Fed on the network thread;
// recordings attach and detach from any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/compressedframes.h"
#include "audio/oggpage.h"

namespace audio {

class Recorder;

class OriginalTap
{
public:
    enum class Format
    {
        None,
        Mp3,
        Adts,
        Ogg
    };
    // From the demuxer that reads the stream ("mp3", "aac", "ogg").
    static Format formatForDemuxer(const std::string &name);
    // ".mp3", ".aac", ".ogg"; null for None.
    static const char *extension(Format format);

    void setFormat(Format format);
    Format format() const;
    // A recording can start: the format is known (and for Ogg, its headers).
    bool recordable() const;

    // The bytes that follow the last ones fed (received, not heard yet), at
    // most the count asked for; null when there are none to ask for.
    using BytesAhead = std::function<std::vector<uint8_t>(size_t)>;
    void setBytesAhead(BytesAhead ahead);

    // The stream's audio bytes in order, metadata removed, as they are heard.
    void feed(const uint8_t *data, size_t size);

    // Fed in order with the bytes: the next track begins with the next byte.
    // MP3 and ADTS: the attached file ends with the frame that began before it;
    // the frames from there on are held for the recording the change starts.
    // (An Ogg stream tells its tracks by its chains.)
    void trackChanged();

    // The recorder gets whole frames or pages from the next bytes on, or from
    // the start of the track that the last change held. False while another
    // one is attached or when the format cannot be kept.
    bool attach(const std::shared_ptr<Recorder> &recorder);
    // The file ends with the frame or page being heard, taken whole.
    void detach(const Recorder *recorder);

private:
    struct KeptPage
    {
        std::vector<uint8_t> bytes;
        bool header;
    };

    void handlePage(std::vector<uint8_t> &page);
    void forward(std::vector<uint8_t> page, bool header);
    void keep(std::vector<uint8_t> &page, bool header);
    void startRecording();
    void finishHeardUnit();

    mutable std::mutex mutex_; // guards everything below
    Format format_ = Format::None;
    std::shared_ptr<Recorder> recorder_;
    BytesAhead ahead_;

    // MP3 and ADTS, while a recorder is attached or frames are held.
    std::unique_ptr<FrameAligner> aligner_;
    std::vector<uint8_t> frames_;
    std::vector<size_t> frameSizes_;
    size_t framesForAttached_ = 0; // after a track change: the frame it cut in two
    void pushFrames();

    // Ogg: followed from the first byte so that the headers are at hand.
    enum class Sniff
    {
        Unknown,
        Ogg,
        NotOgg
    };
    Sniff sniff_ = Sniff::Unknown;
    char head_[4] = {};
    size_t headLength_ = 0;
    OggPageReader reader_;
    std::vector<uint8_t> page_;
    std::vector<std::vector<uint8_t>> headers_; // the current chain's header pages
    size_t headerBytes_ = 0;
    int headerPackets_ = 0;
    int headerPacketsNeeded_ = 1;
    bool previousWasBeginning_ = false;
    uint64_t lastGranule_ = ogg::noGranule; // the end of the chain's last audio page seen
    uint64_t preSkip_ = 0;                  // Opus

    // Ogg, per recording: pages are renumbered and the granule positions
    // start near 0, as in a file of its own.
    uint32_t sequence_ = 0;
    bool rebase_ = false;
    uint64_t granuleBase_ = 0;
    uint64_t granuleAdd_ = 0;
    bool wroteAudio_ = false;

    // A new chain or track change (the next track) ended the attached
    // recording's file; its pages or frames are held here for the recording
    // that the track change starts.
    bool carrying_ = false;
    std::vector<KeptPage> carry_;
    size_t carryBytes_ = 0;
    std::chrono::steady_clock::time_point carryStart_;
};

} // namespace audio

// Frame headers of MPEG audio (MP3) and AAC in ADTS, and an aligner that cuts
// a byte stream that may start anywhere into whole frames, for recordings
// that keep the station's own frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

struct FrameHeader
{
    int length = 0;   // the whole frame in bytes
    uint32_t key = 0; // the fields every frame of one stream shares
};

// MPEG-1/2/2.5 Layer I-III; needs 4 bytes. False when this is no header.
bool parseMpegAudioHeader(const uint8_t *p, FrameHeader *header);
// ADTS; needs 7 bytes.
bool parseAdtsHeader(const uint8_t *p, FrameHeader *header);

class FrameAligner
{
public:
    enum class Kind
    {
        MpegAudio,
        Adts
    };
    explicit FrameAligner(Kind kind);

    // Takes the next bytes and appends the whole frames completed so far to
    // *frames. Junk and a frame cut off at the start are skipped: a frame
    // counts once the next one follows it.
    // *sizes, when given, gets each frame's length.
    void feed(const uint8_t *data, size_t size, std::vector<uint8_t> *frames,
              std::vector<size_t> *sizes = nullptr);
    // Bytes taken but not handed out yet: the start of the next frame.
    size_t pending() const { return buffer_.size() - pos_; }
    // Forgets everything: the next frame is looked for afresh.
    void reset();

private:
    bool parse(const uint8_t *p, FrameHeader *header) const;
    bool findSync();

    const Kind kind_;
    const size_t headerSize_;
    std::vector<uint8_t> buffer_;
    size_t pos_ = 0; // first byte not yet handed out or skipped
    bool synced_ = false;
    uint32_t key_ = 0;
};

} // namespace audio

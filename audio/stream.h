// One URL stream: the connection, the network thread that fills the
// download buffer, the decoder thread that fills the playback ring, its tags
// and its syncs. Public members are safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/audiolib.h"
#include "audio/config.h"
#include "audio/decoder.h"
#include "audio/downloadbuffer.h"
#include "audio/heardtimeline.h"
#include "audio/icymetadata.h"
#include "audio/originaltap.h"
#include "audio/pcmring.h"
#include "audio/pcmtap.h"
#include "audio/tags.h"

namespace audio {

class PulseOutput;
class StreamSource;
class SyncDispatcher;

struct StreamServices
{
    std::shared_ptr<PulseOutput> output;
    std::shared_ptr<SyncDispatcher> dispatcher;
    // Frees a stream by handle (used for BASS_STREAM_AUTOFREE); runs on the
    // dispatcher thread.
    std::function<void(DWORD)> freeHandle;
};

class Stream final : private DecoderEvents
{
public:
    // Connects, follows playlists if configured, and opens the decoder: on
    // return the format is known. Null on failure, with *error set.
    static std::unique_ptr<Stream> create(DWORD handle, const std::string &url, DWORD flags,
                                          DOWNLOADPROC *proc, void *user,
                                          const StreamServices &services, int *error);
    ~Stream() override;
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;

    // Stops the stream without waiting for its threads: when it returns the
    // stream is out of the mix, refuses to play, and no sync or download
    // callback of it runs or will run. Waits only for a callback in flight.
    void close();
    // Joins the stream's threads; after close(), on a library thread.
    void join();

    bool filePosition(DWORD mode, QWORD *position) const;
    const char *tags(DWORD type) const { return tags_.get(static_cast<int>(type)); }
    HSYNC setSync(DWORD type, SYNCPROC *proc, void *user);
    bool removeSync(HSYNC sync);

    // False once the stream was closed.
    bool play();
    bool stop();
    // Stops the sound; with a time shift the download goes on into it.
    bool pause();
    // With a time shift: plays on from this stream position (within what is
    // kept), at once. False without one.
    bool jump(uint64_t bytePos);
    // What is heard now was heard before (a jump back): until it passes the
    // furthest place heard.
    bool replaying() const;
    // Why the time shift ended; empty while it goes on or never began.
    std::string shiftError() const { return buffer_->historyError(); }
    DWORD activeState() const;
    void setGain(float gain) { source_->gain = gain; }
    float gain() const { return source_->gain; }
    LoudnessState &loudness() { return source_->loudness; }
    int outputRate() const;
    // The stream's own channel count (1 or 2), whatever the output plays.
    int channels() const { return source_->channels; }
    DWORD flags() const { return flags_; }
    // Bits per second: the decoder's, else the server's announced rate; 0 when
    // neither says.
    int64_t bitRate() const { return bitRate_; }
    // What the output took from this channel, while it is heard; else null.
    const OutputTap *audibleTap() const;
    // Recording: the decoded samples, and the compressed bytes as they came.
    const std::shared_ptr<PcmTap> &pcmTap() const { return pcmTap_; }
    const std::shared_ptr<OriginalTap> &originalTap() const { return originalTap_; }

private:
    Stream(DWORD handle, DWORD flags, const StreamServices &services);
    int connect(const std::string &url, int *error);
    void startTimeShift(const NetConfig &config, int64_t bitRate);
    bool reconnectBehindLive();
    void startNetwork();
    void networkLoop();
    void download(const void *data, DWORD length);
    bool feed(const uint8_t *data, size_t size);
    void handleMetadata(const std::string &text);
    void decoderLoop();
    void oggChainChanged(const std::vector<std::string> &comments, uint64_t ringSample,
                         uint64_t bytePos) override;
    HeardTimeline::Event chainEvent(const std::vector<std::string> &comments);
    void jumped(uint64_t bytePos, uint64_t ringSample) override;
    HeardTimeline::Event titleEvent(const std::string &text, bool first);
    void trimTitleLog(uint64_t keptFrom);
    // Runs the syncs of this type that run as changes arrive (pMixTime) or as
    // they are heard.
    void fireSync(DWORD type, DWORD data, bool mixTime = false);

    struct Sync
    {
        HSYNC id;
        DWORD type; // BASS_SYNC_MIXTIME included
        SYNCPROC *proc;
        void *user;
    };

    const DWORD handle_;
    const DWORD flags_;
    StreamServices services_;
    DOWNLOADPROC *downloadProc_ = nullptr; // called only on the network thread
    void *downloadUser_ = nullptr;
    std::mutex downloadMutex_;    // held while the download callback runs
    bool downloadClosed_ = false; // guarded by downloadMutex_

    std::atomic<bool> abort_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> ended_{false};  // decoded and played out to the end
    std::atomic<bool> paused_{false}; // BASS_ChannelPause, until the next play
    struct TitleEntry
    {
        uint64_t byte; // the stream position it belongs to
        std::string text;
    };
    // Taken before the timeline's lock, by the network thread (adding) and the
    // decoder thread (a jump):
    mutable std::mutex titleLogMutex_;
    std::deque<TitleEntry> titleLog_; // the titles of what the time shift keeps
    struct ChainEntry
    {
        uint64_t byte;
        std::vector<std::string> comments;
    };
    std::deque<ChainEntry> chainLog_;   // the same for Ogg chains (the decoder thread adds)
    uint64_t furthestHeard_ = 0;        // guarded by titleLogMutex_
    std::atomic<bool> complete_{false}; // the source came to its own end, not a lost connection
    // Replaced only by the network thread (connecting again), under
    // connectionMutex_; close() aborts it under the same lock.
    std::unique_ptr<StreamSource> connection_;
    std::mutex connectionMutex_;
    std::string url_;                // as opened; set while creating
    std::atomic<uint64_t> gapMs_{0}; // without a connection while behind live
    uint64_t skippedSeen_ = 0;       // network thread: the buffer's skipped() as last seen
    std::vector<uint8_t> head_;      // body bytes read while connecting; network thread afterwards
    // Only on the network thread once it runs:
    std::unique_ptr<IcyMetadataSplitter> splitter_;
    std::vector<uint8_t> audioScratch_;
    std::vector<std::string> textScratch_;
    std::string lastMetadata_;
    bool hadMetadata_ = false;
    std::shared_ptr<DownloadBuffer> buffer_; // shared with the output, which watches its level
    std::shared_ptr<PlaybackSource> source_;
    std::unique_ptr<Decoder> decoder_; // creating thread, then only the decoder thread
    int64_t bitRate_ = 0;              // set while creating
    TagStore tags_;
    const std::shared_ptr<PcmTap> pcmTap_ = std::make_shared<PcmTap>();
    const std::shared_ptr<OriginalTap> originalTap_ = std::make_shared<OriginalTap>();
    // Network thread adds, decoder thread reads; the bytes it gives back go to the
    // recording tap once heard.
    HeardTimeline timeline_{[this](const uint8_t *data, size_t size) {
        originalTap_->feed(data, size);
    }};

    std::mutex syncMutex_; // guards syncs_ and syncsClosed_
    std::vector<Sync> syncs_;
    bool syncsClosed_ = false; // set by close(); no sync is posted afterwards

    std::mutex stateMutex_; // serialises play, stop and close
    bool closed_ = false;   // guarded by stateMutex_
    std::mutex joinMutex_;  // serialises join()
    std::thread networkThread_;
    std::thread decoderThread_;
};

} // namespace audio

// The pre-buffer rules: how full the download buffer is, when buffering is
// complete and when a buffer that stopped growing needs a restart.
#pragma once

#include <cstdint>

// The library gives up on a server that sends nothing for this long; a buffer
// that gets no new byte for as long has stalled.
constexpr int kConnectTimeoutMs = 3000;

// Per mille of the buffer filled, rounded half away from zero; an unknown size (0)
// counts as full.
int prebufferProgress(uint64_t pDownloaded, uint64_t pCapacity);

// What a start has seen of its link so far.
struct StartSample
{
    uint64_t downloaded = 0;
    uint64_t capacity = 0;    // the download buffer, 0 = not known
    uint64_t bitRate = 0;     // bits per second of the stream, 0 = not known
    int64_t elapsedMs = 0;    // since the stream opened
    int64_t longestGapMs = 0; // the longest time without a new byte so far
};

// How far a start is towards playing, in per mille; it plays at 1000. It needs
// enough seconds of the stream to ride out the longest gap seen so far (twice
// over, one second at least) and, on a link slower than the stream (the
// download so far against the stream's rate), enough to play on for half a
// minute; never more than three quarters of the buffer, which is all it
// needs when the stream's rate is not known.
int startProgress(const StartSample &pSample);

// Fed a sample on every check while a stream buffers. A stall is time without
// a new byte, so a slow but steady server (a few KiB every half second) is
// never taken for stalled. Main thread only.
class PrebufferMonitor
{
public:
    enum class Step
    {
        Buffering,
        Stalled, // at most once per buffering, until reset()
        Complete
    };

    explicit PrebufferMonitor(int pStallMs = kConnectTimeoutMs) : stallMs_(pStallMs) {}

    // pNowMs: any steady clock in milliseconds.
    Step tick(uint64_t pDownloaded, int pProgress, bool pConnected, int64_t pNowMs);
    void reset();
    void setStallMs(int pStallMs) { stallMs_ = pStallMs; }
    // Enough is buffered (startProgress reached 1000), or the download has ended.
    static bool isComplete(int pProgress, bool pConnected)
    {
        return pProgress >= 1000 || !pConnected;
    }
    // The longest time without a new byte during this buffering.
    int64_t longestGapMs() const { return longestGapMs_; }

private:
    int stallMs_;
    bool sampled_ = false;     // lastBytes_ and lastGrowthMs_ hold the stream's first sample
    uint64_t lastBytes_ = 0;   // downloaded bytes at the last growth
    int64_t lastGrowthMs_ = 0; // when they last grew
    bool restarted_ = false;   // a stall restart was made during this buffering
    int64_t longestGapMs_ = 0;
};

/*
 * Judges whether a stream that is still downloading can start playing and whether its download has
 * stalled. prebufferProgress() gives the plain fill level, while startProgress() weighs what has
 * arrived against what this link seems to need. PrebufferMonitor::tick() is fed the byte count, a
 * progress figure and the clock, and remembers the longest gap between new bytes. Without reset()
 * before the next buffering, the old gap and the used-up restart still count.
 */
#include "engine/prebuffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kShortestNeedSeconds = 1.0;
constexpr double kHorizonSeconds = 30.0; // how long a slow link's start should play on
constexpr double kMostOfTheBuffer = 0.75;

} // namespace

int prebufferProgress(uint64_t pDownloaded, uint64_t pCapacity)
{
    if (pCapacity == 0)
        return 1001;
    return int(std::lround(double(pDownloaded) * 1000.0 / double(pCapacity)));
}

int startProgress(const StartSample &pSample)
{
    if (pSample.capacity == 0)
        return 1000;
    // More than three quarters of the buffer: the most a start ever waits for.
    double need = std::floor(double(pSample.capacity) * kMostOfTheBuffer) + 1;
    if (pSample.bitRate > 0 && pSample.elapsedMs > 0) {
        const double streamRate = double(pSample.bitRate) / 8;
        const double linkRate = double(pSample.downloaded) * 1000.0 / double(pSample.elapsedMs);
        // At 128000 bit/s the stream uses 16000 bytes a second; a link bringing 12000 with a
        // longest gap of 800 ms needs 1.6 + 7.5 = 9.1 seconds, or 145600 bytes.
        const double seconds =
            std::max(kShortestNeedSeconds, 2.0 * double(pSample.longestGapMs) / 1000.0) +
            std::max(0.0, kHorizonSeconds * (1.0 - linkRate / streamRate));
        need = std::min(need, seconds * streamRate);
    }
    // Rounded down, so that 1000 is not reported before the need is met.
    return int(std::min(1000.0, std::floor(double(pSample.downloaded) * 1000.0 / need)));
}

PrebufferMonitor::Step PrebufferMonitor::tick(uint64_t pDownloaded, int pProgress, bool pConnected,
                                              int64_t pNowMs)
{
    if (isComplete(pProgress, pConnected))
        return Step::Complete;
    if (!sampled_ || pDownloaded != lastBytes_) {
        if (sampled_)
            longestGapMs_ = std::max(longestGapMs_, pNowMs - lastGrowthMs_);
        sampled_ = true;
        lastBytes_ = pDownloaded;
        lastGrowthMs_ = pNowMs;
        return Step::Buffering;
    }
    if (restarted_ || pNowMs - lastGrowthMs_ < stallMs_)
        return Step::Buffering;
    // The restarted stream starts a fresh sample.
    restarted_ = true;
    // The next tick() only sets a new baseline, so the pause of the restart itself does not count
    // as a gap.
    sampled_ = false;
    return Step::Stalled;
}

void PrebufferMonitor::reset()
{
    sampled_ = false;
    lastBytes_ = 0;
    lastGrowthMs_ = 0;
    restarted_ = false;
    longestGapMs_ = 0;
}

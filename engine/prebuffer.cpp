#include "engine/prebuffer.h"

#include <cmath>

int prebufferProgress(uint64_t pDownloaded, uint64_t pCapacity)
{
    if (pCapacity == 0)
        return 1001;
    return int(std::lround(double(pDownloaded) * 1000.0 / double(pCapacity)));
}

PrebufferMonitor::Step PrebufferMonitor::tick(uint64_t pDownloaded, int pProgress, bool pConnected,
                                              int64_t pNowMs)
{
    if (isComplete(pProgress, pConnected))
        return Step::Complete;
    if (!sampled_ || pDownloaded != lastBytes_) {
        sampled_ = true;
        lastBytes_ = pDownloaded;
        lastGrowthMs_ = pNowMs;
        return Step::Buffering;
    }
    if (restarted_ || pNowMs - lastGrowthMs_ < stallMs_)
        return Step::Buffering;
    // The restarted stream starts a fresh sample.
    restarted_ = true;
    sampled_ = false;
    return Step::Stalled;
}

void PrebufferMonitor::reset()
{
    sampled_ = false;
    lastBytes_ = 0;
    lastGrowthMs_ = 0;
    restarted_ = false;
}

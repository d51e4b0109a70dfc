#include "engine/prebuffer.h"

#include <cmath>

int prebufferProgress(uint64_t pDownloaded, uint64_t pCapacity)
{
    if (pCapacity == 0)
        return 1001;
    return int(std::lround(double(pDownloaded) * 1000.0 / double(pCapacity)));
}

PrebufferMonitor::Step PrebufferMonitor::tick(int pProgress, bool pConnected)
{
    if (cnt == 0)
        last_progress = pProgress;
    if (isComplete(pProgress, pConnected))
        return Step::Complete;

    // The progress is sampled every 7th count and compared 200 ms later; the counter
    // moves by two per tick.
    if (!aintbeenhere && cnt != 0 && cnt % 7 == 0 && pProgress == last_progress) {
        cnt = 0;
        last_progress = 0;
        aintbeenhere = true;
        return Step::Stalled;
    }
    ++cnt;
    if (cnt % 7 == 0)
        last_progress = pProgress;
    ++cnt;
    return Step::Buffering;
}

void PrebufferMonitor::reset()
{
    cnt = 0;
    last_progress = 0;
    aintbeenhere = false;
}

// The pre-buffer rules: how full the download buffer is, when buffering is
// complete and when a buffer that stopped growing needs a restart.
#pragma once

#include <cstdint>

// Per mille of the buffer filled, rounded half away from zero; an unknown size (0)
// counts as full.
int prebufferProgress(uint64_t pDownloaded, uint64_t pCapacity);

// Fed one progress sample per 50 ms tick while a stream buffers. Main thread only.
class PrebufferMonitor
{
public:
    enum class Step
    {
        Buffering,
        Stalled,
        Complete
    };

    Step tick(int pProgress, bool pConnected);
    void reset();
    // Enough is buffered (above 750 per mille), or the download has ended.
    static bool isComplete(int pProgress, bool pConnected)
    {
        return pProgress > 750 || !pConnected;
    }

private:
    int cnt = 0;
    int last_progress = 0;
    bool aintbeenhere = false; // a stall restart was made during this buffering
};

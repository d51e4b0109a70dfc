#include "engine/reconnectbackoff.h"

#include <algorithm>

int ReconnectBackoff::nextDelayMs()
{
    const int delay = delayMs;
    delayMs = std::min(delayMs * 2, kLongestMs);
    return delay;
}

/*
 * Hands out the current pause and doubles the next: 16000 gives 30000.
 */
#include "engine/reconnectbackoff.h"

#include <algorithm>

int ReconnectBackoff::nextDelayMs()
{
    ++attempts;
    const int delay = delayMs;
    delayMs = std::min(delayMs * 2, kLongestMs);
    return delay;
}

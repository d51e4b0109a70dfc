/*
 * Turns successive download positions into a smoothed rate: the first non-zero position only
 * starts the measurement, and each later rate is blended into the average.
 */
#include "ui/networkrate.h"

void NetworkRateMeter::reset()
{
    lastPosition = 0;
    clockStartMs = 0;
    averageRate = 0;
    sampleCount = 1;
}

std::optional<int> NetworkRateMeter::sample(qint64 pPosition, qint64 pNowMs)
{
    if (pPosition == 0)
        return std::nullopt;
    if (lastPosition == 0) {
        clockStartMs = pNowMs;
        lastPosition = pPosition;
        return std::nullopt;
    }
    // An unchanged position keeps the clock running, so the next rate covers the whole gap.
    const qint64 elapsedMs = pNowMs - clockStartMs;
    if (pPosition == lastPosition || elapsedMs <= 0)
        return std::nullopt;

    // 48000 bytes in 3000 ms give 48000 * 8 / (3 * 1024) = 125.
    const float rate = float(pPosition - lastPosition) * 8 / ((float(elapsedMs) / 1000) * 1024);
    lastPosition = pPosition;
    clockStartMs = pNowMs;

    // Rates of 100, 200 and 300 make the average 100, then 150, then (150 + 300) / 2 = 225, the
    // first one returned.
    const int sum = averageRate + int(rate);
    if (sampleCount < 3) {
        averageRate = sum / sampleCount;
        ++sampleCount;
        return std::nullopt;
    }
    averageRate = sum / 2;
    return averageRate;
}

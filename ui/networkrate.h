// The measured network rate of the status panel: a running average of the
// download rate, sampled from the stream's download position.
#pragma once

#include <optional>

#include <QtGlobal>

// Plain value class; the main window feeds it on every status tick.
class NetworkRateMeter
{
public:
    // Forgets every sample: the next position starts a new measurement.
    void reset();

    // One sample: the download position in bytes at pNowMs (a monotonic millisecond
    // clock). Returns the average in kbit/s once it is worth showing, from the third
    // rate on; nothing while the first two rates are gathered, nothing when no rate
    // could be taken (no data yet, or the position has not moved).
    std::optional<int> sample(qint64 pPosition, qint64 pNowMs);

    int average() const { return averageRate; }

private:
    qint64 lastPosition = 0; // 0: no previous sample
    qint64 clockStartMs = 0; // when the previous position was stored
    int averageRate = 0;     // kbit/s
    int sampleCount = 1;     // rates taken into the average so far, plus one
};

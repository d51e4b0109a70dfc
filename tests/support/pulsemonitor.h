// Records what the PulseAudio null sink "testsink" plays (its monitor, via
// parec) and tells which tone it carried. Needs PULSE_SERVER as set up by
// scripts/test-env.sh.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QVector>

namespace testsupport {

class PulseMonitor
{
public:
    static constexpr int rate = 44100;

    ~PulseMonitor();
    // Starts recording; false when parec is missing or fails to start.
    bool start(const QString &source = QStringLiteral("testsink.monitor"));
    // Records for ms more and returns everything recorded since start()
    // returned (start() waits until the monitor follows playback closely):
    // interleaved s16le stereo.
    QByteArray record(int ms);
    // Everything recorded since start() returned, without waiting: to be polled
    // while the event loop runs (pumpUntil), which is what brings new data in.
    QByteArray recorded();
    void stop();

    // Left channel of s16le stereo as floats in [-1, 1].
    static QVector<float> leftChannel(const QByteArray &s16stereo);
    static double rms(const QVector<float> &samples);
    // The strongest frequency between minHz and maxHz (5 Hz steps).
    static double dominantFrequency(const QVector<float> &samples, int minHz = 100,
                                    int maxHz = 2000);
    // The tone heard in the last ms of a recording (s16le stereo): its strongest
    // frequency, 0 while fewer than ms are recorded or they are quieter than minRms.
    static double toneAtEnd(const QByteArray &s16stereo, int ms, double minRms);

    struct Silence
    {
        int start;  // first sample
        int length; // samples
    };
    // The runs of 10 ms windows whose level stays below threshold.
    static QVector<Silence> silences(const QVector<float> &samples, double threshold = 0.01);
    // Why these samples are not `seconds` of a steady tone of `frequency` Hz
    // from their start, empty when they are: each second loud and within one
    // 5 Hz step of it, no silence of 100 ms or more (shorter drop-outs come
    // from the sound server on a busy machine, for every player).
    static QString steadyToneFault(const QVector<float> &samples, int seconds, int frequency);

private:
    QProcess parec_;
    QByteArray data_;
};

} // namespace testsupport

/*
 * Records a PulseAudio source through a parec child process and analyses the samples. start()
 * launches parec and throws away its first output, then record() and recorded() append what has
 * arrived to data_ and return all of it. The static functions keep no state: leftChannel() makes
 * the floats that rms(), dominantFrequency() and silences() work on, and toneAtEnd() and
 * steadyToneFault() combine these into a verdict.
 */
#include "tests/support/pulsemonitor.h"

#include <cmath>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QVector>

namespace testsupport {

PulseMonitor::~PulseMonitor()
{
    stop();
}

bool PulseMonitor::start(const QString &source)
{
    data_.clear();
    // A short latency keeps the null sink rendering in small blocks, so the
    // monitor follows playback closely.
    parec_.start(QStringLiteral("parec"),
                 {QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                  QStringLiteral("--rate=44100"), QStringLiteral("--channels=2"),
                  QStringLiteral("--latency-msec=20"), QStringLiteral("-d"), source});
    if (!parec_.waitForStarted(3000))
        return false;
    // An idle null sink renders in blocks of up to two seconds; our short
    // latency request takes effect after the current block. Wait until data
    // arrives in small steps, then start from nothing.
    QDeadlineTimer deadline(3000);
    QElapsedTimer sinceLast;
    int quickArrivals = 0;
    while (quickArrivals < 3 && !deadline.hasExpired() && parec_.state() == QProcess::Running) {
        if (!parec_.waitForReadyRead(100))
            continue;
        parec_.readAllStandardOutput();
        // Counts arrivals less than 100 ms after the one before; a longer gap starts the count
        // again. Data at 0, 20, 40 and 60 ms gives 0, 1, 2, 3 and ends the loop. If the 3 s run
        // out first, start() still succeeds as long as parec is running.
        quickArrivals = sinceLast.isValid() && sinceLast.elapsed() < 100 ? quickArrivals + 1 : 0;
        sinceLast.start();
    }
    parec_.readAllStandardOutput();
    return parec_.state() == QProcess::Running;
}

QByteArray PulseMonitor::record(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && parec_.state() == QProcess::Running) {
        // Each wait is capped at 50 ms and at the time left, so the recording does not run far
        // past ms.
        parec_.waitForReadyRead(qMax<qint64>(1, qMin<qint64>(50, deadline.remainingTime())));
        data_ += parec_.readAllStandardOutput();
    }
    data_ += parec_.readAllStandardOutput();
    return data_;
}

QByteArray PulseMonitor::recorded()
{
    data_ += parec_.readAllStandardOutput();
    return data_;
}

void PulseMonitor::stop()
{
    if (parec_.state() != QProcess::NotRunning) {
        parec_.terminate();
        if (!parec_.waitForFinished(2000)) {
            parec_.kill();
            parec_.waitForFinished(2000);
        }
    }
}

QVector<float> PulseMonitor::leftChannel(const QByteArray &s16stereo)
{
    QVector<float> out;
    const auto *s = reinterpret_cast<const qint16 *>(s16stereo.constData());
    // A frame is two 16-bit samples, four bytes; an incomplete frame at the end is dropped, so 10
    // bytes give 2 frames.
    const qsizetype frames = s16stereo.size() / 4;
    out.reserve(frames);
    for (qsizetype i = 0; i < frames; ++i)
        out.append(s[2 * i] / 32768.0f);
    return out;
}

double PulseMonitor::rms(const QVector<float> &samples)
{
    if (samples.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (float v : samples)
        sum += double(v) * v;
    return std::sqrt(sum / samples.size());
}

// Runs once over all samples for each candidate, 381 times with the default range, so short inputs
// keep it fast. Pure silence gives 0, and on equal power the lower frequency wins.
double PulseMonitor::dominantFrequency(const QVector<float> &samples, int minHz, int maxHz)
{
    // Goertzel power at each candidate frequency.
    double best = 0.0;
    double bestHz = 0.0;
    for (int hz = minHz; hz <= maxHz; hz += 5) {
        const double w = 2.0 * M_PI * hz / rate;
        const double coeff = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (float x : samples) {
            const double s0 = x + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        // The squared magnitude at this frequency, taken from the last two filter states without
        // complex numbers.
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        if (power > best) {
            best = power;
            bestHz = hz;
        }
    }
    return bestHz;
}

double PulseMonitor::toneAtEnd(const QByteArray &s16stereo, int ms, double minRms)
{
    const QVector<float> left = leftChannel(s16stereo);
    // 200 ms are 8820 samples. The 64-bit product matters from 48696 ms on, where an int would
    // overflow.
    const int window = int(qint64(rate) * ms / 1000);
    if (left.size() < window)
        return 0.0;
    const QVector<float> tail = left.mid(left.size() - window);
    // The level is checked first because even faint noise has some strongest frequency.
    return rms(tail) > minRms ? dominantFrequency(tail) : 0.0;
}

QVector<PulseMonitor::Silence> PulseMonitor::silences(const QVector<float> &samples,
                                                      double threshold)
{
    // 441 samples, or 10 ms. Windows lie on a fixed grid from sample 0, so a gap that starts
    // inside a window can be measured shorter than it is, and an incomplete last window is not
    // examined.
    constexpr int window = rate / 100;
    QVector<Silence> out;
    for (int at = 0; at + window <= samples.size(); at += window) {
        if (rms(samples.mid(at, window)) >= threshold)
            continue;
        // A quiet window that touches the previous run extends it: windows at 0 and 441 become one
        // run of 882 samples.
        if (!out.isEmpty() && out.last().start + out.last().length == at)
            out.last().length += window;
        else
            out.append({at, window});
    }
    return out;
}

QString PulseMonitor::steadyToneFault(const QVector<float> &samples, int seconds, int frequency)
{
    // Too short a recording is reported before anything else, so each one-second slice below is
    // complete. Samples after the requested seconds are ignored.
    if (samples.size() < seconds * rate)
        return QStringLiteral("%1 s recorded").arg(double(samples.size()) / rate);
    const QVector<float> tone = samples.mid(0, seconds * rate);
    for (int s = 0; s < seconds; ++s) {
        const QVector<float> second = tone.mid(s * rate, rate);
        if (rms(second) <= 0.05)
            return QStringLiteral("silent in second %1").arg(s);
        const double found = dominantFrequency(second);
        // For 440 Hz, results of 435, 440 and 445 pass and 450 is a fault.
        if (qAbs(found - frequency) > 5)
            return QStringLiteral("%1 Hz in second %2").arg(found).arg(s);
    }
    // A short drop-out can leave the level and strongest frequency of its second intact, so gaps
    // are looked for separately; ten quiet windows in a row, 4410 samples, are a fault.
    for (const Silence &silence : silences(tone)) {
        if (silence.length >= rate / 10)
            return QStringLiteral("%1 ms silent at %2 s")
                .arg(silence.length * 1000 / rate)
                .arg(double(silence.start) / rate);
    }
    return QString();
}

} // namespace testsupport

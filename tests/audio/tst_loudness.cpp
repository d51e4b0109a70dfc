// Even loudness on its own: the gain a figure leads to (caps, learned and
// measured figures), the measurement of tones of known level, and the gain as
// the output applies it (the rates it moves at, off at once, the limiter).
#include <cmath>
#include <vector>

#include <QtTest>

#include "audio/loudness.h"

using namespace audio;

namespace {

constexpr int kRate = 44100;

std::vector<float> sine(double pAmplitude, double pSeconds, double pHz = 440.0)
{
    std::vector<float> out(size_t(pSeconds * kRate) * 2);
    for (size_t f = 0; f < out.size() / 2; ++f)
        out[2 * f] = out[2 * f + 1] = float(pAmplitude * std::sin(2 * M_PI * pHz * f / kRate));
    return out;
}

double dbfs(double pAmplitude)
{
    return std::pow(10.0, pAmplitude / 20.0);
}

float peakOf(const std::vector<float> &pSamples)
{
    float peak = 0.0f;
    for (float s : pSamples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace

class TestLoudness : public QObject
{
    Q_OBJECT
private slots:
    void wantedGain_data();
    void wantedGain();
    void measuresTones_data();
    void measuresTones();
    void gainMovesAtItsRates();
    void offIsAtOnce();
    void liftedPeaksStayUnderTheCeiling();
};

void TestLoudness::wantedGain_data()
{
    QTest::addColumn<float>("target");
    QTest::addColumn<float>("learned");
    QTest::addColumn<float>("measured");
    QTest::addColumn<float>("seconds");
    QTest::addColumn<bool>("known");
    QTest::addColumn<float>("gain");
    QTest::newRow("off") << 0.0f << -30.0f << -30.0f << 100.0f << false << 0.0f;
    QTest::newRow("nothing yet") << -18.0f << 0.0f << 0.0f << 0.0f << false << 0.0f;
    QTest::newRow("too early to tell") << -18.0f << 0.0f << -26.0f << 2.0f << false << 0.0f;
    QTest::newRow("measured") << -18.0f << 0.0f << -26.0f << 5.0f << true << 8.0f;
    QTest::newRow("learned") << -18.0f << -8.0f << 0.0f << 0.0f << true << -10.0f;
    QTest::newRow("capped lift") << -18.0f << 0.0f << -50.0f << 5.0f << true << 12.0f;
    QTest::newRow("capped cut") << -18.0f << -1.0f << 0.0f << 0.0f << true << -17.0f;
    QTest::newRow("capped cut, loud target") << -30.0f << -1.0f << 0.0f << 0.0f << true << -20.0f;
    // As much measured as the learned figure weighs: energies averaged.
    QTest::newRow("learned and measured")
        << -18.0f << -20.0f << -20.0f << loudness::learnedWeightSeconds << true << 2.0f;
}

void TestLoudness::wantedGain()
{
    QFETCH(float, target);
    QFETCH(float, learned);
    QFETCH(float, measured);
    QFETCH(float, seconds);
    QFETCH(bool, known);
    QFETCH(float, gain);
    bool isKnown = !known;
    const float wanted = loudness::wantedGain(target, learned, measured, seconds, &isKnown);
    QCOMPARE(isKnown, known);
    QVERIFY2(std::fabs(wanted - gain) < 0.01f, qPrintable(QString::number(wanted)));
}

void TestLoudness::measuresTones_data()
{
    QTest::addColumn<double>("level");
    QTest::newRow("-6 dBFS") << -6.0;
    QTest::newRow("-26 dBFS") << -26.0;
}

void TestLoudness::measuresTones()
{
    QFETCH(double, level);
    LoudnessState state;
    state.targetLufs = -18.0f;
    LoudnessMeter meter(kRate);
    const std::vector<float> tone = sine(dbfs(level), 6.0);
    // In the pieces the decoder hands over.
    for (size_t at = 0; at < tone.size(); at += 2304)
        meter.add(tone.data() + at, std::min<size_t>(2304, tone.size() - at) / 2, state);
    const float lufs = state.measuredLufs;
    // A stereo sine reads about its peak level less 0.7 dB.
    QVERIFY2(std::fabs(lufs - (level - 0.7)) < 0.5, qPrintable(QString::number(lufs)));
    QVERIFY(state.measuredSeconds >= 5.5f);
    QVERIFY(state.wantedKnown);
    QVERIFY(std::fabs(state.wantedGainDb - (-18.0f - lufs)) < 0.01f);
    // Silence does not pull the figure down (the gate).
    const std::vector<float> silence(size_t(kRate) * 2 * 4, 0.0f);
    meter.add(silence.data(), silence.size() / 2, state);
    QVERIFY2(std::fabs(state.measuredLufs - lufs) < 0.3f,
             qPrintable(QString::number(state.measuredLufs)));
}

void TestLoudness::gainMovesAtItsRates()
{
    LoudnessState state;
    state.targetLufs = -18.0f;
    std::vector<float> block(1024 * 2, 0.01f);
    const double blockSeconds = 1024.0 / kRate;
    // A new stream without a figure starts at 0 dB.
    applyLoudness(state, block.data(), 1024, kRate);
    QCOMPARE(float(state.appliedGainDb), 0.0f);
    // Asked for +8 dB: up 1 dB a second.
    state.wantedGainDb = 8.0f;
    state.wantedKnown = true;
    double seconds = 0.0;
    float last = state.appliedGainDb;
    while (state.appliedGainDb < 8.0f && seconds < 20.0) {
        applyLoudness(state, block.data(), 1024, kRate);
        seconds += blockSeconds;
        QVERIFY(state.appliedGainDb - last <= loudness::riseDbPerSecond * blockSeconds + 1e-4);
        last = state.appliedGainDb;
    }
    QVERIFY2(std::fabs(seconds - 8.0) < 0.1, qPrintable(QString::number(seconds)));
    // Asked for -10 dB: down 3 dB a second.
    state.wantedGainDb = -10.0f;
    seconds = 0.0;
    while (state.appliedGainDb > -10.0f && seconds < 20.0) {
        applyLoudness(state, block.data(), 1024, kRate);
        seconds += blockSeconds;
    }
    QVERIFY2(std::fabs(seconds - 6.0) < 0.1, qPrintable(QString::number(seconds)));

    // A station with a learned figure starts at its gain.
    LoudnessState learned;
    learned.targetLufs = -18.0f;
    learned.learnedLufs = -6.0f;
    applyLoudness(learned, block.data(), 1024, kRate);
    QCOMPARE(float(learned.appliedGainDb), -12.0f);
}

void TestLoudness::offIsAtOnce()
{
    LoudnessState state;
    state.targetLufs = -18.0f;
    state.learnedLufs = -30.0f;
    std::vector<float> block = sine(0.1, 0.05);
    applyLoudness(state, block.data(), block.size() / 2, kRate);
    QCOMPARE(float(state.appliedGainDb), 12.0f);
    state.targetLufs = 0.0f;
    std::vector<float> own = sine(0.1, 0.05);
    const std::vector<float> untouched = own;
    applyLoudness(state, own.data(), own.size() / 2, kRate);
    QVERIFY(own == untouched);
    QCOMPARE(float(state.appliedGainDb), 0.0f);
    // On again: straight back to the figure it knows.
    state.targetLufs = -18.0f;
    applyLoudness(state, own.data(), own.size() / 2, kRate);
    QCOMPARE(float(state.appliedGainDb), 12.0f);
}

void TestLoudness::liftedPeaksStayUnderTheCeiling()
{
    // A quiet station lifted +12 dB whose loud passage would clip.
    LoudnessState state;
    state.targetLufs = -18.0f;
    state.learnedLufs = -30.0f;
    std::vector<float> quiet = sine(dbfs(-30), 1.0);
    std::vector<float> loud = sine(dbfs(-3), 1.0, 1000.0);
    for (std::vector<float> *part : {&quiet, &loud}) {
        for (size_t at = 0; at < part->size(); at += 2048)
            applyLoudness(state, part->data() + at, std::min<size_t>(2048, part->size() - at) / 2,
                          kRate);
    }
    QVERIFY(peakOf(loud) <= loudness::ceiling + 1e-6f);
    // The quiet part was lifted by the full gain.
    QVERIFY(std::fabs(peakOf(quiet) - float(dbfs(-18))) < 0.01f);
    // And the limiter lets go again after the loud part.
    std::vector<float> after = sine(dbfs(-30), 1.0);
    applyLoudness(state, after.data(), after.size() / 2, kRate);
    std::vector<float> tail(after.end() - kRate / 2, after.end());
    QVERIFY(std::fabs(peakOf(tail) - float(dbfs(-18))) < 0.01f);
}

QTEST_GUILESS_MAIN(TestLoudness)
#include "tst_loudness.moc"

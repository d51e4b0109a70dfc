/*
 * Checks how a packed stereo reading becomes a level from 0 to 1 and a slowly falling peak. The
 * level follows from the latest reading alone, while the peak carries over from one update to the
 * next, so the peak test feeds one meter in a fixed order.
 */
#include <QtTest>

#include "engine/levelmeter.h"

class TestLevelMeter : public QObject
{
    Q_OBJECT
private slots:
    void level_data();
    void level();
    void inlevelHoldsThePeakAndFalls();
};

// Left takes the low 16 bits and right the high 16, so left must stay below 65536 or it would
// spill into right.
static quint32 packed(quint32 left, quint32 right)
{
    return left | (right << 16);
}

void TestLevelMeter::level_data()
{
    QTest::addColumn<quint32>("reading");
    QTest::addColumn<float>("level");
    QTest::addRow("silence") << packed(0, 0) << 0.0f;
    QTest::addRow("a quarter of full scale") << packed(8192, 8192) << 0.5f;
    QTest::addRow("half of full scale reads 1") << packed(16384, 16384) << 1.0f;
    QTest::addRow("full scale is capped") << packed(32768, 32768) << 1.0f;
    QTest::addRow("left only") << packed(16384, 0) << 0.5f;
    QTest::addRow("right only") << packed(0, 16384) << 0.5f;
    // (1 + 0) / 2 is 0 in integers; both channels at 1 give the smallest level, 1/16384.
    QTest::addRow("the mean is an integer") << packed(1, 0) << 0.0f;
    QTest::addRow("smallest step") << packed(1, 1) << 1.0f / 16384;
    // All bits set is the library's error value; read as two channels it would be capped to 1.
    QTest::addRow("no reading is silence, not full scale") << 0xFFFFFFFFu << 0.0f;
}

void TestLevelMeter::level()
{
    QFETCH(quint32, reading);
    QFETCH(float, level);
    LevelMeter meter;
    meter.update(reading);
    QCOMPARE(meter.level, level);
}

// The peak jumps up with the level, falls by 0.05 a tick and rests at 0.05.
void TestLevelMeter::inlevelHoldsThePeakAndFalls()
{
    LevelMeter meter;
    meter.update(0);
    QCOMPARE(meter.inlevel, 0.05f);
    meter.update(packed(4096, 4096));
    QCOMPARE(meter.inlevel, 0.25f);
    QList<float> falling;
    for (int tick = 0; tick < 6; ++tick) {
        meter.update(0);
        // Rounding to three decimals removes the float error that repeated subtraction builds up.
        falling << std::round(meter.inlevel * 1000) / 1000;
    }
    QCOMPARE(falling, (QList<float>{0.2f, 0.15f, 0.1f, 0.05f, 0.05f, 0.05f}));

    // From just above 0.05 it stops at 0.05 rather than dropping to 0.02, where the
    // waveform's gain would jump to 50 for a tick.
    meter.update(packed(1147, 1147)); // 0.070
    // 1147 / 16384 is just over 0.07, so a full step down would land near 0.02.
    QVERIFY(meter.inlevel > 0.07f);
    meter.update(0);
    QCOMPARE(meter.inlevel, 0.05f);
}

QTEST_GUILESS_MAIN(TestLevelMeter)
#include "tst_levelmeter.moc"

/*
 * Feeds NetworkRateMeter with download positions and times and checks both results: the value
 * sample() returns for display, and average(). The table rows share one loop, which turns an empty
 * optional into -1 so that a whole run compares as one list. A separate test checks that reset()
 * forgets the earlier samples.
 */
#include <QtTest>

#include "ui/networkrate.h"

using Samples = QVector<QPair<qint64, qint64>>; // download position, time in ms
using Shown = QVector<int>;                     // per sample: the value shown, -1 for none

class TestNetworkRate : public QObject
{
    Q_OBJECT
private slots:
    void averages_data();
    void averages();
    void resetStartsAgain();
};

// 16384 bytes in one second is 128 kbit/s.
void TestNetworkRate::averages_data()
{
    QTest::addColumn<Samples>("samples");
    QTest::addColumn<Shown>("shown");
    QTest::addColumn<int>("average");

    // The rates are 128, 256, 128 and 128. Each new one is averaged with the result so far, giving
    // 128, 192, 160 and 144.
    QTest::addRow("first two rates silent, then the running average")
        << Samples{{1000, 0}, {17384, 1000}, {50152, 2000}, {66536, 3000}, {82920, 4000}}
        << Shown{-1, -1, -1, 160, 144} << 144;
    QTest::addRow("position 0 neither counts nor starts the clock")
        << Samples{{0, 0}, {0, 500}, {1000, 1000}, {17384, 2000}} << Shown{-1, -1, -1, -1} << 128;
    QTest::addRow("an unchanged position keeps the clock running")
        << Samples{{1000, 0}, {1000, 200}, {1000, 600}, {17384, 1000}} << Shown{-1, -1, -1, -1}
        << 128;
    QTest::addRow("a rate is truncated to whole kbit/s")
        << Samples{{1000, 0}, {2000, 1000}} << Shown{-1, -1} << 7;
    // The sample at 9000 must not become the new start: 16384 bytes count from 1000, not 8384 from
    // 9000.
    QTest::addRow("no time between samples gives no rate")
        << Samples{{1000, 0}, {9000, 0}, {17384, 1000}} << Shown{-1, -1, -1} << 128;
    QTest::addRow("the running average halves with integer division")
        << Samples{{1000, 0}, {1128, 1000}, {1256, 2000}, {1512, 3000}, {1768, 4000}}
        << Shown{-1, -1, -1, 1, 1} << 1;
}

void TestNetworkRate::averages()
{
    QFETCH(Samples, samples);
    QFETCH(Shown, shown);
    QFETCH(int, average);

    NetworkRateMeter meter;
    Shown got;
    for (const auto &s : samples) {
        const auto value = meter.sample(s.first, s.second);
        got << (value ? *value : -1);
    }
    QCOMPARE(got, shown);
    QCOMPARE(meter.average(), average);
}

void TestNetworkRate::resetStartsAgain()
{
    NetworkRateMeter meter;
    qint64 position = 1000;
    for (int t = 0; t <= 3000; t += 1000, position += 16384)
        meter.sample(position, t);
    QCOMPARE(meter.sample(position, 4000), std::optional<int>(128));

    meter.reset();
    QCOMPARE(meter.average(), 0);
    Shown got;
    // The first sample repeats the last position before the reset. Had the old start survived, the
    // next rate would be 32768 bytes over two seconds, 128 instead of 256.
    for (int t = 5000; t <= 8000; t += 1000, position += 32768) {
        const auto value = meter.sample(position, t);
        got << (value ? *value : -1);
    }
    QCOMPARE(got, (Shown{-1, -1, -1, 256}));
}

QTEST_APPLESS_MAIN(TestNetworkRate)
#include "tst_networkrate.moc"

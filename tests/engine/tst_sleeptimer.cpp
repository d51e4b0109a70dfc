// The sleep timer: what its lengths read, the fade over the last stretch, the
// stop at its end or at the end of a track, and a new length or Off midway.
#include <QSignalSpy>
#include <QtTest>

#include "engine/sleeptimer.h"

class TestSleepTimer : public QObject
{
    Q_OBJECT
private slots:
    void lengths_data();
    void lengths();
    void fadesThenStops();
    void newLengthOrOffMidFade();
    void stopsAtTheEndOfTheTrack();
    void texts();
};

void TestSleepTimer::lengths_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("ms"); // -1: not a length
    QTest::addRow("minutes") << "20m" << qint64(1200000);
    QTest::addRow("seconds") << "90s" << qint64(90000);
    QTest::addRow("an hour") << "1h" << qint64(3600000);
    QTest::addRow("a bare number is minutes") << "45" << qint64(2700000);
    QTest::addRow("min and blanks") << " 15 min " << qint64(900000);
    QTest::addRow("off") << "OFF" << qint64(0);
    QTest::addRow("more than a day") << "25h" << qint64(-1);
    QTest::addRow("negative") << "-5m" << qint64(-1);
    QTest::addRow("fraction") << "1.5h" << qint64(-1);
    QTest::addRow("words") << "tonight" << qint64(-1);
    QTest::addRow("empty") << "" << qint64(-1);
}

void TestSleepTimer::lengths()
{
    QFETCH(QString, text);
    QFETCH(qint64, ms);
    const std::optional<qint64> parsed = parseSleepLength(text);
    QCOMPARE(parsed.value_or(-1), ms);
}

// The stream's volume falls over the last stretch, the stop comes at the end,
// and the next play has the user's volume again.
void TestSleepTimer::fadesThenStops()
{
    SleepTimer timer;
    timer.setFadeMs(1000);
    QSignalSpy gains(&timer, &SleepTimer::gainChanged);
    QSignalSpy expired(&timer, &SleepTimer::expired);
    QElapsedTimer clock;
    clock.start();
    timer.start(1500);
    QVERIFY(timer.isActive());
    QVERIFY(expired.wait(3000));
    QVERIFY2(clock.elapsed() >= 1400, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!timer.isActive());
    QVERIFY(gains.size() >= 5);
    float previous = 1.0f;
    for (int i = 0; i + 1 < gains.size(); ++i) {
        const float gain = gains.at(i).at(0).toFloat();
        QVERIFY2(gain <= previous, qPrintable(QString::number(gain)));
        previous = gain;
    }
    QCOMPARE(gains.at(gains.size() - 2).at(0).toFloat(), 0.0f);
    QCOMPARE(gains.last().at(0).toFloat(), 1.0f);
}

void TestSleepTimer::newLengthOrOffMidFade()
{
    SleepTimer timer;
    timer.setFadeMs(1000);
    QSignalSpy gains(&timer, &SleepTimer::gainChanged);
    QSignalSpy expired(&timer, &SleepTimer::expired);
    timer.start(500); // fading at once
    QVERIFY(gains.wait(1000));
    QVERIFY(gains.last().at(0).toFloat() < 1.0f);
    timer.start(60000); // a new length: full volume, no fade yet
    QCOMPARE(gains.last().at(0).toFloat(), 1.0f);
    QCOMPARE(timer.shortText(), QStringLiteral("Sleep in 1 min"));
    timer.start(500);
    QVERIFY(gains.wait(1000));
    timer.cancel();
    QCOMPARE(gains.last().at(0).toFloat(), 1.0f);
    QVERIFY(!timer.isActive());
    QTest::qWait(700);
    QCOMPARE(expired.count(), 0);
}

void TestSleepTimer::stopsAtTheEndOfTheTrack()
{
    SleepTimer timer;
    QSignalSpy expired(&timer, &SleepTimer::expired);
    QSignalSpy gains(&timer, &SleepTimer::gainChanged);
    timer.trackChanged(); // nothing waits for a track end
    QCOMPARE(expired.count(), 0);
    timer.startAtTrackEnd();
    QCOMPARE(timer.shortText(), QStringLiteral("Sleep after this track"));
    timer.trackChanged();
    QCOMPARE(expired.count(), 1);
    QVERIFY(!timer.isActive());
    QCOMPARE(gains.count(), 0); // no fade: the track's end is the end
}

void TestSleepTimer::texts()
{
    SleepTimer timer;
    QSignalSpy texts(&timer, &SleepTimer::textChanged);
    QCOMPARE(timer.shortText(), QString());
    timer.start(12 * 60000);
    QCOMPARE(timer.shortText(), QStringLiteral("Sleep in 12 min"));
    timer.start(40000);
    QCOMPARE(timer.shortText(), QStringLiteral("Sleep in 40 s"));
    timer.start(0); // off
    QCOMPARE(timer.shortText(), QString());
    QCOMPARE(texts.last().at(0).toString(), QString());
    QVERIFY(texts.count() >= 3);
}

QTEST_GUILESS_MAIN(TestSleepTimer)
#include "tst_sleeptimer.moc"

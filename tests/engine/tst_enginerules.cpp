/*
 * Checks the rules that decide when a stream may start playing, when a start has stalled, how long
 * to wait before connecting again, and how error and proxy texts are put together. The rules are
 * called directly, with byte counts and times passed in as plain numbers, so no test waits on a
 * real clock. Progress is in thousandths, and the value from startProgress is what the monitor's
 * tick takes beside the byte count. The tests share no state and can run alone or in any order.
 */
#include <QtTest>

#include "engine/basserrors.h"
#include "engine/prebuffer.h"
#include "engine/reconnectbackoff.h"

// Qt Test takes a slot ending in _data as the table for the slot of the same name without it, and
// runs that one once per row. Rename both of a pair together.
class TestEngineRules : public QObject
{
    Q_OBJECT
private slots:
    void progress_data();
    void progress();
    void startNeeds_data();
    void startNeeds();
    void stallRestartsOncePerBuffering();
    void steadyGrowthNeverStalls();
    void backoff();
    void errorTexts();
    void proxyText_data();
    void proxyText();
};

void TestEngineRules::progress_data()
{
    // A row's values must have exactly the column's type, and QFETCH must name the same one, hence
    // the quint64 around plain numbers.
    QTest::addColumn<quint64>("downloaded");
    QTest::addColumn<quint64>("capacity");
    QTest::addColumn<int>("expected");
    QTest::addRow("empty") << quint64(0) << quint64(80000) << 0;
    QTest::addRow("three quarters") << quint64(60000) << quint64(80000) << 750;
    // 1 of 2000 is 0.5 thousandths and 1 of 2001 just under it, so this row and the next pin the
    // rounding point.
    QTest::addRow("half rounds up") << quint64(1) << quint64(2000) << 1;
    QTest::addRow("below half rounds down") << quint64(1) << quint64(2001) << 0;
    QTest::addRow("unknown capacity counts as full") << quint64(5) << quint64(0) << 1001;
}

void TestEngineRules::progress()
{
    QFETCH(quint64, downloaded);
    QFETCH(quint64, capacity);
    QFETCH(int, expected);
    QCOMPARE(prebufferProgress(downloaded, capacity), expected);
}

void TestEngineRules::startNeeds_data()
{
    QTest::addColumn<quint64>("downloaded");
    QTest::addColumn<quint64>("bitRate"); // of the stream, 0 = not known
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<qint64>("longestGapMs");
    QTest::addColumn<int>("expected");
    // 128 kbit/s is 16000 bytes a second; the buffer is 80000 bytes.
    QTest::addRow("rate not known: three quarters is not enough")
        << quint64(60000) << quint64(0) << qint64(3000) << qint64(0) << 999;
    // 60080 of 80000 is 751 thousandths, just past the 750 of the row above, which is held at 999,
    // one short of starting.
    QTest::addRow("rate not known: more than three quarters plays")
        << quint64(60080) << quint64(0) << qint64(3000) << qint64(0) << 1000;
    QTest::addRow("a burst on a fast link plays at once")
        << quint64(65536) << quint64(128000) << qint64(20) << qint64(0) << 1000;
    // 16000 bytes in 800 ms is 20000 a second, against the 16000 the stream uses up.
    QTest::addRow("a link a quarter faster: one second of the stream")
        << quint64(16000) << quint64(128000) << qint64(800) << qint64(0) << 1000;
    QTest::addRow("a link a quarter faster: half way there")
        << quint64(8000) << quint64(128000) << qint64(400) << qint64(0) << 500;
    // Three seconds, twice the gap, is 48000 bytes; 24000 is half of that.
    QTest::addRow("gaps of 1.5 s: three seconds of the stream")
        << quint64(24000) << quint64(128000) << qint64(100) << qint64(1500) << 500;
    // 25000 bytes in 2 s is 12500 a second, below the stream's 16000, so the target is 60000.
    // 25000 / 60000 gives 416.67, cut to 416 and not rounded as in prebufferProgress.
    QTest::addRow("a link slower than the stream: three quarters of the buffer")
        << quint64(25000) << quint64(128000) << qint64(2000) << qint64(0) << 416;
}

// What a start waits for: the seconds its link needs, never more than the
// three quarters of the buffer that is all it waits for when the rate is not known.
void TestEngineRules::startNeeds()
{
    QFETCH(quint64, downloaded);
    QFETCH(quint64, bitRate);
    QFETCH(qint64, elapsedMs);
    QFETCH(qint64, longestGapMs);
    QFETCH(int, expected);
    QCOMPARE(startProgress({downloaded, 80000, bitRate, elapsedMs, longestGapMs}), expected);
}

void TestEngineRules::stallRestartsOncePerBuffering()
{
    using Step = PrebufferMonitor::Step;
    PrebufferMonitor monitor(3000);
    // No new byte: a stall once the connect time-out has passed, and only one.
    QCOMPARE(monitor.tick(8000, 100, true, 0), Step::Buffering);
    QCOMPARE(monitor.tick(8000, 100, true, 2999), Step::Buffering);
    QCOMPARE(monitor.tick(8000, 100, true, 3000), Step::Stalled);
    QCOMPARE(monitor.tick(8000, 100, true, 3050), Step::Buffering); // the new stream's sample
    QCOMPARE(monitor.tick(8000, 100, true, 9000), Step::Buffering);
    QCOMPARE(monitor.tick(60000, 999, true, 9050), Step::Buffering);
    QCOMPARE(monitor.tick(60080, 1000, true, 9100), Step::Complete);
    // With the third argument false the low progress of 10 no longer holds back the start.
    QCOMPARE(monitor.tick(800, 10, false, 9150), Step::Complete); // the download ended

    monitor.reset();
    // After a reset the quiet time counts from the first tick, here 10000, even with no byte
    // received.
    QCOMPARE(monitor.tick(0, 0, true, 10000), Step::Buffering);
    QCOMPARE(monitor.tick(0, 0, true, 13000), Step::Stalled);
}

// A server that sends 8 KiB every half second with no burst at the start:
// slow, but never stalled.
void TestEngineRules::steadyGrowthNeverStalls()
{
    PrebufferMonitor monitor(3000);
    quint64 bytes = 0;
    // The eighth block, at 3500 ms, is the first to pass 60000 (7 x 8192 = 57344, 8 x 8192 =
    // 65536). That is beyond the 3000 ms time-out, so new bytes must restart the count. Complete
    // is expected in that last pass alone.
    for (qint64 now = 0; bytes <= 60000; now += 50) {
        if (now % 500 == 0)
            bytes += 8192;
        const int progress = startProgress({bytes, 80000, 0, now, 0});
        QCOMPARE(monitor.tick(bytes, progress, true, now), progress >= 1000
                                                               ? PrebufferMonitor::Step::Complete
                                                               : PrebufferMonitor::Step::Buffering);
    }
}

void TestEngineRules::backoff()
{
    ReconnectBackoff backoff;
    QVERIFY(backoff.isFirstAttempt());
    QList<int> delays;
    delays << backoff.nextDelayMs();
    // Asking for the first delay does not yet end the first attempt.
    QVERIFY(backoff.isFirstAttempt());
    for (int i = 1; i < 9; ++i)
        delays << backoff.nextDelayMs();
    // The delay doubles up to 16000; the next doubling, 32000, is capped at 30000. The extra
    // parentheses keep the macro from splitting the list at its commas.
    QCOMPARE(delays, (QList<int>{500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    QVERIFY(!backoff.isFirstAttempt());
    backoff.reset();
    QCOMPARE(backoff.nextDelayMs(), 500);
}

void TestEngineRules::errorTexts()
{
    QMap<int, QString> map;
    // Put in before the fill so that the exact count afterwards also covers a map that was not
    // empty.
    map.insert(99, "stale");
    fillBassErrorMap(map);
    QCOMPARE(map.size(), 36);
    QCOMPARE(map.value(40), QString("connection timedout"));
    QCOMPARE(map.value(-1), QString("some other mystery problem"));
    QCOMPARE(bassErrorText("Play failed", 40, map),
             QString("\nPlay failed   \n(error code: 40)   \nconnection timedout   \n"));
    // A %2 in the title must come out as it is, not be replaced by the code; a code without a text
    // leaves its line blank.
    QCOMPARE(bassErrorText("%2 odd", 12, map), QString("\n%2 odd   \n(error code: 12)   \n   \n"));
    QCOMPARE(startupErrorText("\nUnable to initialize BASS library\n", 86),
             QString("\n \nUnable to initialize BASS library\n \n Failed with Error 86: \n"));
}

void TestEngineRules::proxyText_data()
{
    QTest::addColumn<QStringList>("settings"); // host, port, user, password
    QTest::addColumn<QString>("expected");
    QTest::addRow("host and port") << QStringList{"px", "3128", "", ""} << "px:3128";
    QTest::addRow("user and password") << QStringList{"px", "80", "me", "pw"} << "me:pw@px:80";
    QTest::addRow("user only") << QStringList{"px", "80", "me", ""} << "me@px:80";
    // The colon stays even when no port follows it.
    QTest::addRow("empty port") << QStringList{"px", "", "", ""} << "px:";
    QTest::addRow("password without user is left out")
        << QStringList{"px", "80", "", "pw"} << "px:80";
}

void TestEngineRules::proxyText()
{
    QFETCH(QStringList, settings);
    QFETCH(QString, expected);
    QCOMPARE(bassProxyText(settings[0], settings[1], settings[2], settings[3]), expected);
}

QTEST_GUILESS_MAIN(TestEngineRules)
#include "tst_enginerules.moc"

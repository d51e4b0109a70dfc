#include <QtTest>

#include "engine/basserrors.h"
#include "engine/prebuffer.h"
#include "engine/reconnectbackoff.h"

class TestEngineRules : public QObject
{
    Q_OBJECT
private slots:
    void progress_data();
    void progress();
    void stallRestartsOncePerBuffering();
    void steadyGrowthNeverStalls();
    void backoff();
    void errorTexts();
    void proxyText_data();
    void proxyText();
};

void TestEngineRules::progress_data()
{
    QTest::addColumn<quint64>("downloaded");
    QTest::addColumn<quint64>("capacity");
    QTest::addColumn<int>("expected");
    QTest::addRow("empty") << quint64(0) << quint64(80000) << 0;
    QTest::addRow("three quarters") << quint64(60000) << quint64(80000) << 750;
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

void TestEngineRules::stallRestartsOncePerBuffering()
{
    using Step = PrebufferMonitor::Step;
    PrebufferMonitor monitor;
    QList<Step> steps;
    for (int tick = 0; tick < 30; ++tick)
        steps << monitor.tick(100, true);
    // Sampled at the 4th tick, compared at the 8th: a stall, and only one.
    QCOMPARE(steps.indexOf(Step::Stalled), 7);
    QCOMPARE(steps.count(Step::Stalled), 1);
    QCOMPARE(monitor.tick(750, true), Step::Buffering);
    QCOMPARE(monitor.tick(751, true), Step::Complete);
    QCOMPARE(monitor.tick(10, false), Step::Complete); // the download ended

    monitor.reset();
    for (int tick = 0; tick < 7; ++tick)
        monitor.tick(100, true);
    QCOMPARE(monitor.tick(100, true), Step::Stalled);
}

void TestEngineRules::steadyGrowthNeverStalls()
{
    PrebufferMonitor monitor;
    for (int progress = 0; progress <= 750; progress += 5)
        QCOMPARE(monitor.tick(progress, true), PrebufferMonitor::Step::Buffering);
}

void TestEngineRules::backoff()
{
    ReconnectBackoff backoff;
    QVERIFY(backoff.isFirstAttempt());
    QList<int> delays;
    delays << backoff.nextDelayMs();
    QVERIFY(backoff.isFirstAttempt());
    for (int i = 1; i < 9; ++i)
        delays << backoff.nextDelayMs();
    QCOMPARE(delays, (QList<int>{500, 1000, 2000, 4000, 8000, 16000, 30000, 30000, 30000}));
    QVERIFY(!backoff.isFirstAttempt());
    backoff.reset();
    QCOMPARE(backoff.nextDelayMs(), 500);
}

void TestEngineRules::errorTexts()
{
    QMap<int, QString> map;
    map.insert(99, "stale");
    fillBassErrorMap(map);
    QCOMPARE(map.size(), 36);
    QCOMPARE(map.value(40), QString("connection timedout"));
    QCOMPARE(map.value(-1), QString("some other mystery problem"));
    QCOMPARE(bassErrorText("Play failed", 40, map),
             QString("\nPlay failed   \n(error code: 40)   \nconnection timedout   \n"));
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

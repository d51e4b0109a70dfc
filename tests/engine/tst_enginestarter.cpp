// Starting the engine over the fake: at once when the sound server is there,
// later when it comes within the patience, and a clear end when it never does.
#include <QSignalSpy>
#include <QtTest>

#include "engine/enginestarter.h"
#include "tests/engine/fakeengine.h"

class TestEngineStarter : public QObject
{
    Q_OBJECT
private slots:
    void startsAtOnce();
    void waitsForALateSoundServer();
    void givesUpWithTheLastError();
};

void TestEngineStarter::startsAtOnce()
{
    FakeEngine engine;
    EngineNetwork network;
    network.userAgent = "agent";
    EngineStarter starter(&engine, network);
    QSignalSpy started(&starter, &EngineStarter::started);
    QVERIFY(starter.start());
    QVERIFY(!starter.waiting());
    QCOMPARE(engine.network.userAgent, QByteArray("agent"));
    QCOMPARE(engine.calls, QStringList{"start"});
    QTest::qWait(2 * EngineStarter::retryMs);
    QCOMPARE(started.count(), 0);
}

void TestEngineStarter::waitsForALateSoundServer()
{
    FakeEngine engine;
    engine.refuseStart = true;
    EngineStarter starter(&engine, {});
    QSignalSpy started(&starter, &EngineStarter::started);
    QSignalSpy gaveUp(&starter, &EngineStarter::gaveUp);
    QVERIFY(!starter.start());
    QVERIFY(starter.waiting());
    QTest::qWait(3 * EngineStarter::retryMs);
    QVERIFY(engine.calls.count("start") >= 3);
    engine.refuseStart = false; // the sound server is there
    QVERIFY(started.wait(2 * EngineStarter::retryMs));
    QVERIFY(!starter.waiting());
    const int tries = engine.calls.count("start");
    QTest::qWait(2 * EngineStarter::retryMs);
    QCOMPARE(engine.calls.count("start"), tries); // no try after the start
    QCOMPARE(gaveUp.count(), 0);
}

void TestEngineStarter::givesUpWithTheLastError()
{
    FakeEngine engine;
    engine.refuseStart = true;
    EngineStarter starter(&engine, {});
    starter.setPatienceMs(600);
    QSignalSpy started(&starter, &EngineStarter::started);
    QSignalSpy gaveUp(&starter, &EngineStarter::gaveUp);
    QVERIFY(!starter.start());
    QVERIFY(gaveUp.wait(3000));
    QCOMPARE(gaveUp.at(0).at(0).toInt(), 3); // the fake's code for a missing driver
    QVERIFY(!starter.waiting());
    QCOMPARE(started.count(), 0);
}

QTEST_GUILESS_MAIN(TestEngineStarter)
#include "tst_enginestarter.moc"

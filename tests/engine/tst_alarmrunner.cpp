// An alarm over the fake engine: the volume rising from silence, the next
// station of the folder when one does not play in time or fails, the chime
// when none plays, and the user ending it.
#include <QSignalSpy>
#include <QtTest>

#include "engine/alarmrunner.h"
#include "stations/radiocl.h"
#include "tests/engine/fakeengine.h"

class TestAlarmRunner : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void risesFromSilence();
    void nextStationWhenOneDoesNotPlay();
    void chimeWhenNoneplays();
    void anotherStationEndsIt();

private:
    QStringList gains() const { return engine->calls.filter("gain "); }

    std::unique_ptr<FakeEngine> engine;
    std::unique_ptr<PlaybackController> playback;
    std::unique_ptr<AlarmRunner> alarm;
    RadioCL *a = nullptr;
    RadioCL *b = nullptr;
};

void TestAlarmRunner::init()
{
    engine = std::make_unique<FakeEngine>();
    playback = std::make_unique<PlaybackController>(engine.get());
    alarm = std::make_unique<AlarmRunner>(engine.get(), playback.get());
    alarm->setPatienceMs(300);
    a = new RadioCL("A", "", new QStringList{"a1"});
    b = new RadioCL("B", "", new QStringList{"b1"});
    a->retain();
    b->retain();
}

void TestAlarmRunner::cleanup()
{
    alarm.reset();
    playback.reset();
    engine.reset();
    a->release();
    b->release();
}

void TestAlarmRunner::risesFromSilence()
{
    QSignalSpy finished(alarm.get(), &AlarmRunner::finished);
    alarm->start({a, b}, 400);
    const StreamHandle stream = engine->succeed("a1");
    engine->fill(stream, 1000);
    QVERIFY(playback->isPlaying());
    QVERIFY(engine->calls.contains("play 1 at 0"));
    QVERIFY(finished.wait(2000));
    const QStringList rising = gains();
    QVERIFY2(rising.size() >= 3, qPrintable(rising.join(',')));
    QCOMPARE(rising.last(), QStringLiteral("gain 1 1.00"));
    double previous = 0.0;
    for (const QString &step : rising) {
        const double gain = step.section(' ', 2).toDouble();
        QVERIFY(gain >= previous);
        previous = gain;
    }
    QVERIFY(!alarm->running());
    QVERIFY(engine->calls.filter("open").size() == 1); // B never needed
}

// A that does not answer in time, then fails at once the second time: B is
// tried each time, right after the patience or the failure.
void TestAlarmRunner::nextStationWhenOneDoesNotPlay()
{
    alarm->start({a, b}, 0);
    QVERIFY(QTest::qWaitFor([&] { return engine->calls.contains("open b1"); }, 2000));
    const StreamHandle stream = engine->succeed("b1");
    engine->fill(stream, 1000);
    QCOMPARE(playback->station(), b);
    QVERIFY(engine->calls.contains("play 1")); // no ramp: full volume
    engine->succeed("a1");                     // A's late answer is not wanted
    QVERIFY(playback->station() == b);

    alarm->start({a, b}, 0);
    engine->fail("a1", 404);
    QVERIFY(engine->calls.filter("open b1").size() == 2);
}

void TestAlarmRunner::chimeWhenNoneplays()
{
    QSignalSpy chime(alarm.get(), &AlarmRunner::chimeStarted);
    alarm->start({a}, 60000);
    QVERIFY(chime.wait(2000));
    QVERIFY(alarm->chiming());
    QVERIFY(engine->calls.contains("chime"));
    QVERIFY(!playback->isActive());
    alarm->stop();
    QVERIFY(engine->calls.contains("free 900"));
    QVERIFY(!alarm->running());
}

// The user picks another station while the volume rises: the alarm ends and
// the next play is at full volume.
void TestAlarmRunner::anotherStationEndsIt()
{
    alarm->start({a}, 60000);
    const StreamHandle stream = engine->succeed("a1");
    engine->fill(stream, 1000);
    QVERIFY(QTest::qWaitFor([&] { return !gains().isEmpty(); }, 1000));
    playback->play(b);
    QVERIFY(!alarm->running());
    const StreamHandle next = engine->succeed("b1");
    engine->fill(next, 1000);
    QVERIFY(engine->calls.contains(QString("play %1").arg(next)));
}

QTEST_GUILESS_MAIN(TestAlarmRunner)
#include "tst_alarmrunner.moc"

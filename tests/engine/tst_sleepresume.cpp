// Suspend and resume through the real window: a private system bus with a
// small fake logind that says PrepareForSleep(true), then (false), and a relay
// in front of Icecast whose connections die silently in between, as a
// suspended laptop's do. The station closes before the sleep, a recording ends
// with a whole file, and the sound is back within 2 s of the wake, without the
// progress dialog.
#include <cstdio>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QtTest>

#include "engine/playbackcontroller.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/privatesystembus.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/stallrelay.h"
#include "ui/mainwindow.h"

using playbacktest::DialogWatcher;
using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::StallRelay;

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");

// The part of logind the player listens to, on its own connection to the bus.
class FakeLogind
{
public:
    bool start()
    {
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SystemBus, QStringLiteral("fake-logind")));
        return bus_->isConnected() && bus_->registerService(kService);
    }
    void prepareForSleep(bool pStart)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << pStart;
        bus_->send(signal);
    }

private:
    std::unique_ptr<QDBusConnection> bus_;
};

} // namespace

class TestSleepResume : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void stationComesBackAfterTheWake();

private:
    IcecastServer icecast_;
    FakeLogind logind_;
    playbacktest::PlaybackFixture fixture_;
};

void TestSleepResume::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + testsupport::mediaTools() +
                                  QStringList{"parec"});
    QString error;
    QVERIFY2(icecast_.start({{"/live.mp3", "mp3", 440}}, &error), qPrintable(error));
    QVERIFY(logind_.start());
}

void TestSleepResume::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

void TestSleepResume::stationComesBackAfterTheWake()
{
    StallRelay relay;
    QVERIFY(relay.start(icecast_.port()));
    QTemporaryDir recordings;
    const QByteArray url =
        QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(relay.port()).toUtf8();
    QVERIFY(fixture_.create("Local\n Tone\t\t" + url + "\t\n",
                            "servicehost=\nrecpath=" + recordings.path().toUtf8() + "/\n"));
    fixture_.activate(QStringLiteral("Tone"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    auto *record = fixture_.window()->findChild<QPushButton *>("pbRecord");
    QTest::mouseClick(record, Qt::LeftButton);
    pumpUntil([] { return false; }, 1500);

    DialogWatcher watcher(fixture_.window());
    PlaybackController *playback = fixture_.window()->playback();
    logind_.prepareForSleep(true);
    QVERIFY(pumpUntil([&] { return playback->stream() == 0; }, 5000));
    QVERIFY(!playback->isActive());
    // The recording ended with its stream: whole files of what was heard (the
    // first track may be the server's untitled burst).
    const QStringList files = QDir(recordings.path()).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    double recorded = 0.0;
    for (const QString &file : files) {
        const testsupport::MediaInfo info = testsupport::probeMedia(recordings.filePath(file));
        QVERIFY2(info.valid, qPrintable(file));
        recorded += info.duration;
    }
    QVERIFY2(recorded > 0.5, qPrintable(QString::number(recorded)));

    // Asleep: what was open is dead, with no FIN or RST; new connections pass.
    relay.blackHoleOpenConnections();
    pumpUntil([] { return false; }, 1000);

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QElapsedTimer sinceWake;
    sinceWake.start();
    logind_.prepareForSleep(false);
    double tone = 0.0;
    QVERIFY(pumpUntil(
        [&] {
            tone = PulseMonitor::toneAtEnd(monitor.recorded(), 300, 0.05);
            return tone != 0.0;
        },
        5000));
    std::fprintf(stderr, "sound back %lld ms after the wake\n", sinceWake.elapsed());
    QVERIFY2(sinceWake.elapsed() <= 2000, qPrintable(QString::number(sinceWake.elapsed())));
    QCOMPARE(tone, 440.0);
    QVERIFY(playback->isPlaying());
    QCOMPARE(watcher.dialogsShown, 0);
}

int main(int argc, char **argv)
{
    return testsupport::execWithPrivateSystemBus<TestSleepResume>(argc, argv);
}

#include "tst_sleepresume.moc"

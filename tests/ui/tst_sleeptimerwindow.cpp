// The sleep timer through the real window against Icecast's tone, set as a
// later copy started with --sleep sets it: the time left shows in the window
// and the tray, the sink's level falls to silence, a recording ends whole with
// the stop, and the next play is at the user's volume.
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/identity.h"
#include "engine/playbackcontroller.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

class TestSleepTimerWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void fadesOutAndStops();

private:
    double levelOver(PulseMonitor &pMonitor, int pMs);

    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
};

void TestSleepTimerWindow::initTestCase()
{
    playbacktest::initTestProgram();
    // Levels are compared over time here: the station's own, without even loudness.
    fixture_.settings.insert("EvenLoudness", false);
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + testsupport::mediaTools() +
                                  QStringList{"parec"});
    QString error;
    QVERIFY2(icecast_.start({{"/live.mp3", "mp3", 440}}, &error), qPrintable(error));
}

void TestSleepTimerWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

// The sink's level over the next pMs, while the window runs.
double TestSleepTimerWindow::levelOver(PulseMonitor &pMonitor, int pMs)
{
    const int from = pMonitor.recorded().size();
    pumpUntil([] { return false; }, pMs);
    const QVector<float> left = PulseMonitor::leftChannel(pMonitor.recorded().mid(from));
    return PulseMonitor::rms(left);
}

void TestSleepTimerWindow::fadesOutAndStops()
{
    QTemporaryDir recordings;
    QVERIFY(fixture_.create("Local\n Tone\t\t" + icecast_.url("/live.mp3").toUtf8() + "\t\n",
                            "servicehost=\nrecpath=" + recordings.path().toUtf8() + "/\n"));
    fixture_.activate(QStringLiteral("Tone"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    const double full = levelOver(monitor, 1000);
    QVERIFY2(full > 0.03, qPrintable(QString::number(full)));
    QTest::mouseClick(fixture_.window()->findChild<QPushButton *>("pbRecord"), Qt::LeftButton);

    // What a later copy started with "--sleep 10s" hands over.
    fixture_.window()->activateMainWin(QLatin1String(identity::kSleepMessage) + "10s");
    QCOMPARE(fixture_.labelText("lSleepTxt"), QStringLiteral("Sleep in 10 s"));
    QVERIFY2(fixture_.trayToolTip().endsWith("\nSleep in 10 s"),
             qPrintable(fixture_.trayToolTip()));
    // Shorter than the fade: it fades over all of its ten seconds.
    const double early = levelOver(monitor, 2000);
    levelOver(monitor, 4000);
    const double late = levelOver(monitor, 2500);
    std::fprintf(stderr, "level: before %.3f, seconds 0-2 %.3f, 6-8.5 %.3f\n", full, early, late);
    QVERIFY2(early < full && early > full / 2, qPrintable(QString::number(early)));
    QVERIFY2(late < early / 2, qPrintable(QString::number(late)));
    QVERIFY(pumpUntil([&] { return !fixture_.window()->playback()->isActive(); }, 4000));
    QCOMPARE(fixture_.playButtonText(), QStringLiteral("Play"));
    QVERIFY(fixture_.labelText("lSleepTxt").isEmpty());
    QCOMPARE(fixture_.trayToolTip(), QStringLiteral("Wavoria"));
    QVERIFY(levelOver(monitor, 500) < 0.005);

    // The recording ended with the stop: whole files.
    const QStringList files = QDir(recordings.path()).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QVERIFY2(testsupport::probeMedia(recordings.filePath(file)).valid, qPrintable(file));

    // The next play is at the user's volume.
    fixture_.activate(QStringLiteral("Tone"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    levelOver(monitor, 500);
    const double again = levelOver(monitor, 1000);
    QVERIFY2(again > full * 0.8, qPrintable(QString::number(again)));
}

QTEST_MAIN(TestSleepTimerWindow)
#include "tst_sleeptimerwindow.moc"

// The sound output through the real window: a second null sink chosen in the
// tray's "Sound output" menu carries the station's tone and the first none;
// unloading it moves the tone to the default with one notice, loading it again
// moves it back. A mute set on the server from outside shows on the mute
// button, which brings the sound back.
#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QtTest>

#include "app/identity.h"
#include "engine/playbackcontroller.h"
#include "engine/volumecontroller.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/soundserver.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

// In hertz. The Icecast station is started with this tone and carriesTone() compares against it,
// so the two stay in step.
constexpr int kTone = 440;

// Blocks until pactl ends, for at most 5 s, and returns its trimmed standard output. The output
// alone does not tell success from failure: a caller that cares passes pExit.
QByteArray pactl(const QStringList &pArgs, int *pExit = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), pArgs);
    const bool done = p.waitForFinished(5000);
    // -1 stands for a pactl that did not start, ran out of time or crashed, so it can't be taken
    // for an exit code of 0.
    if (pExit)
        *pExit = done && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return p.readAllStandardOutput().trimmed();
}

// Loads a null sink; its module's index, or empty.
QByteArray loadSink(const QString &pName, const QString &pDescription)
{
    int exitCode = -1;
    const QByteArray module = pactl({"load-module", "module-null-sink", "sink_name=" + pName,
                                     "sink_properties=device.description=" + pDescription},
                                    &exitCode);
    // On success pactl prints the new module's index, which is what unload-module takes later.
    return exitCode == 0 ? module : QByteArray();
}

// Whether the tone is what the monitor carried over its last half second.
bool carriesTone(PulseMonitor &pMonitor)
{
    // With 440 Hz, a reading of 431 or 449 passes. Silence reads as 0, which is 440 away, so it
    // never counts as the tone.
    return std::abs(PulseMonitor::toneAtEnd(pMonitor.recorded(), 500, 0.01) - kTone) < 10;
}

bool silent(PulseMonitor &pMonitor)
{
    return PulseMonitor::toneAtEnd(pMonitor.recorded(), 500, 0.01) == 0.0;
}

// Finds an entry by its exact text, or returns null, which lets a caller poll until a device turns
// up. Look the entry up again for each use rather than keep the pointer, as each call has the menu
// make its entries anew.
QAction *trayEntry(MainWindow *pWindow, const QString &pMenu, const QString &pText)
{
    QMenu *menu = nullptr;
    for (QAction *action : pWindow->findChild<QSystemTrayIcon *>()->contextMenu()->actions()) {
        if (action->menu() && action->text() == pMenu)
            menu = action->menu();
    }
    if (!menu)
        return nullptr;
    emit menu->aboutToShow(); // as when it opens: the entries are made then
    for (QAction *action : menu->actions()) {
        if (action->text() == pText)
            return action;
    }
    return nullptr;
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int tracesWith(const QString &pText)
{
    int count = 0;
    for (const QString &line : playbacktest::traces())
        count += line.contains(pText) ? 1 : 0;
    return count;
}

} // namespace

class TestOutputWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void followsTheChosenDevice();
    void muteFromOutside();

private:
    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
    // Index of the null sink loaded by the test, empty while there is none. cleanup() unloads
    // whatever is named here, so a test that unloads the sink itself must clear it.
    QByteArray module_;
};

void TestOutputWindow::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + QStringList{"pactl", "parec"});
    QString error;
    QVERIFY2(icecast_.start({{"/tone.mp3", "mp3", kTone}}, &error), qPrintable(error));
}

// Runs after each test, failed ones too. The window goes before the sink it may be playing on, and
// the saved device is removed so that the next test starts on the system default.
void TestOutputWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
    if (!module_.isEmpty())
        pactl({"unload-module", QString::fromLatin1(module_)});
    module_.clear();
    QSettings(identity::kOrganisationName, identity::kApplicationName).remove("OutputDevice");
}

void TestOutputWindow::followsTheChosenDevice()
{
    module_ = loadSink("second", "Second");
    QVERIFY(!module_.isEmpty());
    QVERIFY(fixture_.create("Local\n Tone\t\t" + icecast_.url("/tone.mp3").toUtf8() + "\t\n"));
    MainWindow *window = fixture_.window();

    // The device list may not be there as soon as the window is, hence the polling; a null entry
    // counts as "not yet".
    QVERIFY(pumpUntil([&] { return trayEntry(window, "Sound output", "Second"); }, 5000));
    QVERIFY(trayEntry(window, "Sound output", "System default")->isChecked());
    trayEntry(window, "Sound output", "Second")->trigger();
    // What is saved is the sink's name, "second", while the menu shows its description, "Second".
    QCOMPARE(QSettings(identity::kOrganisationName, identity::kApplicationName)
                 .value("OutputDevice")
                 .toString(),
             QString("second"));
    QVERIFY(trayEntry(window, "Sound output", "Second")->isChecked());

    // Both monitors record before playback starts, so the silence of the first can be checked at
    // the moment the other carries the tone.
    PulseMonitor first;
    PulseMonitor other;
    QVERIFY(first.start());
    QVERIFY(other.start("second.monitor"));
    fixture_.pressPlay("Tone");
    QVERIFY2(pumpUntil([&] { return carriesTone(other); }, 15000), "the second sink is silent");
    QVERIFY2(silent(first), "the default sink plays too");

    // Unplugged: the default within 2 s, and one notice.
    pactl({"unload-module", QString::fromLatin1(module_)});
    module_.clear();
    QElapsedTimer moved;
    moved.start();
    // 2 s for the move itself, and 500 ms more because carriesTone() judges the last half second
    // of the recording.
    QVERIFY2(pumpUntil([&] { return carriesTone(first); }, 2000 + 500),
             "the tone did not move to the default");
    qInfo("on the default after %lld ms", moved.elapsed());
    QVERIFY(pumpUntil([] { return tracesWith("Sound output gone") > 0; }, 3000));
    // Further status ticks, each reading the list again: still one notice.
    QSignalSpy ticks(window->playback(), &PlaybackController::statusTick);
    // The spy is created after the first notice, so these ten ticks all come later and would each
    // have had the chance to repeat it.
    QVERIFY(pumpUntil([&] { return ticks.count() >= 10; }, 3000));
    QCOMPARE(tracesWith("Sound output gone"), 1);
    // The choice outlives the sink: its entry stays checked, now under the saved name since the
    // description went with the device.
    QVERIFY(trayEntry(window, "Sound output", "second (not connected)")->isChecked());

    // Plugged in again: back to it.
    module_ = loadSink("second", "Second");
    QVERIFY(!module_.isEmpty());
    // A fresh monitor, because the sink that "other" was recording from no longer exists; the
    // reloaded one merely has the same name.
    PulseMonitor again;
    QVERIFY(again.start("second.monitor"));
    moved.restart();
    QVERIFY2(pumpUntil([&] { return carriesTone(again); }, 2000 + 500),
             "the tone did not move back");
    qInfo("back after %lld ms", moved.elapsed());
    // Polled, since the half second examined may still hold the tone from before the move.
    QVERIFY(pumpUntil([&] { return silent(first); }, 2000));
    QCOMPARE(tracesWith("Sound output gone"), 1);

    // System default: the first sink again.
    trayEntry(window, "Sound output", "System default")->trigger();
    // The second sink is still loaded here, so only the menu choice can have caused this move.
    QVERIFY(pumpUntil([&] { return carriesTone(first); }, 3000));
}

void TestOutputWindow::muteFromOutside()
{
    QVERIFY(fixture_.create("Local\n Tone\t\t" + icecast_.url("/tone.mp3").toUtf8() + "\t\n"));
    MainWindow *window = fixture_.window();
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    fixture_.pressPlay("Tone");
    QVERIFY(pumpUntil([&] { return carriesTone(monitor); }, 15000));

    // Asked for only once the tone is heard, when the stream is sure to exist on the server.
    const QByteArray input = testsupport::SoundServer::sinkInput();
    QVERIFY(!input.isEmpty());
    int exitCode = -1;
    pactl({"set-sink-input-mute", QString::fromLatin1(input), "1"}, &exitCode);
    QCOMPARE(exitCode, 0);
    QVERIFY(pumpUntil([&] { return silent(monitor); }, 3000));
    QVERIFY2(pumpUntil([&] { return window->volume()->muted(); }, 3000),
             "the window does not show the mute");
    // Read while muted and compared after the click: unmuting must not change the volume.
    const int volume = window->volume()->percent();

    QTest::mouseClick(window->findChild<QPushButton *>("pbMute"), Qt::LeftButton);
    // Checked without waiting, as the click updates the window's state at once; the sound follows
    // later and is polled for.
    QVERIFY(!window->volume()->muted());
    QVERIFY2(pumpUntil([&] { return carriesTone(monitor); }, 3000), "the sound did not come back");
    QVERIFY(testsupport::SoundServer::sinkInputDetails().contains("Mute: no"));
    QCOMPARE(window->volume()->percent(), volume);
    // The button works as ever after that.
    QTest::mouseClick(window->findChild<QPushButton *>("pbMute"), Qt::LeftButton);
    // A mute from the window itself, after one from outside was undone, must again reach both the
    // button's state and the sound.
    QVERIFY(window->volume()->muted());
    QVERIFY(pumpUntil([&] { return silent(monitor); }, 3000));
}

QTEST_MAIN(TestOutputWindow)
#include "tst_outputwindow.moc"

// The real window as a native Wayland client of a headless compositor
// (tests/app/run-with-weston.sh): it shows, plays an Icecast station to the null
// sink, opens and closes its dialogs, registers its tray icon with the desktop's
// status-notifier watcher (a fake on the session bus) and answers playerctl.
// Dragging a window's background hands the move to the compositor there; run
// without the compositor, the same drag moves the window on X11 by itself.
#include <QDialog>
#include <QPointer>
#include <QProcess>
#include <QWindow>
#include <QtTest>

#include "tests/engine/playbackfixture.h"
#include "tests/support/client.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"
#include "tests/support/tonefeed.h"
#include "ui/mainwindow.h"
#include "widgets/backgrounddrag.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::ToneFeed;

namespace {

constexpr double kTrackSeconds = 6.0;
const QString kMount = QStringLiteral("/tracks.mp3");

QString playerctl(const QStringList &pArgs)
{
    return testsupport::runClient(QStringList{"playerctl", "-p", "wavoria"} + pArgs).trimmed();
}

bool onWayland()
{
    return QGuiApplication::platformName() == QLatin1String("wayland");
}

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void windowPlaysAndReachesTheDesktop();
    void dialogsOpenAndClose_data();
    void dialogsOpenAndClose();
    void backgroundDrag();

private:
    bool heardFromDesktop(const QByteArray &pLine);
    int shownTrack() const { return ToneFeed::trackOf(fixture.labelText("lTrackNameTxt")); }

    QProcess desktop;
    QByteArray desktopOutput;
    IcecastServer icecast;
    std::unique_ptr<ToneFeed> feed;
    playbacktest::PlaybackFixture fixture;
};

void TestWayland::initTestCase()
{
    playbacktest::initTestProgram();
    if (!qEnvironmentVariableIsSet("WAVORIA_TEST_WAYLAND_DISPLAY"))
        return; // the X11 run: only the drag
    QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + QStringList{"parec", "playerctl"});
    // The tray icon asks for the watcher when the window makes it.
    desktop.start(testsupport::fakeDesktopProgram(), QStringList());
    QVERIFY(heardFromDesktop("READY"));

    feed = std::make_unique<ToneFeed>(kTrackSeconds);
    QVERIFY(feed->start([this](const QString &pTitle) { return icecast.setSong(kMount, pTitle); }));
    QString error;
    QVERIFY2(icecast.start({{kMount, "mp3", 0, feed->path(), 2000}}, &error), qPrintable(error));
    feed->mountIsLive();
}

void TestWayland::cleanupTestCase()
{
    if (desktop.state() != QProcess::NotRunning) {
        desktop.terminate();
        if (!desktop.waitForFinished(3000))
            desktop.kill();
        desktop.waitForFinished(3000);
    }
}

void TestWayland::init()
{
    const bool everywhere = QTest::currentTestFunction() == QByteArray("backgroundDrag");
    if (!everywhere && !onWayland())
        QSKIP("needs a Wayland compositor (run inside tests/app/run-with-weston.sh)");
}

void TestWayland::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture.destroy();
}

bool TestWayland::heardFromDesktop(const QByteArray &pLine)
{
    return pumpUntil(
        [&] {
            desktopOutput += desktop.readAllStandardOutput();
            return desktopOutput.contains(pLine);
        },
        10000);
}

void TestWayland::windowPlaysAndReachesTheDesktop()
{
    QVERIFY(fixture.create("Local\n Tracks\t\t" + icecast.url(kMount).toUtf8() + "\t\n"));
    QWindow *handle = fixture.window()->windowHandle();
    QVERIFY(handle);
    QVERIFY(handle->isExposed());
    QVERIFY2(heardFromDesktop("ITEM "), desktopOutput.constData());
    QCOMPARE(playerctl({"status"}), QString("Stopped"));

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    fixture.pressPlay("Tracks");
    QVERIFY(pumpUntil([&] { return fixture.window()->playing() && shownTrack() > 0; }, 20000));
    // The tone of the track the window names comes out of the sound server.
    QVERIFY2(pumpUntil(
                 [&] {
                     return PulseMonitor::toneAtEnd(monitor.recorded(), 300, 0.001) ==
                            ToneFeed::frequency(shownTrack());
                 },
                 15000),
             qPrintable(fixture.labelText("lTrackNameTxt")));
    QVERIFY(pumpUntil([] { return playerctl({"status"}) == QLatin1String("Playing"); }, 10000));
    QCOMPARE(playerctl({"metadata", "--format", "{{xesam:title}}"}), ToneFeed::title(shownTrack()));
}

void TestWayland::dialogsOpenAndClose_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QByteArray>("dialogClass");
    QTest::addRow("history viewer") << QByteArray("showHistory") << QByteArray("ShowHistory");
    QTest::addRow("station editor") << QByteArray("insertStation") << QByteArray("RadioEdit");
}

// Opened from the window, each dialog becomes a window of its own on the
// compositor, and goes again when it is closed.
void TestWayland::dialogsOpenAndClose()
{
    QFETCH(QByteArray, slot);
    QFETCH(QByteArray, dialogClass);
    QVERIFY(fixture.create("Local\n Tracks\t\t" + icecast.url(kMount).toUtf8() + "\t\n"));

    // A dialog may run a loop of its own until it is closed: it is watched and
    // closed from a timer, which runs in either loop.
    QPointer<QDialog> dialog;
    bool wasExposed = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&] {
        if (!dialog) {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->inherits(dialogClass) && widget->isVisible())
                    dialog = qobject_cast<QDialog *>(widget);
        }
        if (dialog && !wasExposed && dialog->windowHandle() &&
            dialog->windowHandle()->isExposed()) {
            wasExposed = true;
            dialog->reject();
        }
    });
    watch.start(20);
    QVERIFY(QMetaObject::invokeMethod(fixture.window(), slot.constData(), Qt::QueuedConnection));
    QVERIFY2(pumpUntil([&] { return wasExposed; }, 10000), "the dialog did not show");
    QVERIFY(pumpUntil([&] { return !dialog || !dialog->isVisible(); }));
    QVERIFY(fixture.window()->windowHandle()->isExposed());
}

// On Wayland the press hands the move to the compositor (the headless one has
// no pointer to follow, so it refuses) and the window never places itself; on
// X11 without a window manager the window follows the cursor by itself.
void TestWayland::backgroundDrag()
{
    BackgroundDragged<QDialog> dialog;
    dialog.resize(200, 150);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint before = dialog.pos();
    const QPoint pressAt(50, 50);
    const QPoint movedBy(40, 30);

    QMouseEvent press(QEvent::MouseButtonPress, pressAt, dialog.mapToGlobal(pressAt),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    QMouseEvent move(QEvent::MouseMove, pressAt + movedBy, dialog.mapToGlobal(pressAt + movedBy),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, pressAt + movedBy,
                        dialog.mapToGlobal(pressAt + movedBy), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&dialog, &release);

    const bool askedCompositor =
        !playbacktest::traces().filter(QStringLiteral("compositor move of")).isEmpty();
    if (onWayland()) {
        QVERIFY(askedCompositor);
        QCOMPARE(dialog.pos(), before);
    } else {
        QVERIFY(!askedCompositor);
        QTRY_COMPARE(dialog.pos(), before + movedBy);
    }
}

// The compositor is chosen before the application object connects to a platform.
int main(int argc, char **argv)
{
    const QByteArray compositor = qgetenv("WAVORIA_TEST_WAYLAND_DISPLAY");
    if (!compositor.isEmpty()) {
        qputenv("WAYLAND_DISPLAY", compositor);
        qputenv("QT_QPA_PLATFORM", "wayland");
        // As the player does: no OpenGL driver for windows that draw none.
        qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none");
        // Nothing may reach for the X server behind the compositor's back.
        qunsetenv("DISPLAY");
    }
    QApplication app(argc, argv);
    TestWayland test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"

/*
 * Drives the main window through QtTest, one TestWindow or bare layout per test, with an engine
 * that only records its calls and with desktop open requests caught by a recorder. Before each
 * test the fixture makes an empty application folder, clears the stored settings and writes a
 * minimal configuration. A window must therefore be built after that step, and after any change a
 * test makes to the configuration file. The tests then click, press keys, send events or call
 * slots directly, and compare widgets, files, settings, recorded URLs and captured log messages
 * with what they expect.
 */
#include <QDesktopServices>
#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QMenu>
#include <QSettings>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "app/identity.h"
#include "engine/basserrors.h"
#include "stations/treemodel.h"
#include "tests/ui/testwindow.h"
#include "ui/mainwindow.h"
#include "widgets/graphicsbutton.h"

// Takes the desktop's open requests instead of the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices finds this by the name "open" given in init(), so it must stay a slot that
    // takes a QUrl; a rename compiles but breaks the delivery.
    void open(const QUrl &pUrl) { urls << pUrl; }

public:
    // In the order of the requests. The recorder lives as long as the test object, so init()
    // empties this for each test.
    QList<QUrl> urls;
};

namespace {

// Global because a Qt message handler is a plain function and can't carry an object with it.
QStringList traces;
// Keeps the bare text, without severity or source position, so a test can compare whole messages.
// While it is installed, messages go here and are not printed.
void collectTrace(QtMsgType, const QMessageLogContext &, const QString &pMessage)
{
    traces << pMessage;
}

// Two QIcon objects can't be compared by content. Rendering both at the same size and in the same
// pixel format lets QCOMPARE compare them pixel by pixel.
QImage iconImage(const QIcon &pIcon)
{
    return pIcon.pixmap(18, 18).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The index is the state number that setIcon() takes: 0 inactive, 1 active, 2 error.
// traySetIcon_data() relies on this order.
const char *const kTrayImages[] = {":/images/mac/wavoria_tray_inactive.png",
                                   ":/images/mac/wavoria_tray_active.png",
                                   ":/images/mac/wavoria_tray_error.png"};

} // namespace

// QtTest finds the tests as private slots and feeds each one from the slot of the same name ending
// in _data. init() and cleanup() run around each data row, not just each test, so rows can't see
// each other's files or settings.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutNamesAndTexts_data();
    void layoutNamesAndTexts();
    void startsAtRest();
    void engineStartsWithTheConfiguration_data();
    void engineStartsWithTheConfiguration();
    void closeWithoutTrayMinimisesAndRemembersSize();
    void quitButtonEndsLoopWithZero();
    void showsStationTreeAndOpensHistory();
    void shortcutsReachTheirSlots_data();
    void shortcutsReachTheirSlots();
    void logoOpensTheWebSite();
    void stationWebAddressOpensInTheBrowser();
    void dragByBackground_data();
    void dragByBackground();
    void traySetIcon_data();
    void traySetIcon();
    void trayActivation_data();
    void trayActivation();
    void networkRateReachesTheLabel();
    void screenshot();

private:
    // Owns the folder AppPath points into. It is replaced in init(), so the folder stays until the
    // next test begins.
    std::unique_ptr<QTemporaryDir> dir;
    // Registered as URL handler by address, so it must live longer than the registration that
    // cleanup() takes back.
    UrlRecorder recorder;
};

void TestMainWindow::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves; without this the
    // icon paths under ":/" could come up empty.
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    // Otherwise a closing window could end the event loop, and quitButtonEndsLoopWithZero() would
    // not show that the button did it.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestMainWindow::init()
{
    // Assigning the new folder deletes the previous one with all its files.
    dir = std::make_unique<QTemporaryDir>();
    // The slash matters: file paths are made by plain concatenation, as in AppPath +
    // "wavoria.cfg".
    AppPath = dir->path() + '/';
    // The window's size outlives a window in these settings. Without the clearing, the 800 x 600
    // stored by one test would break the 575 x 420 that startsAtRest() expects.
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
    // The online services stay off: tests talk to nothing beyond loopback.
    QFile offline(AppPath + "wavoria.cfg");
    QVERIFY(offline.open(QIODevice::WriteOnly) && offline.write("servicehost=\n") > 0);
    offline.close();
    traces.clear();
    recorder.urls.clear();
    // Handlers are kept per scheme, so each scheme the window may open needs its own; one left out
    // would go to the real desktop.
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    QDesktopServices::setUrlHandler("https", &recorder, "open");
    QDesktopServices::setUrlHandler("http", &recorder, "open");
}

// Runs even when a failed check has made a test return early, so the process-wide message and URL
// handlers are put back in that case too.
void TestMainWindow::cleanup()
{
    qInstallMessageHandler(nullptr);
    QDesktopServices::unsetUrlHandler("file");
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("http");
}

// The names other code addresses, with the texts the layout starts with.
void TestMainWindow::layoutNamesAndTexts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    // The row's tag doubles as the object name that the test looks up. A row without a text
    // expects an empty one, which also holds for objects with no text property at all, such as
    // frames and the slider.
    const auto row = [](const char *name, const char *cls, const char *text = "") {
        QTest::addRow("%s", name) << QString(cls) << QString(text);
    };
    row("centralwidget", "QWidget");
    for (const char *name : {"gridFrame", "frame", "frame_2", "frame_3", "frame_4", "frame_5"})
        row(name, "QFrame");
    row("lStationName", "QLabel", "Station:");
    row("lStationNameTxt", "QLabel", "Name");
    row("pbLogo", "QPushButton");
    row("lGenreTxt", "QLabel", "Genre");
    row("lStationURL", "QLabel", "Radio website");
    row("lTrackName", "QLabel", "Track:");
    row("lTrackNameTxt", "QLabel", "Track name");
    row("bnShowHistory", "QPushButton", "Show history");
    row("radioTree", "RTreeView");
    row("lBufferStatus", "QLabel", "buffer status");
    // A progress bar's text property is its formatted percentage, so this also pins the starting
    // value.
    row("pbBufferStatus", "QProgressBar", "0%");
    row("lNetUsage", "QLabel", "Network");
    row("lNetUsageTxt", "QLabel", "-");
    row("label", "QLabel", "kb/s");
    row("label_2", "QLabel", "Audio");
    row("lAudioQuality", "QLabel", "-");
    row("label_3", "QLabel", "kb/s");
    row("pbMute", "QPushButton");
    row("slVolume", "QSlider");
    row("specButton", "graphicsButton", "No sound");
    row("pbPlay", "QPushButton", "Play");
    row("pbRecord", "QPushButton", "Rec");
    row("pbQuit", "QPushButton", "Quit");
    row("lFilter", "QLabel", "Filter");
    row("filterPatternLineEdit", "QLineEdit");
    row("insertRowAction", "QAction", "Add station");
    row("removeRowAction", "QAction", "Delete");
    row("insertChildAction", "QAction", "New folder");
    row("editRadioAction", "QAction", "Edit radio");
    row("muteAction", "QAction", "Mute");
    row("showHistoryAction", "QAction", "Show history");
    row("renameRowAction", "QAction", "Rename");
}

void TestMainWindow::layoutNamesAndTexts()
{
    QFETCH(QString, className);
    QFETCH(QString, text);
    // A bare main window with only the generated form on it: the placeholder texts are still
    // there, while MainWindow empties several of them, as startsAtRest() checks.
    QMainWindow host;
    Ui_MainWindow form;
    form.setupUi(&host);

    // The search goes through all levels and takes any QObject, so it finds actions as well as
    // widgets.
    QObject *object = host.findChild<QObject *>(QTest::currentDataTag());
    QVERIFY(object);
    // The buttons are of a class that also takes the keyboard.
    QVERIFY2(object->inherits(qPrintable(className)), object->metaObject()->className());
    QCOMPARE(object->property("text").toString(), text);
}

void TestMainWindow::startsAtRest()
{
    TestWindow window;
    QCOMPARE(window.windowTitle(), QString("Wavoria v2.0.1"));
    QCOMPARE(window.size(), QSize(575, 420));
    QVERIFY(!window.windowIcon().isNull());
    // These labels carry placeholders such as "Name" and "Genre" in the layout; the window must
    // have cleared them before it is first shown.
    for (const char *name : {"lStationNameTxt", "lGenreTxt", "lStationURL", "lTrackNameTxt"})
        QVERIFY2(window.findChild<QLabel *>(name)->text().isEmpty(), name);
    QCOMPARE(window.findChild<QLabel *>("lNetUsageTxt")->text(), QString("-"));
    QCOMPARE(window.findChild<QLabel *>("lAudioQuality")->text(), QString("-"));
    QCOMPARE(window.findChild<QPushButton *>("pbPlay")->text(), QString("Play"));
    QVERIFY(!window.findChild<QPushButton *>("pbRecord")->isEnabled());

    auto *tray = window.findChild<QSystemTrayIcon *>();
    QVERIFY(tray);
    QCOMPARE(tray->toolTip(), QString("Wavoria"));
    QCOMPARE(iconImage(tray->icon()), iconImage(QIcon(kTrayImages[0])));
    const QList<QAction *> menu = tray->contextMenu()->actions();
    QCOMPARE(menu.size(), 18);
    // Builds one string per entry, with "-" for a separator and a trailing "*" for a disabled
    // entry, so a disabled Pause reads "Pause*". A single comparison then covers order, wording
    // and state.
    QStringList texts;
    for (QAction *action : menu)
        texts << (action->isSeparator() ? "-" : action->text()) + (action->isEnabled() ? "" : "*");
    // Nothing plays: the song's entries are off.
    QCOMPARE(texts,
             QStringList({"Pause*", "Back 30 s*", "Live*", "-", "Copy title*",
                          "Search for this song*", "Keep this song*", "-", "Find stations",
                          "Export stations…", "Import stations…", "Sleep timer", "Sound output",
                          "Even loudness", "Schedule", "About", "-", "Quit"}));
    // The fixed positions 11 to 13 (Sleep timer, Sound output, Even loudness) are sound only
    // because the list has just been compared in full; a new menu entry above them shifts them.
    QVERIFY(menu[11]->menu());
    QVERIFY(menu[12]->menu());
    QVERIFY(menu[13]->isCheckable() && menu[13]->isChecked());
    // Here the "*" marks the checked entry, not a disabled one.
    QStringList sleep;
    for (QAction *action : menu[11]->menu()->actions())
        sleep << action->text() + (action->isChecked() ? "*" : "");
    QCOMPARE(sleep, QStringList({"Off*", "15 minutes", "30 minutes", "60 minutes", "90 minutes",
                                 "Other…"}));

    for (const char *name : {"bnShowHistory", "pbPlay", "pbRecord", "pbQuit"}) {
        // The cast gives null for a missing effect or one of another kind, so it is checked before
        // the shadow is read.
        auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(
            window.findChild<QPushButton *>(name)->graphicsEffect());
        QVERIFY2(shadow, name);
        QCOMPARE(shadow->blurRadius(), 2.0);
        QCOMPARE(shadow->offset(), QPointF(3.0, 3.0));
    }
}

void TestMainWindow::engineStartsWithTheConfiguration_data()
{
    // Each row repeats the servicehost line because the test opens the file with WriteOnly, which
    // truncates what init() wrote.
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("proxy");
    QTest::addRow("no proxy") << QByteArray("servicehost=\n") << QByteArray();
    QTest::addRow("proxy") << QByteArray("servicehost=\nproxy=10.0.0.1\nproxyport=3128\n")
                           << QByteArray("10.0.0.1:3128");
    // The parts are joined as user:password@host:port; without a user only host:port remains, as
    // in the row before.
    QTest::addRow("proxy with a user")
        << QByteArray("servicehost=\nproxy=p.example\nproxyport=8080\nproxyuser=u\n"
                      "proxypass=s3cret\n")
        << QByteArray("u:s3cret@p.example:8080");
}

// The engine starts once with the user agent and the configured proxy, gets
// its network options from INITDIALOG, and goes with the window; the error
// table came with it.
void TestMainWindow::engineStartsWithTheConfiguration()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, proxy);
    QFile file(AppPath + "wavoria.cfg");
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(config) == config.size());
    file.close();
    // Declared outside the block because it is read after the window, and the engine with it, is
    // gone.
    bool shutDown = false;
    {
        TestWindow window;
        // Valid only while the window lives, so nothing after the block may use it.
        FakeEngine *engine = window.fakeEngine();
        QCOMPARE(engine->network.userAgent, QByteArray("Wavoria player 2.0.1"));
        QCOMPARE(engine->network.proxy, proxy);
        QVERIFY(window.InitBassErrorMap());
        QCOMPARE(BassErrorMap.value(5), QStringLiteral("invalid handle"));
        window.INITDIALOG();
        // The filter drops other engine calls. The exact list then shows a single start, the
        // network options after it, and no shutdown yet.
        QCOMPARE(engine->calls.filter(QRegularExpression("^(start|network|shutdown)")),
                 QStringList({"start", "network 3000"}));
        engine->onShutdown = [&shutDown] {
            shutDown = true;
        };
    }
    QVERIFY(shutDown);
}

void TestMainWindow::closeWithoutTrayMinimisesAndRemembersSize()
{
    // With a tray present, closing takes another path, so the checks below would not apply.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        QSKIP("a tray host runs on this display (tst_tray covers closing with a tray)");
    {
        TestWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(800, 600);
        // The window system may apply a resize later, so the size is waited for before closing;
        // otherwise the old size could be the one remembered.
        QTRY_COMPARE(window.size(), QSize(800, 600));
        // No tray to bring it back from: the window stays reachable.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(window.isMinimized());
    }
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    QCOMPARE(settings.value("WinWidth").toInt(), 800);
    QCOMPARE(settings.value("WinHeight").toInt(), 600);
    const QString uid = settings.value("UID").toString();
    QCOMPARE(uid.size(), 20);

    // A second window on the same settings must restore the size and must not replace the UID.
    TestWindow again;
    QCOMPARE(again.size(), QSize(800, 600));
    QCOMPARE(settings.value("UID").toString(), uid); // made once, kept
}

void TestMainWindow::quitButtonEndsLoopWithZero()
{
    TestWindow window;
    window.show();
    // The click has to come from inside the running loop, since quitting before exec() has no
    // effect. A zero timer fires once the loop has started.
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.findChild<QPushButton *>("pbQuit"), Qt::LeftButton);
    });
    QCOMPARE(QApplication::exec(), 0);
    QSettings settings(identity::kOrganisationName, identity::kApplicationName);
    QCOMPARE(settings.value("WinWidth").toInt(), window.width());
}

void TestMainWindow::showsStationTreeAndOpensHistory()
{
    TestWindow window;
    auto *tree = window.findChild<QTreeView *>("radioTree");
    QVERIFY(tree);
    // Without a parent index rowCount() counts the top level only. The folder held nothing but the
    // configuration, so both these rows and radiolist.txt come from the window's own start.
    QCOMPARE(tree->model()->rowCount(), 12);
    QVERIFY(QFile::exists(AppPath + "radiolist.txt"));

    QSignalSpy changed(&window, &MainWindow::HistoryChanged);
    window.AddToHistory("Station", true);
    QCOMPARE(changed.count(), 1);
    QFile history(AppPath + "history.txt");
    QVERIFY(history.open(QIODevice::ReadOnly));
    // The file must hold exactly the line that the signal carried plus a newline. Comparing the
    // two avoids having to know the line's format here.
    QCOMPARE(history.readAll(), (changed.at(0).at(0).toString() + '\n').toUtf8());
}

void TestMainWindow::shortcutsReachTheirSlots_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("trace");
    // Two values are not literal sub-paths: "." means AppPath itself and "help" the guide beside
    // the test program. An empty value means that nothing may be opened.
    QTest::addColumn<QString>("opened"); // local path handed to the desktop, relative to AppPath

    const int ctrl = Qt::ControlModifier;
    QTest::addRow("Ctrl+S opens the application folder") << int(Qt::Key_S) << ctrl << "showSettings"
                                                         << ".";
    QTest::addRow("Ctrl+E opens the recording folder") << int(Qt::Key_E) << ctrl << "showRecPath"
                                                       << "rec/";
    QTest::addRow("F1 opens the guide") << int(Qt::Key_F1) << 0 << "showHelp"
                                        << "help";
    QTest::addRow("Ctrl+H shows the history")
        << int(Qt::Key_H) << ctrl << "MainWindow::on_showHistoryAction_triggered"
        << "";
    QTest::addRow("Delete") << int(Qt::Key_Delete) << 0 << "removeRow"
                            << "";
    QTest::addRow("Insert") << int(Qt::Key_Insert) << 0 << "insertStation"
                            << "";
    QTest::addRow("+") << int(Qt::Key_Plus) << 0 << "MainWindow::insertSubfolder"
                       << "";
    // An empty trace leaves only the shortcut's activation, and that nothing is opened, to be
    // checked.
    QTest::addRow("Space plays") << int(Qt::Key_Space) << 0 << ""
                                 << "";
    QTest::addRow("media Play plays") << int(Qt::Key_MediaPlay) << 0 << ""
                                      << "";
}

void TestMainWindow::shortcutsReachTheirSlots()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, trace);
    QFETCH(QString, opened);

    QFile config(AppPath + "wavoria.cfg");
    // Append keeps the line from init(). The recording folder is set under AppPath so that the
    // expected path is known.
    QVERIFY(config.open(QIODevice::Append));
    config.write(("recpath=" + AppPath + "rec\n").toLatin1());
    config.close();

    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // A window shortcut fires only while its window is active, and activation arrives
    // asynchronously.
    QTRY_VERIFY(window.isActiveWindow());
    // With the focus in the filter field, keys such as Delete, Space and "+" would be taken as
    // editing instead of reaching the shortcuts.
    window.findChild<QTreeView *>("radioTree")->setFocus();

    const QKeySequence keys(key | modifiers);
    QShortcut *shortcut = nullptr;
    for (QShortcut *candidate : window.findChildren<QShortcut *>())
        if (candidate->key() == keys)
            shortcut = candidate;
    QVERIFY2(shortcut, qPrintable(keys.toString()));
    QCOMPARE(shortcut->context(), Qt::WindowShortcut);
    QSignalSpy activated(shortcut, &QShortcut::activated);

    // Commands that ask first (Delete, Add station) get their dialog cancelled.
    QTimer dismiss;
    // A modal dialog blocks inside keyClick() in its own event loop, where this timer still fires
    // and rejects it. With no dialog open the cast gives null and the tick does nothing.
    connect(&dismiss, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    dismiss.start(50);
    // Installed just around the key press, so messages from building the window stay out of the
    // list.
    qInstallMessageHandler(collectTrace);
    QTest::keyClick(&window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    qInstallMessageHandler(nullptr);
    dismiss.stop();

    // If two shortcuts shared the key, Qt would emit activatedAmbiguously instead and this count
    // would stay 0.
    QCOMPARE(activated.count(), 1);
    if (!trace.isEmpty())
        QVERIFY2(traces.contains(trace), qPrintable(traces.join(" | ")));
    if (opened.isEmpty()) {
        QVERIFY(recorder.urls.isEmpty());
        return;
    }
    // Turns the short form from the data table into the full path.
    const QString path = opened == "help" ? QApplication::applicationDirPath() + "/readme_eng.txt"
                         : opened == "."  ? AppPath
                                          : AppPath + opened;
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
}

void TestMainWindow::logoOpensTheWebSite()
{
    TestWindow window;
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>("pbLogo"), Qt::LeftButton);
    // Checked before the element access below, which needs an entry to exist.
    QCOMPARE(recorder.urls.size(), 1);
    QCOMPARE(recorder.urls[0].scheme(), QString("https"));
    QVERIFY(!recorder.urls[0].host().isEmpty());
}

// The station's web address looks like a link, and a click opens it.
void TestMainWindow::stationWebAddressOpensInTheBrowser()
{
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.on_UpdRadioInfo("Test FM", "<a href=\"http://example.org/\">http://example.org/</a>",
                           "Jazz", "128");
    auto *label = window.findChild<QLabel *>("lStationURL");
    // Only a click on the link's own text opens it, so it is aimed near the left edge at
    // mid-height, where the text begins, and not at the label's centre, which may be blank.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(8, label->height() / 2));
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl("http://example.org/")});
}

void TestMainWindow::dragByBackground_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::addRow("left button drags the window") << int(Qt::LeftButton) << true;
    QTest::addRow("right button does not") << int(Qt::RightButton) << false;
}

void TestMainWindow::dragByBackground()
{
    QFETCH(int, button);
    QFETCH(bool, moves);
    const auto mouse = Qt::MouseButton(button);

    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.move(100, 100);
    // The expected end position is counted from here, so the move must have taken effect before
    // the global point is worked out.
    QTRY_COMPARE(window.pos(), QPoint(100, 100));

    // A press on a panel's background reaches the window; a move while held drags it.
    QWidget *panel = window.findChild<QFrame *>("frame_2");
    const QPoint local(4, 4);
    const QPoint global = panel->mapToGlobal(local);
    const QPoint delta(40, 30);
    // The events are built by hand to give both local and global positions; the global ones differ
    // by exactly the distance to drag.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, mouse, mouse, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    // A move event names no button of its own; the held one is in the buttons argument, which
    // tells a drag from plain hovering.
    QMouseEvent move(QEvent::MouseMove, local + delta, global + delta, Qt::NoButton, mouse,
                     Qt::NoModifier);
    QApplication::sendEvent(panel, &move);

    // From (100, 100) by (40, 30) gives (140, 130).
    const QPoint expected = moves ? QPoint(140, 130) : QPoint(100, 100);
    QTRY_COMPARE(window.pos(), expected);
}

void TestMainWindow::traySetIcon_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("shown"); // image index after the call; the window starts at 1
    QTest::addRow("idle") << 0 << 0;
    QTest::addRow("playing") << 1 << 1;
    QTest::addRow("connection lost") << 2 << 2;
    QTest::addRow("3 changes nothing") << 3 << 1;
    QTest::addRow("-1 changes nothing") << -1 << 1;
}

void TestMainWindow::traySetIcon()
{
    QFETCH(int, state);
    QFETCH(int, shown);
    TestWindow window;
    auto *tray = window.findChild<QSystemTrayIcon *>();
    // Starting from 1 makes the invalid states meaningful: a fallback to the idle icon would show
    // image 0 instead of leaving 1 in place.
    window.setIcon(1);
    window.setIcon(state);
    QCOMPARE(iconImage(tray->icon()), iconImage(QIcon(kTrayImages[shown])));
    // The high-density companion is there for QIcon to pick.
    QCOMPARE(QImage(QString(kTrayImages[shown]).replace(".png", "@2x.png")).size(), QSize(36, 36));
    QCOMPARE(QImage(kTrayImages[shown]).size(), QSize(18, 18));
}

void TestMainWindow::trayActivation_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("shows");
    QTest::addColumn<QString>("trace");
    QTest::addRow("click") << int(QSystemTrayIcon::Trigger) << true << "Tray icon leftclicked";
    QTest::addRow("menu") << int(QSystemTrayIcon::Context) << false
                          << "iconActivated with strange reason: 1";
    QTest::addRow("double click") << int(QSystemTrayIcon::DoubleClick) << false
                                  << "iconActivated with strange reason: 2";
    QTest::addRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false
                                  << "iconActivated with strange reason: 4";
}

void TestMainWindow::trayActivation()
{
    QFETCH(int, reason);
    QFETCH(bool, shows);
    QFETCH(QString, trace);
    TestWindow window;
    // Hidden first, so that being visible afterwards can only come from the activation.
    window.hide();

    qInstallMessageHandler(collectTrace);
    // Called directly, so the test doesn't depend on a tray host being there.
    window.iconActivated(QSystemTrayIcon::ActivationReason(reason));
    qInstallMessageHandler(nullptr);

    // The whole list is compared, so a second message would fail the test as well.
    QCOMPARE(traces, QStringList{trace});
    QCOMPARE(window.isVisible(), shows);
    if (shows)
        QTRY_VERIFY(window.isActiveWindow());
}

// Feeds byte positions 1000, 5096, 9192 and 13288. The label is checked before each sample, so it
// must still read "-" after three of them and show a number after the fourth.
void TestMainWindow::networkRateReachesTheLabel()
{
    TestWindow window;
    auto *label = window.findChild<QLabel *>("lNetUsageTxt");
    qint64 position = 1000;
    for (int tick = 0; tick < 4; ++tick, position += 4096) {
        QCOMPARE(label->text(), QString("-"));
        window.sampleNetworkRate(position);
        // Lets time pass between samples, since a rate needs a nonzero interval.
        QTest::qWait(20);
    }
    bool number = false;
    // toInt() returns 0 for text that is no number, so the "-" would fail here already.
    QVERIFY(label->text().toInt(&number) > 0);
    QVERIFY(number);

    window.setAudioQuaDisplay("128");
    // A reset must clear both the measured rate and the stated quality.
    window.initBitRate();
    QCOMPARE(label->text(), QString("-"));
    QCOMPARE(window.findChild<QLabel *>("lAudioQuality")->text(), QString("-"));
}

// Writes mainwindow.png beside the test, with the panels filled as while playing.
void TestMainWindow::screenshot()
{
    TestWindow window;
    window.findChild<QLabel *>("lStationNameTxt")->setText("Test FM");
    window.findChild<QLabel *>("lGenreTxt")->setText("Jazz");
    window.findChild<QLabel *>("lStationURL")
        ->setText("<a href=\"https://example.org\">example.org</a>");
    window.findChild<QLabel *>("lTrackNameTxt")->setText("Artist - Song");
    window.setBitrateDisplay("131");
    window.setAudioQuaDisplay("128");
    window.findChild<QProgressBar *>("pbBufferStatus")->setValue(60);
    window.findChild<QPushButton *>("pbPlay")->setEnabled(true);
    window.findChild<QPushButton *>("pbPlay")->setText("Stop");
    window.findChild<QPushButton *>("pbRecord")->setEnabled(true);
    QImage spectrum(180, 127, QImage::Format_RGB32);
    spectrum.fill(QColor(212, 208, 200));
    // Draws a bar in every second column, x * 7 % 100 pixels high: at x = 20 that is 40, from row
    // 126 up to row 87. Heights stay below 100, so no bar leaves the 127 rows.
    for (int x = 0; x < 180; x += 2)
        for (int y = 126; y > 126 - (x * 7 % 100); --y)
            spectrum.setPixel(x, y, qRgb(2 * (126 - y), 256 - 2 * (126 - y), 0));
    auto *spec = window.findChild<graphicsButton *>("specButton");
    spec->setImage(&spectrum);
    // Depth 0 opens the top-level folders only.
    window.findChild<QTreeView *>("radioTree")->expandToDepth(0);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grab().toImage();
    const QString path = QApplication::applicationDirPath() + "/mainwindow.png";
    // Saved before the colour checks, so the picture is there to look at when one of them fails.
    QVERIFY(shot.save(path));
    qInfo() << "screenshot:" << path;

    // The panels carry the grey of the look, the window around them the green gradient.
    auto *filterBar = window.findChild<QFrame *>("frame_3");
    // The picture is in window coordinates, so the point, three pixels below the bar's top edge at
    // its middle, is mapped from the bar to the window.
    const QPoint inBar = filterBar->mapTo(&window, QPoint(filterBar->width() / 2, 3));
    QCOMPARE(QColor(shot.pixel(inBar)), QColor(212, 208, 200));
    // Only asks that green outweighs red near the corner, because a gradient has no single colour
    // to compare with.
    QCOMPARE(qRed(shot.pixel(2, 2)) < qGreen(shot.pixel(2, 2)), true);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because classes with Q_OBJECT are defined in this source file itself.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"

// Finding stations through the real window: Ctrl+D and the menus open the dialog,
// a found station plays from the test's Icecast to the null sink without joining
// the list, Insert adds found stations to the current folder and the list file,
// and with the directory turned off nothing opens. Keys go through xdotool.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTableView>
#include <QTreeView>
#include <QtTest>

#include "app/identity.h"
#include "tests/engine/playbackfixture.h"
#include "tests/online/fakedirectory.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "ui/findstationsdialog.h"
#include "ui/mainwindow.h"

using playbacktest::PlaybackFixture;
using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

// The Icecast mount that serves the test tone. The list's own station and the found stations both
// lead to it.
const QString kMount = QStringLiteral("/live.mp3");
// The fixture's most played "jazz" stations, and the first one's directory id.
const QString kFirst = kJazzStations.at(0);
const QString kSecond = kJazzStations.at(1);
const QString kFirstUuid = QStringLiteral("48f165d5-7b00-47f4-b81e-f86f5c8cc1ab");

bool xdotool(const QStringList &pArguments)
{
    // Blocks until xdotool has ended, and is false too when it cannot be started. This program
    // handles no events meanwhile, so callers have to run the event loop before they look for an
    // effect.
    return QProcess::execute(QStringLiteral("xdotool"), pArguments) == 0;
}

QString windowId(const QWidget *pWidget)
{
    return QString::number(pWidget->winId());
}

double toneOf(const QByteArray &pRecorded)
{
    const QVector<float> left = PulseMonitor::leftChannel(pRecorded);
    // Even near silence has some strongest frequency, so a recording below this level counts as no
    // tone and gives 0.
    return PulseMonitor::rms(left) > 0.05 ? PulseMonitor::dominantFrequency(left) : 0.0;
}

} // namespace

// Both servers run for all the tests, while the fixture holds a single main window that
// createWindow replaces. insertAddsToTheCurrentFolderAndSaves does not create a window at its
// start: it needs the window, the open dialog, its results and the playing stream that
// ctrlDSearchAndReturnPlaysTheTone left behind.
class TestFindStationsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    // In this order: the second goes on with the dialog the first left open.
    void ctrlDSearchAndReturnPlaysTheTone();
    void insertAddsToTheCurrentFolderAndSaves();
    void treeAndTrayMenusOpenTheDialog();
    void turnedOffOpensNothing();

private:
    bool createWindow(const QByteArray &pConfig, const QByteArray &pList = {});
    // Gives the window system's focus to the widget's window and presses the keys.
    bool keys(const QWidget *pWindow, const QStringList &pKeys);
    FindStationsDialog *shownDialog() const;
    QString savedList() const;

    IcecastServer icecast;
    FakeDirectory directory;
    PlaybackFixture fixture;
    QByteArray directoryConfig;
};

void TestFindStationsWindow::initTestCase()
{
    playbacktest::initTestProgram();
    // Comes before any server is started: without the needed tools the tests are skipped rather
    // than failed.
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() << QStringLiteral("xdotool"));
    QString error;
    QVERIFY2(icecast.start({{kMount, "mp3", 440}}, &error), qPrintable(error));
    // Icecast has to run first, because its port goes into the stream addresses the directory
    // gives out. That is how a found station leads to the test's own tone.
    QVERIFY(directory.start(
        {"--stream-base", QStringLiteral("http://127.0.0.1:%1").arg(icecast.port())}));
    directoryConfig = "servicehost=\ndirectoryhost=" + directory.url().toString().toUtf8() + "\n";
}

void TestFindStationsWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
}

bool TestFindStationsWindow::createWindow(const QByteArray &pConfig, const QByteArray &pList)
{
    // The default list has a folder "Local" with one station, marked as its child by the leading
    // space, and an empty "Elsewhere". A station added to the wrong place would therefore show.
    const QByteArray list = pList.isEmpty() ? "Local\n Home Station\t\t" +
                                                  icecast.url(kMount).toUtf8() + "\t\nElsewhere\n"
                                            : pList;
    fixture.destroy(); // one window at a time: the audio library starts once
    if (!fixture.create(list, pConfig))
        return false;
    fixture.window()->activateWindow();
    return QTest::qWaitFor([this] { return fixture.window()->isActiveWindow(); });
}

bool TestFindStationsWindow::keys(const QWidget *pWindow, const QStringList &pKeys)
{
    // xdotool sends the keys to whichever window has the focus, so --sync waits until the focus
    // has arrived. Without it the first keys could end up in another window.
    return xdotool({"windowfocus", "--sync", windowId(pWindow)}) &&
           xdotool(QStringList{"key", "--delay", "100"} + pKeys);
}

FindStationsDialog *TestFindStationsWindow::shownDialog() const
{
    // Null both for a dialog that was never made and for a hidden one, so tests can wait for it to
    // open or to close.
    auto *dialog = fixture.window()->findChild<FindStationsDialog *>();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

QString TestFindStationsWindow::savedList() const
{
    QFile file(fixture.appPath() + QStringLiteral("radiolist.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestFindStationsWindow::ctrlDSearchAndReturnPlaysTheTone()
{
    QVERIFY(createWindow(directoryConfig));
    // Kept to show at the end that playing a found station leaves the list file as it was.
    const QString listBefore = savedList();
    QVERIFY(keys(fixture.window(), {"ctrl+d"}));
    // xdotool may return before the window has handled the key, so the dialog has to be waited
    // for.
    QVERIFY(pumpUntil([this] { return shownDialog(); }));
    FindStationsDialog *dialog = shownDialog();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Find stations"));

    QVERIFY(xdotool({"windowfocus", "--sync", windowId(dialog)}));
    QVERIFY(xdotool({"type", "--delay", "50", "jazz"}));
    QVERIFY(keys(dialog, {"Return"}));
    auto *table = dialog->findChild<QTableView *>("tvResults");
    QVERIFY(pumpUntil([&] { return table->model()->rowCount() == kJazzStations.size(); }));
    const QList<QJsonObject> searches = directory.requests("/json/stations/search");
    QCOMPARE(searches.last().value("query").toObject().value("name").toString(), "jazz");
    QCOMPARE(searches.last().value("agent").toString(),
             QStringLiteral("Wavoria/") + identity::kVersion);

    // Down onto the first result, Return: it plays as if it were in the list.
    QVERIFY(keys(dialog, {"Down", "Return"}));
    MainWindow *window = fixture.window();
    // Allows more time than usual, as the stream has to connect and start first.
    QVERIFY(pumpUntil([&] { return window->playing(); }, 15000));
    QCOMPARE(window->playback()->stationTitle(), kFirst);
    // Found stations have a query such as ?station=1 behind the mount, so only the beginning is
    // compared.
    QVERIFY(window->playback()->streamUrl().startsWith(icecast.url(kMount)));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    // The sound itself is measured: 440 is the tone given to Icecast for this mount, and silence
    // would give 0.
    QCOMPARE(toneOf(monitor.record(700)), 440.0);
    QVERIFY(fixture.historyEntries().contains("S:" + kFirst));

    // The directory heard of the play; the list is as it was.
    QVERIFY(pumpUntil([this] { return !directory.requests("/json/url/" + kFirstUuid).isEmpty(); }));
    // The wait above ends with the first request; this makes sure that one play is not reported
    // twice.
    QCOMPARE(directory.requests("/json/url/" + kFirstUuid).size(), 1);
    QVERIFY(!fixture.viewIndex(kFirst).isValid());
    QCOMPARE(savedList(), listBefore);
    QVERIFY(dialog->isVisible());
}

void TestFindStationsWindow::insertAddsToTheCurrentFolderAndSaves()
{
    // Null if the test before did not leave its dialog open, for example when this test is run
    // alone.
    FindStationsDialog *dialog = shownDialog();
    QVERIFY(dialog);
    auto *tree = fixture.window()->findChild<QTreeView *>("radioTree");
    // The current row is a station, not a folder, so what is added has to go into the folder that
    // holds it.
    tree->setCurrentIndex(fixture.viewIndex("Home Station"));
    QVERIFY(fixture.window()->playing());

    // Escape closes; Ctrl+D brings back the last search and its results.
    QVERIFY(keys(dialog, {"Escape"}));
    QVERIFY(pumpUntil([this] { return !shownDialog(); }));
    QVERIFY(keys(fixture.window(), {"ctrl+d"}));
    QVERIFY(pumpUntil([this] { return shownDialog(); }));
    // Nothing was typed since the dialog reopened, so the text and the rows can only be those of
    // the earlier search.
    QCOMPARE(dialog->findChild<QLineEdit *>("eSearch")->text(), QStringLiteral("jazz"));
    auto *table = dialog->findChild<QTableView *>("tvResults");
    QCOMPARE(table->model()->rowCount(), kJazzStations.size());

    // The first two results into the folder of the current row, "Local".
    QVERIFY(keys(dialog, {"Down", "shift+Down", "Insert"}));
    QVERIFY(pumpUntil([this] { return fixture.viewIndex(kSecond).isValid(); }));
    for (const QString &name : {kFirst, kSecond}) {
        const QModelIndex added = fixture.viewIndex(name);
        QVERIFY2(added.isValid(), qPrintable(name));
        QCOMPARE(added.parent().data().toString(), QStringLiteral("Local"));
    }
    // Saved as every edit is: a station line with the name and its one address.
    const QString saved = savedList();
    const QString base = QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(icecast.port());
    // A station line is a space, the name, two tabs, the address and a tab. The tab right behind
    // the address shows that nothing was added to it.
    QVERIFY2(saved.contains(" " + kFirst + "\t\t" + base + "?station=1\t"), qPrintable(saved));
    QVERIFY2(saved.contains(" " + kSecond + "\t\t"), qPrintable(saved));
    // The found station has been playing since the test before, and adding stations must not
    // interrupt it.
    QVERIFY(fixture.window()->playing());

    // Whole after a restart.
    QVERIFY(createWindow(directoryConfig, saved.toUtf8()));
    // A station that was lost gives an invalid index with an empty parent name, so this comparison
    // fails for it as well.
    for (const QString &name : {kFirst, kSecond})
        QCOMPARE(fixture.viewIndex(name).parent().data().toString(), QStringLiteral("Local"));
}

void TestFindStationsWindow::treeAndTrayMenusOpenTheDialog()
{
    QVERIFY(createWindow(directoryConfig));
    auto *tray = fixture.window()->findChild<QSystemTrayIcon *>();
    const QList<QAction *> trayEntries = tray->contextMenu()->actions();
    int find = -1;
    for (int i = 0; i < trayEntries.size(); ++i) {
        if (trayEntries.at(i)->text() == QLatin1String("Find stations"))
            find = i;
    }
    QVERIFY(find >= 0);
    QCOMPARE(trayEntries.value(find + 1)->text(), QStringLiteral("Export stations…"));
    QCOMPARE(trayEntries.value(find + 2)->text(), QStringLiteral("Import stations…"));
    QCOMPARE(trayEntries.value(find + 3)->text(), QStringLiteral("Sleep timer"));

    // The tree's context menu, on a station row and on empty space.
    auto *tree = fixture.window()->findChild<QTreeView *>("radioTree");
    for (const QPoint &at : {tree->visualRect(fixture.viewIndex("Local")).center(),
                             QPoint(5, tree->viewport()->height() - 5)}) {
        QMetaObject::invokeMethod(fixture.window(), "contextMenuRequest", Q_ARG(QPoint, at));
        QVERIFY(pumpUntil([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); }));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QAction *entry = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Find stations"))
                entry = action;
        }
        QVERIFY(entry);
        QCOMPARE(entry, trayEntries.at(find));
        menu->close();
    }
    trayEntries.at(find)->trigger();
    QVERIFY(pumpUntil([this] { return shownDialog(); }));
    QCOMPARE(fixture.window()->findChildren<FindStationsDialog *>().size(), 1);
}

void TestFindStationsWindow::turnedOffOpensNothing()
{
    QVERIFY(createWindow("servicehost=\ndirectoryhost=\n"));
    // The directory has reported events from the earlier tests, so only a change in the number
    // counts.
    const int requests = directory.events().size();
    QVERIFY(keys(fixture.window(), {"ctrl+d"}));
    auto *tray = fixture.window()->findChild<QSystemTrayIcon *>();
    for (QAction *action : tray->contextMenu()->actions()) {
        if (action->text() == QLatin1String("Find stations"))
            action->trigger();
    }
    QVERIFY(pumpUntil([] {
        // One message is due from Ctrl+D and one from the tray menu, so fewer than two means that
        // one of them did nothing.
        return playbacktest::traces().filter("Finding stations is turned off").size() >= 2;
    }));
    // The condition is never met, so events are handled for the whole time, in which a late dialog
    // or request would show up.
    pumpUntil([] { return false; }, 500);
    // Looks for the dialog itself and not for a visible one, so a dialog that was made but kept
    // hidden fails too.
    QVERIFY(!fixture.window()->findChild<FindStationsDialog *>());
    QCOMPARE(directory.events().size(), requests);
}

QTEST_MAIN(TestFindStationsWindow)
#include "tst_findstationswindow.moc"

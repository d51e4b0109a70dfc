// "What was that song?" through the real window while Icecast plays a titled
// stream: Ctrl+Shift+C typed with xdotool puts the title on the clipboard and
// the X selection (read back by xclip), Ctrl+K twice keeps it once in
// songs.txt, the history window's "Kept songs" lists it, and a search page
// opens its address in the desktop's browser (a fake xdg-open that notes it).
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTreeWidget>
#include <QtTest>

#include "engine/playbackcontroller.h"
#include "history/keptsongsview.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::pumpUntil;

namespace {

const QString kSong = QStringLiteral("Artist - Song");

// What xclip reads from the X server: run while the event loop goes on, since
// the window itself answers it.
QString xclipOut(const QString &pSelection)
{
    QProcess xclip;
    xclip.start("xclip", {"-o", "-selection", pSelection});
    if (!pumpUntil([&] { return xclip.state() == QProcess::NotRunning; }, 5000))
        xclip.kill();
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

QAction *entry(const QList<QAction *> &pActions, const QString &pText)
{
    for (QAction *action : pActions) {
        if (action->text() == pText)
            return action;
    }
    return nullptr;
}

} // namespace

class TestSongsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void copyKeepAndSearch();

private:
    QStringList browsed() const;

    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
    QTemporaryDir browser_;
};

void TestSongsWindow::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + QStringList{"xdotool", "xclip"});
    QString error;
    QVERIFY2(icecast_.start({{"/live.mp3", "mp3", 440, QString(), 4000}}, &error),
             qPrintable(error));
    QVERIFY(icecast_.setSong("/live.mp3", kSong));
    // The desktop's browser: an xdg-open of our own, first on the path.
    QFile opener(browser_.filePath("xdg-open"));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$(dirname \"$0\")/opened\"\n");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", browser_.path().toUtf8() + ':' + qgetenv("PATH"));
}

void TestSongsWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

QStringList TestSongsWindow::browsed() const
{
    QFile file(browser_.filePath("opened"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TestSongsWindow::copyKeepAndSearch()
{
    QVERIFY(fixture_.create("Local\n Tone\t\t" + icecast_.url("/live.mp3").toUtf8() + "\t\n",
                            "servicehost=\nsearch1=Finder|http://127.0.0.1:9/find?q=%s&x=1\n"));
    MainWindow *window = fixture_.window();
    const QList<QAction *> tray = window->findChild<QSystemTrayIcon *>()->contextMenu()->actions();
    QAction *copy = entry(tray, "Copy title");
    QAction *keep = entry(tray, "Keep this song");
    QAction *search = entry(tray, "Search for this song");
    QVERIFY(copy && keep && search && search->menu());
    QVERIFY(!copy->isEnabled() && !keep->isEnabled() && !search->isEnabled());

    fixture_.activate(QStringLiteral("Tone"));
    QVERIFY(pumpUntil([&] { return fixture_.labelText("lTrackNameTxt") == kSong; }, 20000));
    QVERIFY(copy->isEnabled() && keep->isEnabled() && search->isEnabled());

    // The keys, as the user types them into the window.
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    const QString id = QString::number(window->winId());
    QCOMPARE(QProcess::execute("xdotool", {"windowfocus", "--sync", id}), 0);
    QCOMPARE(QProcess::execute("xdotool", {"key", "ctrl+shift+c"}), 0);
    QVERIFY(pumpUntil([] { return QGuiApplication::clipboard()->text() == kSong; }, 3000));
    QCOMPARE(xclipOut("clipboard"), kSong);
    QCOMPARE(xclipOut("primary"), kSong);

    const QString songs = fixture_.appPath() + "songs.txt";
    QCOMPARE(QProcess::execute("xdotool", {"key", "--delay", "200", "ctrl+k", "ctrl+k"}), 0);
    // Both keys taken: the second finds the song kept already.
    QVERIFY(pumpUntil([] { return playbacktest::traces().filter("Song kept already").size() == 1; },
                      3000));
    QFile file(songs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 2); // one line and the end of it
    QVERIFY2(
        lines.at(0).endsWith("     Artist - Song\tTone\t" + icecast_.url("/live.mp3").toUtf8()),
        lines.at(0).constData());

    // The history window's second view lists it; its Search opens the page too.
    QTest::mouseClick(window->findChild<QPushButton *>("bnShowHistory"), Qt::LeftButton);
    auto *view = window->findChild<KeptSongsView *>();
    QVERIFY(view);
    auto *list = view->findChild<QTreeWidget *>("twKeptSongs");
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), kSong);
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("Tone"));

    const QString address = "http://127.0.0.1:9/find?q=Artist%20-%20Song&x=1";
    search->menu()->actions().at(0)->trigger();
    QVERIFY(pumpUntil([&] { return browsed().size() == 1; }, 5000));
    QCOMPARE(browsed().at(0), address);
    list->topLevelItem(0)->setSelected(true);
    view->findChild<QPushButton *>("pbSearchSong")->menu()->actions().at(0)->trigger();
    QVERIFY(pumpUntil([&] { return browsed().size() == 2; }, 5000));
    QCOMPARE(browsed().at(1), address);

    // Stopped: nothing to copy, keep or look up.
    window->StopPlayback();
    QVERIFY(!copy->isEnabled() && !keep->isEnabled() && !search->isEnabled());
}

QTEST_MAIN(TestSongsWindow)
#include "tst_songswindow.moc"

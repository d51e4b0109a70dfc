// Station lists to and from other players through the real window: a folder
// exported as M3U from the tree's context menu plays in mpv; the whole list
// exported from the tray and imported into an empty list comes back the same
// in each format; an XSPF file dropped onto the tree is previewed and added;
// hostile files are refused or bounded with a message, and nothing is lost.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "stations/treenotice.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pump.h"
#include "ui/importpreview.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::pumpUntil;

namespace {

// Four stations under two folders, a subfolder and the top level, with one leading space for each
// level of depth. The names carry characters the formats must escape or keep: quotes, a comma,
// <&>, an accented letter and a slash in a folder name. The first station also has a second
// address, which must survive the trip.
const QByteArray kList =
    "Rock\n"
    " Classic \"Rock\", <&> Café\t\thttp://rock.example/a\thttp://rock.example/b\t\n"
    " AC/DC fans\n"
    "  Thunder\t\thttp://thunder.example/live\t\n"
    "Jazz\n"
    " Smooth\t\thttps://jazz.example/smooth.mp3\t\n"
    "Loose\t\thttp://loose.example/\t\n";
// As PLS keeps it: the stations without their folders.
const QByteArray kListFlat =
    "Classic \"Rock\", <&> Café\t\thttp://rock.example/a\thttp://rock.example/b\t\n"
    "Thunder\t\thttp://thunder.example/live\t\n"
    "Smooth\t\thttps://jazz.example/smooth.mp3\t\n"
    "Loose\t\thttp://loose.example/\t\n";

// Compares the whole label, the ellipsis included, and looks only at the menu's own entries, not
// into submenus. Null when no entry matches.
QAction *trayEntry(MainWindow *pWindow, const QString &pText)
{
    for (QAction *action : pWindow->findChild<QSystemTrayIcon *>()->contextMenu()->actions()) {
        if (action->text() == pText)
            return action;
    }
    return nullptr;
}

// The tree's context menu on a row, as the window system asks for it.
QAction *contextEntry(QTreeView *pTree, const QModelIndex &pRow, const QString &pText)
{
    // visualRect() is in viewport coordinates, so the event goes to the viewport and its global
    // position is mapped from there.
    const QPoint at = pTree->visualRect(pRow).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pTree->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(pTree->viewport(), &event);
    // A popup menu is a window of its own, so it is sought among the top-level widgets.
    // sendEvent() has returned by now, so this works only while the tree opens its menu without
    // blocking.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *menu = qobject_cast<QMenu *>(widget);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction *action : menu->actions()) {
            if (action->text() == pText)
                return action;
        }
    }
    return nullptr;
}

// Chooses pPath in the window's open file dialog.
bool chooseFile(MainWindow *pWindow, const char *pDialog, const QString &pPath)
{
    // Set by the lambda below as soon as a matching dialog is on screen. Hidden ones from an
    // earlier choice may still be children of the window and are passed over.
    QFileDialog *dialog = nullptr;
    const auto shown = [&] {
        for (QFileDialog *each : pWindow->findChildren<QFileDialog *>(pDialog)) {
            if (each->isVisible())
                dialog = each;
        }
        return dialog != nullptr;
    };
    if (!pumpUntil(shown, 3000))
        return false;
    // QFileDialog keeps accept() protected, so it is invoked by name. The result says that the
    // call was made, not that the dialog took the path.
    dialog->selectFile(pPath);
    // What its Save or Open button does.
    return QMetaObject::invokeMethod(dialog, "accept");
}

// A hidden notice counts as none, so text left from an earlier message cannot satisfy a wait.
QString noticeText(MainWindow *pWindow)
{
    auto *notice = pWindow->findChild<TreeNotice *>();
    return notice && notice->isVisible() ? notice->text() : QString();
}

// The preview on screen (one answered before may not be deleted yet).
ImportPreview *shownPreview(MainWindow *pWindow)
{
    for (ImportPreview *preview : pWindow->findChildren<ImportPreview *>()) {
        if (preview->isVisible())
            return preview;
    }
    return nullptr;
}

// A file that cannot be opened reads as empty, so comparing it with a non-empty list still fails.
QByteArray readAll(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test creates its own window through fixture_, while files_ lasts for the whole run. Files
// therefore need names of their own or must be truncated before they are written again.
class TestExchangeWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void exportedFolderPlaysInMpv();
    void roundTrip_data();
    void roundTrip();
    void droppedXspfIsImported();
    void hostileFiles_data();
    void hostileFiles();

private:
    ImportPreview *importFile(const QString &pPath);

    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
    QTemporaryDir files_;
};

void TestExchangeWindow::initTestCase()
{
    playbacktest::initTestProgram();
    QVERIFY(files_.isValid());
}

// Runs after each data row, and also after a test that failed or was skipped before it had created
// a window.
void TestExchangeWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

// Needs a window from fixture_.create(). Null when the dialog or the preview does not appear in
// time, so callers check the result before using it.
ImportPreview *TestExchangeWindow::importFile(const QString &pPath)
{
    trayEntry(fixture_.window(), "Import stations…")->trigger();
    if (!chooseFile(fixture_.window(), "importStationsDialog", pPath))
        return nullptr;
    ImportPreview *preview = nullptr;
    // The lambda assigns and tests at once. The result of the wait can be ignored, because preview
    // stays null on a timeout.
    pumpUntil([&] { return (preview = shownPreview(fixture_.window())); }, 2000);
    return preview;
}

void TestExchangeWindow::exportedFolderPlaysInMpv()
{
    // Only this test needs the server and mpv, so the check stands here and the other tests run
    // without them.
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + QStringList{"mpv"});
    QString error;
    QVERIFY2(icecast_.start({{"/tone.mp3", "mp3", 440}}, &error), qPrintable(error));
    const QByteArray url = icecast_.url("/tone.mp3").toUtf8();
    // The second station lies outside the folder, so a count of one shows that only the folder was
    // exported.
    QVERIFY(fixture_.create("Local\n Tone\t\t" + url + "\t\nElsewhere\t\thttp://127.0.0.1:9/\t\n"));
    auto *tree = fixture_.window()->findChild<QTreeView *>("radioTree");
    QAction *entry = contextEntry(tree, fixture_.viewIndex("Local"), "Export stations…");
    QVERIFY(entry);
    entry->trigger();
    const QString path = files_.filePath("local.m3u");
    QVERIFY(chooseFile(fixture_.window(), "exportStationsDialog", path));
    // The space after the number keeps counts such as 10 from matching.
    QVERIFY(
        pumpUntil([&] { return noticeText(fixture_.window()).startsWith("Exported 1 "); }, 2000));
    // The bytes are compared exactly: a header, one entry without a known length (-1) and its
    // address. The folder's own name is not written.
    QCOMPARE(readAll(path), "#EXTM3U\n#EXTINF:-1,Tone\n" + url + "\n");

    // A real player reads it and plays its entry.
    QProcess mpv;
    // Both output channels end up in one buffer, so the checks below need not know which one mpv
    // writes to.
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    // A live stream has no end of its own, so --length=2 makes mpv finish after two seconds.
    // --no-config keeps the user's settings out, and --ao=null needs no sound device.
    mpv.start("mpv",
              {"--no-config", "--no-video", "--ao=null", "--length=2", "--playlist=" + path});
    QVERIFY(mpv.waitForFinished(30000));
    const QByteArray said = mpv.readAll();
    // It opened the entry's stream and decoded its audio to the end of --length.
    QVERIFY2(mpv.exitCode() == 0 && said.contains("Audio --aid=1 (mp3") &&
                 said.contains("(End of file)"),
             said.constData());
    icecast_.stop();
}

void TestExchangeWindow::roundTrip_data()
{
    // Only the file name differs between the exports, so its ending is what asks for the format.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("m3u") << "all.m3u" << kList;
    QTest::newRow("pls") << "all.pls" << kListFlat;
    QTest::newRow("xspf") << "all.xspf" << kList;
}

void TestExchangeWindow::roundTrip()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, expected);
    QVERIFY(fixture_.create(kList));
    trayEntry(fixture_.window(), "Export stations…")->trigger();
    const QString path = files_.filePath(file);
    QVERIFY(chooseFile(fixture_.window(), "exportStationsDialog", path));
    QVERIFY(pumpUntil([&] { return QFile::exists(path); }, 2000));
    // The second window starts from an empty list, so whatever it holds afterwards came from the
    // file.
    fixture_.destroy();

    QVERIFY(fixture_.create(QByteArray()));
    ImportPreview *preview = importFile(path);
    QVERIFY(preview);
    const QString summary = preview->findChild<QLabel *>("lSummary")->text();
    // Folders are not counted: the four are Classic, Thunder, Smooth and Loose. The numbers are
    // the same for PLS, which loses only the folders.
    QVERIFY2(summary.contains("New stations: 4") && summary.contains("Already in the list: 0"),
             qPrintable(summary));
    QTest::mouseClick(preview->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
    QVERIFY(pumpUntil([&] { return noticeText(fixture_.window()) == "Added 4 stations"; }, 2000));
    // Read after the notice, which tells that the stations were added. The saved list must match
    // byte for byte, second address and accented letter included.
    QCOMPARE(readAll(fixture_.appPath() + "radiolist.txt"), expected);

    // Again: nothing new, and nothing doubled.
    preview = importFile(path);
    QVERIFY(preview);
    QVERIFY2(preview->findChild<QLabel *>("lSummary")->text().contains("Already in the list: 4"),
             qPrintable(preview->findChild<QLabel *>("lSummary")->text()));
    // With nothing new to add there is nothing to confirm, so the preview is left through Cancel.
    QVERIFY(!preview->findChild<QPushButton *>("pbOk")->isEnabled());
    QTest::mouseClick(preview->findChild<QPushButton *>("pbCancel"), Qt::LeftButton);
    QCOMPARE(readAll(fixture_.appPath() + "radiolist.txt"), expected);
}

void TestExchangeWindow::droppedXspfIsImported()
{
    const QString path = files_.filePath("dropped.xspf");
    QFile xspf(path);
    QVERIFY(xspf.open(QIODevice::WriteOnly));
    xspf.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
               "<track><title>From elsewhere</title>"
               "<location>http://else.example/stream</location></track>"
               "</trackList></playlist>\n");
    xspf.close();
    QVERIFY(fixture_.create("Mine\n Old\t\thttp://old.example/\t\n"));
    auto *tree = fixture_.window()->findChild<QTreeView *>("radioTree");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // The drop position picks the folder, so it must lie on the row of "Mine", in viewport
    // coordinates.
    const QPoint at = tree->visualRect(fixture_.viewIndex("Mine")).center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    // Enter, move and drop follow each other as in a real drag. They are sent directly and handled
    // before sendEvent() returns, so the data and the events can live on the stack.
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &drop);

    ImportPreview *preview = nullptr;
    QVERIFY(pumpUntil([&] { return (preview = shownPreview(fixture_.window())); }, 2000));
    // Into the folder it was dropped on.
    QCOMPARE(preview->findChild<QComboBox *>("cbFolder")->currentText(), QString("Mine"));
    QTest::mouseClick(preview->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
    QVERIFY(pumpUntil([&] { return noticeText(fixture_.window()) == "Added 1 stations"; }, 2000));
    // The new station follows "Old" with the same single space of indent, so it is inside "Mine"
    // and not at the top level.
    QCOMPARE(readAll(fixture_.appPath() + "radiolist.txt"),
             QByteArray("Mine\n Old\t\thttp://old.example/\t\n"
                        " From elsewhere\t\thttp://else.example/stream\t\n"));
}

void TestExchangeWindow::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<qint64>("size");    // a sparse file of this size instead
    QTest::addColumn<QString>("notice"); // refused with it; empty: previewed
    QTest::addColumn<QString>("summary");
    // 104,857,600 bytes, 25 times the limit, made by resizing an empty file so that no such buffer
    // is built here.
    QTest::newRow("100 MB") << QByteArray() << qint64(100) * 1024 * 1024
                            << "Not imported: hostile.m3u (The file is larger than 4 MB)"
                            << "";
    // &lol2; would grow to just eight times "lol", 24 characters: the declaration itself is
    // refused, not the size. The file is named .m3u, so the notice also shows that its XML content
    // was recognised in spite of the name.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                      "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
                      "<playlist><trackList><track><title>&lol2;</title>"
                      "<location>http://x.example/</location></track></trackList></playlist>")
        << qint64(0) << "Not imported: hostile.m3u (The file declares entities, which are not read)"
        << "";
    // Of three entries, the file: and javascript: addresses are left out. The third is kept
    // although its title has bytes that are not valid UTF-8.
    QTest::newRow("other schemes")
        << QByteArray("#EXTM3U\n#EXTINF:-1,Passwords\nfile:///etc/passwd\n"
                      "#EXTINF:-1,Script\njavascript:alert(1)\n"
                      "#EXTINF:-1,Good \xff\xfe bytes\nhttp://good.example/\n")
        << qint64(0) << ""
        << "New stations: 1\nAlready in the list: 0\nLeft out: 2";
    // The entries come to about 23.9 million bytes, so reserving 30 million avoids repeated
    // reallocation while they are appended.
    QByteArray million = "#EXTM3U\n";
    million.reserve(30 * 1000 * 1000);
    for (int i = 0; i < 1000000; ++i)
        million += "http://s" + QByteArray::number(i) + ".example/\n";
    // Over the size limit: refused before it is read.
    QTest::newRow("1,000,000 entries")
        << million << qint64(0) << "Not imported: hostile.m3u (The file is larger than 4 MB)"
        << "";
    // About 470,000 bytes, well below the size limit, so this list is read and meets the limit on
    // entries instead: 12,000 less 10,000 leaves 2,000 out.
    QByteArray many = "#EXTM3U\n";
    for (int i = 0; i < 12000; ++i)
        many += "#EXTINF:-1,S" + QByteArray::number(i) + "\nhttp://s" + QByteArray::number(i) +
                ".example/\n";
    // The expected text breaks off in mid-sentence because the summary is only searched for it.
    QTest::newRow("12,000 entries") << many << qint64(0) << ""
                                    << "New stations: 10000\nAlready in the list: 0\nLeft out: "
                                       "2000 (addresses that cannot be played, or beyond 10000";
}

void TestExchangeWindow::hostileFiles()
{
    QFETCH(QByteArray, contents);
    QFETCH(qint64, size);
    QFETCH(QString, notice);
    QFETCH(QString, summary);
    const QString path = files_.filePath("hostile.m3u");
    QFile file(path);
    // The rows share one file name, which the notices quote, so what the previous row wrote has to
    // be cut off first.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
    // Only for rows that give a size: resizing to 0 would throw away the contents just written.
    if (size > 0)
        QVERIFY(file.resize(size));
    file.close();
    const QByteArray list = "Mine\n Old\t\thttp://old.example/\t\n";
    QVERIFY(fixture_.create(list));
    // importFile() is not used here, since it waits for a preview and a refused file must not open
    // one.
    trayEntry(fixture_.window(), "Import stations…")->trigger();
    QVERIFY(chooseFile(fixture_.window(), "importStationsDialog", path));
    if (!notice.isEmpty()) {
        QVERIFY2(pumpUntil([&] { return noticeText(fixture_.window()) == notice; }, 5000),
                 qPrintable(noticeText(fixture_.window())));
        QVERIFY(!shownPreview(fixture_.window()));
    } else {
        ImportPreview *preview = nullptr;
        QVERIFY(pumpUntil([&] { return (preview = shownPreview(fixture_.window())); }, 5000));
        const QString shown = preview->findChild<QLabel *>("lSummary")->text();
        QVERIFY2(shown.contains(summary), qPrintable(shown));
        QTest::mouseClick(preview->findChild<QPushButton *>("pbCancel"), Qt::LeftButton);
    }
    // Holds for both outcomes: a refused file adds nothing, and neither does a preview that was
    // cancelled.
    QCOMPARE(readAll(fixture_.appPath() + "radiolist.txt"), list);
}

QTEST_MAIN(TestExchangeWindow)
#include "tst_exchangewindow.moc"

#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "app/apppath.h"
#include "app/identity.h"
#include "history/showhistory.h"
#include "tests/ui/testwindow.h"
#include "ui/mainwindow.h"

namespace {

// Holds the messages since the last init. One test checks them, and cleanup prints from them.
QStringList traces;
void collectTrace(QtMsgType, const QMessageLogContext &, const QString &pMessage)
{
    traces << pMessage;
}

// History lines as the log writes them, numbered so that every line differs;
// pLineLength pads the text.
QByteArray historyText(int pBytes, int pLineLength = 40)
{
    QByteArray text;
    for (int n = 0; text.size() < pBytes; ++n) {
        QByteArray line = "03.07.14 09:05          Line " + QByteArray::number(n) + ' ';
        text += line.leftJustified(pLineLength - 1, 'z') + '\n';
    }
    return text.left(pBytes);
}

bool writeFile(const QString &pPath, const QByteArray &pBytes)
{
    QFile file(pPath);
    // A short write counts as failure too.
    return file.open(QIODevice::WriteOnly) && file.write(pBytes) == pBytes.size();
}

QByteArray readFile(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QTextEdit *textEdit(QWidget *pViewer)
{
    return pViewer->findChild<QTextEdit *>(QStringLiteral("teHistory"));
}

// The ways a user gets to the top of the text.
void scrollToTop(QTextEdit *pEdit, const QString &pHow)
{
    if (pHow == QLatin1String("keys")) {
        pEdit->setFocus();
        QTest::keyClick(pEdit, Qt::Key_Home, Qt::ControlModifier);
    } else if (pHow == QLatin1String("bar")) {
        // triggerAction acts as a user's move of the bar and emits actionTriggered, which setValue
        // would not do.
        pEdit->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else {
        QWidget *viewport = pEdit->viewport();
        const QPoint at(10, 10);
        // An angle delta of 120 is one notch of a common wheel, and positive means up. The event
        // goes to the viewport because that is where a scroll area gets its wheel events.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
}

} // namespace

class TestShowHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadsOlderBlocksAtTheTop_data();
    void loadsOlderBlocksAtTheTop();
    void missingFileStillShowsLiveEntries();
    void dragsByItsBackground();
    void windowKeepsOneViewerWithLiveEntriesAndSize();

private:
    std::unique_ptr<QTemporaryDir> dir;
};

void TestShowHistory::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    // Closing a test's last window would otherwise ask the application to quit while later tests
    // still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestShowHistory::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // The slash at the end is needed: file names are appended to AppPath as they are.
    AppPath = dir->path() + '/';
    // A viewer size stored by an earlier test would break the check of the default size.
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
    traces.clear();
    qInstallMessageHandler(collectTrace);
}

void TestShowHistory::cleanup()
{
    qInstallMessageHandler(nullptr);
    if (QTest::currentTestFailed()) {
        // Prints at most the last 50 messages; qMax keeps the start at 0 when there are fewer.
        for (const QString &line : traces.mid(qMax(0, traces.size() - 50)))
            fprintf(stderr, "  trace: %s\n", qPrintable(line));
    }
}

void TestShowHistory::loadsOlderBlocksAtTheTop_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("how");
    // Bytes of the file's end shown after opening, then after each scroll to the top.
    QTest::addColumn<QList<int>>("shown");

    // The file is smaller than one block of 10240 bytes, so scrolling to the top must leave the
    // text as it is.
    QTest::addRow("4000 bytes shown whole") << historyText(4000) << "bar" << QList<int>{4000, 4000};
    // 41-byte lines: both block borders fall inside a line.
    QTest::addRow("25000 bytes in three blocks, lines across the borders")
        << historyText(25000, 41) << "keys" << QList<int>{10240, 20480, 25000, 25000};
    QByteArray euro = historyText(15000);
    // The character takes bytes 4759 to 4761, and the newest block starts at byte 4760. The viewer
    // must hold back the two bytes it has of the character, which leaves 10238, and show it whole
    // once the older block is there.
    euro.replace(15000 - 10240 - 1, 3, "\xE2\x82\xAC"); // two of its bytes in the newest block
    QTest::addRow("character across a border") << euro << "keys" << QList<int>{10238, 15000};
    // Three long lines are all of the newest block: it fits the view, which cannot
    // scroll, so a wheel turn up asks for more.
    QTest::addRow("newest block fits the view")
        << historyText(12000, 3414) << "wheel" << QList<int>{10240, 12000};
}

void TestShowHistory::loadsOlderBlocksAtTheTop()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, how);
    QFETCH(QList<int>, shown);
    const QString path = AppPath + "history.txt";
    QVERIFY(writeFile(path, content));

    ShowHistory viewer(path);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QTextEdit *edit = textEdit(&viewer);
    QScrollBar *bar = edit->verticalScrollBar();
    // The expected text is the last bytes of the file. For 25000 bytes that is 10240, then 20480,
    // then all 25000, and a further scroll finds nothing older.
    QCOMPARE(edit->toPlainText(), QString::fromUtf8(content.right(shown.first())));
    QCOMPARE(bar->value(), bar->maximum()); // the newest entries are in view
    const int firstLineTop = int(edit->document()->documentMargin()); // at scroll value 0

    // Entry 0 was the state after opening, so the scrolls start with entry 1.
    for (int step = 1; step < shown.size(); ++step) {
        const QString before = edit->toPlainText();
        scrollToTop(edit, how);
        const QString after = edit->toPlainText();
        QCOMPARE(after, QString::fromUtf8(content.right(shown.at(step))));
        // No older text came in, so there is no junction to check.
        if (after == before)
            continue;
        // The view returns to the line the user was reading: the junction with the
        // text shown before is the top line, and the text cursor waits there.
        const int junction = after.size() - before.size();
        // The junction counts characters, not bytes. In the row with the split character the text
        // grows from 10238 to 14998 characters, so the cursor must be at 4760, right behind that
        // character.
        QCOMPARE(edit->textCursor().position(), junction);
        // cursorRect is relative to the viewport, so a top between 0 and the document margin means
        // that the line is the first one in view.
        const int top = edit->cursorRect().top();
        QVERIFY2(top >= 0 && top <= firstLineTop, QByteArray::number(top));
    }
    QVERIFY(!edit->toPlainText().contains(QChar::ReplacementCharacter));
}

void TestShowHistory::missingFileStillShowsLiveEntries()
{
    ShowHistory viewer(AppPath + "history.txt");
    // contains on a string list compares whole messages, so the wording must match exactly.
    QVERIFY(traces.contains("Error positioning history file its end"));
    QVERIFY(textEdit(&viewer)->toPlainText().isEmpty());
    // Entries come without a line feed at their end, and the viewer adds one to each. The one in
    // front of the station entry shows as an empty first line.
    viewer.OnHistoryChanged("\n03.07.14 09:05     Radio One");
    viewer.OnHistoryChanged("03.07.14 09:06          Artist - Song");
    QCOMPARE(textEdit(&viewer)->toPlainText(),
             QString("\n03.07.14 09:05     Radio One\n03.07.14 09:06          Artist - Song\n"));
}

void TestShowHistory::dragsByItsBackground()
{
    ShowHistory viewer(AppPath + "history.txt");
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.move(200, 150);
    // The window system may move the window late, and the drag below counts from this position.
    QTRY_COMPARE(viewer.pos(), QPoint(200, 150));
    // The margin around the text is the dialog's own background.
    const QPoint local(2, 2);
    const QPoint global = viewer.mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&viewer, &press);
    // Local and global position shift by the same (40, 30), so the dialog must go from (200, 150)
    // to (240, 180). The left button is given as held, since a move without it is no drag.
    QMouseEvent move(QEvent::MouseMove, local + QPoint(40, 30), global + QPoint(40, 30),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&viewer, &move);
    QTRY_COMPARE(viewer.pos(), QPoint(240, 180));
}

// Through the main window: Ctrl+H and the button show one viewer that follows the
// history while shown and hidden, and its size outlives a restart.
void TestShowHistory::windowKeepsOneViewerWithLiveEntriesAndSize()
{
    const QString path = AppPath + "history.txt";
    QVERIFY(writeFile(path, historyText(4000)));
    QVERIFY(writeFile(AppPath + "wavoria.cfg", "servicehost=\n"));
    QSize resized;
    {
        TestWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        QTest::keyClick(&window, Qt::Key_H, Qt::ControlModifier);
        QPointer<ShowHistory> viewer = window.findChild<ShowHistory *>();
        QVERIFY(viewer);
        QTRY_VERIFY(viewer->isVisible());
        QCOMPARE(viewer->size(), QSize(397, 328));

        window.AddToHistory("Radio One", true);
        QString text = textEdit(viewer)->toPlainText();
        QCOMPARE(text, QString::fromUtf8(readFile(path)));
        QVERIFY(text.contains(QRegularExpression("zzz\n\n\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d"
                                                 "     Radio One\n$")));

        resized = QSize(520, 410);
        viewer->resize(resized);
        QTest::keyClick(textEdit(viewer), Qt::Key_Escape);
        QTRY_VERIFY(!viewer->isVisible());
        window.AddToHistory("     Artist - Song", false);

        QTest::mouseClick(window.findChild<QPushButton *>("bnShowHistory"), Qt::LeftButton);
        QTRY_VERIFY(viewer && viewer->isVisible());
        QCOMPARE(window.findChildren<ShowHistory *>().size(), 1);
        QCOMPARE(textEdit(viewer)->toPlainText(), QString::fromUtf8(readFile(path)));
        QVERIFY(textEdit(viewer)->toPlainText().endsWith("          Artist - Song\n"));
        QCOMPARE(viewer->size(), resized);
        viewer->reject();
    }
    TestWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.showHistory();
    QCOMPARE(window.findChild<ShowHistory *>()->size(), resized);
}

QTEST_MAIN(TestShowHistory)
#include "tst_showhistory.moc"

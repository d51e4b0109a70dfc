// Moving stations and folders through the real tree view: Ctrl+X / Ctrl+V and
// mouse drags, with the list file read back after each move.
#include <QAbstractItemModelTester>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "tests/stations/stationtreefixture.h"
#include "tests/support/pump.h"

namespace {

// The tree a list file holds, one entry per row: its title path, and for a station
// its stream ("Jazz/Sub/Deep=http://b"). Sorted, so the order of the lines is free.
QStringList outline(const QByteArray &pList)
{
    QStringList entries;
    // Titles from the top level down to the current line. With "Jazz", " Sub" and "  Deep" read in
    // turn, the third line has depth 2, keeps Jazz and Sub, and becomes "Jazz/Sub/Deep".
    QStringList path;
    for (const QString &line : QString::fromUtf8(pList).split('\n', Qt::SkipEmptyParts)) {
        int depth = 0;
        while (depth < line.size() && line.at(depth) == QLatin1Char(' '))
            ++depth;
        const QStringList fields = line.mid(depth).split(QLatin1Char('\t'));
        // One blank stands for one level, so cutting to depth entries drops the previous sibling
        // and whatever lay below it.
        path = path.mid(0, depth);
        path << fields.at(0);
        // The fields are title, playlist and stream. A folder line has no TABs, so it falls short
        // of three fields and gets no "=" part.
        entries << path.join(QLatin1Char('/')) +
                       (fields.size() > 2 ? QLatin1Char('=') + fields.at(2) : QString());
    }
    entries.sort();
    return entries;
}

// pOutline after moving each "from>to" row path, with what lies below it.
QStringList afterMoves(QStringList pOutline, const QStringList &pMoves)
{
    // Moves apply in order, each to the result of the one before, so a later "from" must name the
    // path as it stands by then.
    for (const QString &move : pMoves) {
        const QString from = move.section(QLatin1Char('>'), 0, 0);
        const QString to = move.section(QLatin1Char('>'), 1);
        for (QString &entry : pOutline) {
            if (entry == from || entry.startsWith(from + QLatin1Char('/')) ||
                entry.startsWith(from + QLatin1Char('=')))
                entry = to + entry.mid(from.size());
        }
    }
    // New prefixes change the order, and outline() returns sorted lists, so the two compare equal
    // only after sorting again.
    pOutline.sort();
    return pOutline;
}

} // namespace

// The tests act on the view with mouse and keys, then judge the result by the saved file: either
// its outline against afterMoves(original, ...), or its bytes when nothing may change.
class TestStationMoves : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cutAndPaste_data();
    void cutAndPaste();
    void escapeOrNewCutForgetsTheCut();
    void folderNeverIntoItsOwnSubtree_data();
    void folderNeverIntoItsOwnSubtree();
    void drag_data();
    void drag();

private:
    void clickRow(const QString &pPath, Qt::KeyboardModifiers pModifiers = Qt::NoModifier);
    void key(Qt::Key pKey, Qt::KeyboardModifiers pModifiers = Qt::ControlModifier);
    QPoint globalPos(const QString &pPath) const;
    bool levelsSorted(const QModelIndex &pParent = QModelIndex()) const;
    QString notice() const;

    std::unique_ptr<StationTreeFixture> tree;
    // Watches tree->model, so it has to be destroyed before the tree.
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    // Outline of the list before any move, the base from which the expected results are worked
    // out.
    QStringList original;
};

void TestStationMoves::init()
{
    tree = std::make_unique<StationTreeFixture>("moves_tree.txt");
    original = outline(tree->savedList());
    // Checks that each move announces the rows it moves as they really move.
    modelTester = std::make_unique<QAbstractItemModelTester>(
        tree->model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    tree->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree->window));
}

void TestStationMoves::cleanup()
{
    modelTester.reset();
    tree.reset();
}

// Scrolls first, since a row outside the viewport has no point there to click. A failed check
// returns from this helper only; the calling test carries on with the failure recorded.
void TestStationMoves::clickRow(const QString &pPath, Qt::KeyboardModifiers pModifiers)
{
    const QModelIndex index = tree->indexOf(pPath);
    QVERIFY2(index.isValid(), qPrintable(pPath));
    tree->view->scrollTo(index);
    QTest::mouseClick(tree->view->viewport(), Qt::LeftButton, pModifiers,
                      tree->view->visualRect(index).center());
}

// Ctrl is the default modifier because cut and paste are the usual calls; Escape has to pass
// NoModifier.
void TestStationMoves::key(Qt::Key pKey, Qt::KeyboardModifiers pModifiers)
{
    QTest::keyClick(tree->view, pKey, pModifiers);
}

QPoint TestStationMoves::globalPos(const QString &pPath) const
{
    // Five pixels above the lower edge hits empty space only while the rows do not fill the
    // viewport.
    if (pPath.isEmpty()) // the empty space below the rows
        return tree->view->viewport()->mapToGlobal(
            QPoint(20, tree->view->viewport()->height() - 5));
    const QModelIndex index = tree->indexOf(pPath);
    return tree->view->viewport()->mapToGlobal(tree->view->visualRect(index).center());
}

// Walks the proxy, not the view, so collapsed rows are checked too but rows hidden by the filter
// are not. A level without rows counts as sorted.
bool TestStationMoves::levelsSorted(const QModelIndex &pParent) const
{
    QStringList titles;
    for (int row = 0; row < tree->proxy.rowCount(pParent); ++row) {
        const QModelIndex child = tree->proxy.index(row, 0, pParent);
        titles << child.data().toString();
        if (!levelsSorted(child))
            return false;
    }
    QStringList sorted = titles;
    sorted.sort();
    return titles == sorted;
}

// Text of the first visible label inside the view, or an empty string when none is showing.
QString TestStationMoves::notice() const
{
    for (const QLabel *label : tree->view->findChildren<QLabel *>()) {
        if (label->isVisible())
            return label->text();
    }
    return QString();
}

void TestStationMoves::cutAndPaste_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("cut"); // clicked, the later ones with Ctrl
    QTest::addColumn<QString>("target");  // current row at Ctrl+V
    QTest::addColumn<QStringList>("moves");
    QTest::addRow("station into a folder")
        << "" << QStringList{"Solo"} << "Jazz/Sub" << QStringList{"Solo>Jazz/Sub/Solo"};
    // A station cannot hold rows, so the paste lands in the folder around the target: Rock, not
    // Rock/Loud.
    QTest::addRow("station onto a station: into its folder")
        << "" << QStringList{"Solo"} << "Rock/Loud" << QStringList{"Solo>Rock/Solo"};
    QTest::addRow("folder with its subtree")
        << "" << QStringList{"Jazz/Sub"} << "Rock" << QStringList{"Jazz/Sub>Rock/Sub"};
    QTest::addRow("station out of a folder into an empty one")
        << "" << QStringList{"Jazz/Sub/Deep"} << "Empty" << QStringList{"Jazz/Sub/Deep>Empty/Deep"};
    QTest::addRow("several rows from different levels")
        << "" << QStringList{"Solo", "Jazz/Smooth", "Rock"} << "Empty"
        << QStringList{"Solo>Empty/Solo", "Jazz/Smooth>Empty/Smooth", "Rock>Empty/Rock"};
    // Just one move is expected although two rows are cut. Moving Deep separately as well would
    // leave it at Empty/Deep instead of Empty/Sub/Deep.
    QTest::addRow("folder and a station inside it: the folder carries it")
        << "" << QStringList{"Jazz/Sub", "Jazz/Sub/Deep"} << "Empty"
        << QStringList{"Jazz/Sub>Empty/Sub"};
    // The filter "l" shows Cool, Loud and Solo with their folders; Deep stays hidden.
    QTest::addRow("filtered: a folder takes its hidden rows")
        << "l" << QStringList{"Jazz/Sub"} << "Rock/Loud" << QStringList{"Jazz/Sub>Rock/Sub"};
    // Solo sits at the top level, so Cool ends up there too, while the hidden Deep must stay
    // behind in Jazz/Sub.
    QTest::addRow("filtered: a station beside hidden ones")
        << "l" << QStringList{"Jazz/Sub/Cool"} << "Solo" << QStringList{"Jazz/Sub/Cool>Cool"};
}

void TestStationMoves::cutAndPaste()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, cut);
    QFETCH(QString, target);
    QFETCH(QStringList, moves);
    tree->proxy.setFilterText(filter);
    // Rows in collapsed folders have no rectangle to click, and filtering can change what is
    // expanded, so this comes after the filter is set.
    tree->view->expandAll();

    // The plain first click starts a new selection; the Ctrl clicks add to it.
    for (int i = 0; i < cut.size(); ++i)
        clickRow(cut.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    key(Qt::Key_X);
    QCOMPARE(outline(tree->savedList()), original); // nothing moves before the paste
    // This click replaces the selection, so the paste can only work from the rows remembered at
    // Ctrl+X.
    clickRow(target);
    key(Qt::Key_V);

    const QStringList expected = afterMoves(original, moves);
    QCOMPARE(outline(tree->savedList()), expected);
    // With the filter gone, the sort check also covers the rows that were hidden during the move.
    tree->proxy.setFilterText(QString());
    tree->view->expandAll();
    QVERIFY(levelsSorted());
    // The tree read back from the file is the one the view showed.
    TreeModel reread;
    // A failed save would leave the previous file in place, and the outline would still match; the
    // spy catches that case.
    QSignalSpy failures(&reread, &TreeModel::saveFailed);
    reread.saveToDisk();
    QCOMPARE(outline(tree->savedList()), expected);
    QCOMPARE(failures.count(), 0);
    // A second paste has nothing left to move.
    const QByteArray saved = tree->savedList();
    // The first paste must use up the cut. Raw bytes are compared here, so even a change in line
    // order would show.
    clickRow(QStringLiteral("Jazz"));
    key(Qt::Key_V);
    QCOMPARE(tree->savedList(), saved);
}

void TestStationMoves::escapeOrNewCutForgetsTheCut()
{
    clickRow(QStringLiteral("Solo"));
    key(Qt::Key_X);
    // Escape drops the cut, so the paste into Jazz below finds nothing to move.
    key(Qt::Key_Escape, Qt::NoModifier);
    clickRow(QStringLiteral("Jazz"));
    key(Qt::Key_V);
    QCOMPARE(outline(tree->savedList()), original);

    clickRow(QStringLiteral("Solo"));
    key(Qt::Key_X);
    clickRow(QStringLiteral("Rock/Loud"));
    key(Qt::Key_X); // replaces the first cut
    clickRow(QStringLiteral("Jazz"));
    key(Qt::Key_V);
    // Solo has to stay at the top level: the second cut replaces the first and does not add to it.
    QCOMPARE(outline(tree->savedList()), afterMoves(original, {"Rock/Loud>Jazz/Loud"}));
}

void TestStationMoves::folderNeverIntoItsOwnSubtree_data()
{
    QTest::addColumn<QString>("cut");
    QTest::addColumn<QString>("target");
    QTest::addRow("into a folder below it") << "Jazz"
                                            << "Jazz/Sub";
    QTest::addRow("onto a station below it") << "Jazz"
                                             << "Jazz/Sub/Deep";
    QTest::addRow("into itself") << "Rock"
                                 << "Rock";
}

void TestStationMoves::folderNeverIntoItsOwnSubtree()
{
    QFETCH(QString, cut);
    QFETCH(QString, target);
    const QByteArray before = tree->savedList();
    clickRow(cut);
    key(Qt::Key_X);
    clickRow(target);
    key(Qt::Key_V);
    QCOMPARE(tree->savedList(), before);
    // The refusal has to be shown to the user as well; an unchanged file alone would not prove
    // that.
    QVERIFY2(notice().contains(QLatin1String("cannot go into itself")), qPrintable(notice()));
    // Checks the model in memory besides the file: Jazz, Rock, Empty and Solo are still the
    // top-level rows.
    QCOMPARE(tree->model->rowCount(), 4);
}

void TestStationMoves::drag_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target"); // empty: the space below the rows
    QTest::addColumn<QStringList>("moves");
    QTest::addRow("station onto a folder") << ""
                                           << "Solo"
                                           << "Jazz/Sub" << QStringList{"Solo>Jazz/Sub/Solo"};
    QTest::addRow("station onto a station: into its folder")
        << ""
        << "Jazz/Sub/Deep"
        << "Rock/Loud" << QStringList{"Jazz/Sub/Deep>Rock/Deep"};
    QTest::addRow("folder onto empty space: to the top level") << ""
                                                               << "Jazz/Sub"
                                                               << "" << QStringList{"Jazz/Sub>Sub"};
    // An empty list of moves tells drag() to expect an unchanged file.
    QTest::addRow("folder into its own subtree: nothing moves") << ""
                                                                << "Jazz"
                                                                << "Jazz/Sub" << QStringList();
    QTest::addRow("filtered: a folder takes its hidden rows")
        << "l"
        << "Jazz/Sub"
        << "Rock" << QStringList{"Jazz/Sub>Rock/Sub"};
}

// A real drag: xdotool presses the button on a row, moves the pointer in steps and
// releases it over the target, through the X server as a user's mouse would.
void TestStationMoves::drag()
{
    QFETCH(QString, filter);
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(QStringList, moves);
    tree->window.resize(300, 400);
    tree->proxy.setFilterText(filter);
    tree->view->expandAll();
    // Screen positions are taken only after resizing, filtering and expanding, as each of these
    // can shift the rows.
    const QPoint from = globalPos(dragged);
    const QPoint to = globalPos(target);
    const QByteArray before = tree->savedList();

    // Builds the xdotool arguments for one pointer move and a pause of 0.1 s, which gives the view
    // time to handle it before the next.
    const auto at = [](const QPoint &pPos) {
        return QStringList{"mousemove", QString::number(pPos.x()), QString::number(pPos.y()),
                           "sleep", "0.1"};
    };
    QStringList script = at(from) + QStringList{"mousedown", "1", "sleep", "0.2"};
    // Eight steps from start to target. For a drag from (50, 20) to (50, 100), step 1 goes to (50,
    // 33), which is 10 pixels along plus the offset of 3; step 8 has no offset and lands exactly
    // on the target.
    for (int step = 1; step <= 8; ++step)
        script += at(from + (to - from) * step / 8 + QPoint(0, step < 8 ? 3 : 0));
    script += at(to) + QStringList{"sleep", "0.2", "mouseup", "1"};
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), script);
    // The view under test handles the drag in this same process, so events must keep running while
    // xdotool works; a blocking wait would stall the drag.
    QVERIFY(testsupport::pumpUntil([&xdotool] { return xdotool.state() == QProcess::NotRunning; },
                                   20000));
    QCOMPARE(xdotool.exitCode(), 0);

    if (moves.isEmpty()) {
        // No change can be waited for when nothing should move, so a fixed pause gives an unwanted
        // move time to reach the file.
        QTest::qWait(300);
        QCOMPARE(tree->savedList(), before);
        return;
    }
    // The drop may be handled after xdotool has ended, so wait for the file to change before
    // comparing outlines.
    QVERIFY(testsupport::pumpUntil([&] { return tree->savedList() != before; }));
    QCOMPARE(outline(tree->savedList()), afterMoves(original, moves));
    QVERIFY(levelsSorted());
}

QTEST_MAIN(TestStationMoves)
#include "tst_stationmoves.moc"

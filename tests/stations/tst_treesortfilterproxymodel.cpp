/*
 * Checks the filter over the station tree: which rows a typed text leaves visible, in what order,
 * and how the search field reports a text that cannot be used as an expression. init() loads a
 * fresh copy of a small list into a TreeModel and puts the sorting proxy on top. Tests set the
 * filter on the proxy, edit through the source model and compare the proxy's rows as indented
 * text. Source indexes follow the file (Jazz, Rock, News) while the proxy sorts by title, so row
 * numbers of the two must not be mixed.
 */
#include <memory>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "stations/stationfilterfield.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "tests/support/testpaths.h"

namespace {

// The visible tree as indented titles, one per line, in the proxy's order.
QString visibleTree(const QAbstractItemModel &pModel, const QModelIndex &pParent = {},
                    const QString &pIndent = {})
{
    // When nothing is visible the result stays empty, which is what the tables give as "" for a
    // filter without matches.
    QString out;
    for (int row = 0; row < pModel.rowCount(pParent); ++row) {
        const QModelIndex index = pModel.index(row, 0, pParent);
        out += pIndent + index.data().toString() + '\n';
        out += visibleTree(pModel, index, pIndent + ' ');
    }
    return out;
}

QByteArray readAll(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTreeSortFilterProxyModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void patterns_data();
    void patterns();
    void clearingShowsWholeSortedTreeAndFileIsUntouched();
    void newRowTitledToMatchAppears();
    void folderHidesWhenItsLastMatchIsRenamed();
    void fallBackToPlainTextIsMarked_data();
    void fallBackToPlainTextIsMarked();
    void rowThatTurnsCostlyLaterFallsBackToo();

private:
    void setPattern(const QString &pText) { proxy->setFilterText(pText); }

    // Members are destroyed from the last to the first: the tester goes before the proxy it
    // watches, the proxy before its source model, and the folder last.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TreeModel> model;
    std::unique_ptr<TreeSortFilterProxyModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

void TestTreeSortFilterProxyModel::init()
{
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + '/';
    // A copy, because title changes save to the file. It has to be in place before the model is
    // built, which would otherwise install the default list.
    QVERIFY(
        QFile::copy(testsupport::sourcePath(QStringLiteral("tests/data/stations/filter_tree.txt")),
                    AppPath + "radiolist.txt"));
    model = std::make_unique<TreeModel>();
    proxy = std::make_unique<TreeSortFilterProxyModel>();
    proxy->setSourceModel(model.get());
    // A proxy keeps the source order until sort() is called, and the expected texts are all
    // sorted.
    proxy->sort(0, Qt::AscendingOrder);
    // Watches the proxy, not the source, so rows that appear or vanish with wrong signals fail the
    // test that caused them.
    tester = std::make_unique<QAbstractItemModelTester>(
        proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestTreeSortFilterProxyModel::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");

    // Jazz matches by its own title, but neither of its stations does, so it stands empty. Rock
    // and Sub do not match and are shown as the way to Jazz Rock Hits and Deep jazz.
    QTest::addRow("case ignored, folders lead to matches, matching folder shown empty")
        << "JaZz"
        << "Jazz\nRock\n Jazz Rock Hits\n Sub\n  Deep jazz\n";
    // The anchors demand the whole title, so Jazz Rock Hits inside the folder does not match.
    QTest::addRow("matching folder hides its non-matching children") << "^rock$"
                                                                     << "Rock\n";
    QTest::addRow("search anywhere, escaped parentheses") << "\\(world\\)"
                                                          << "News\n BBC (World)\n";
    QTest::addRow("alternation") << "metal|classic"
                                 << "Jazz\n Classic FM\nRock\n Metal Radio\n";
    // A space is a filter like any other text and is not trimmed: abc and Quiet, which have none,
    // disappear.
    QTest::addRow("single space") << " "
                                  << "Jazz\n Classic FM\n Smooth Radio\nNews\n BBC (World)\n"
                                     "Rock\n Jazz Rock Hits\n Metal Radio\n Sub\n  Deep jazz\n";
    // The open group makes this invalid as an expression. As plain text, case still ignored, it is
    // found in BBC (World).
    QTest::addRow("invalid expression matched as plain text") << "(w"
                                                              << "News\n BBC (World)\n";
    // Falls back to plain text as well, but no title holds a bracket.
    QTest::addRow("unclosed class as plain text") << "["
                                                  << "";
    QTest::addRow("non-ASCII letters, case ignored") << "\u00c4\u00df"
                                                     << "";
    QTest::addRow("no match anywhere") << "zzz"
                                       << "";
}

void TestTreeSortFilterProxyModel::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    setPattern(pattern);
    QCOMPARE(visibleTree(*proxy), shown);
}

void TestTreeSortFilterProxyModel::clearingShowsWholeSortedTreeAndFileIsUntouched()
{
    const QByteArray before = readAll(AppPath + "radiolist.txt");
    // Sorting respects case: BBC (World) comes before abc because capitals sort ahead of small
    // letters.
    const QString whole = "Jazz\n Classic FM\n Smooth Radio\nNews\n BBC (World)\n abc\n"
                          "Rock\n Jazz Rock Hits\n Metal Radio\n Sub\n  Deep jazz\n  Quiet\n";
    QCOMPARE(visibleTree(*proxy), whole);
    // Goes through an invalid text, one that hides rows and one that matches any title, so that
    // nothing left over from an earlier filter can keep a row hidden.
    setPattern("(");
    setPattern("jazz");
    setPattern(".");
    QCOMPARE(visibleTree(*proxy), whole);
    setPattern("");
    QCOMPARE(visibleTree(*proxy), whole);
    // Filtering changes what is shown and must not cause a save.
    QCOMPARE(readAll(AppPath + "radiolist.txt"), before);
}

void TestTreeSortFilterProxyModel::newRowTitledToMatchAppears()
{
    // How the editing commands add a row: an untitled row first, then its title.
    setPattern("jazz");
    // Row 2 of the source; in the proxy News sorts before Rock.
    const QModelIndex news = model->index(2, 0);
    QVERIFY(model->insertRows(0, 1, news));
    // The title makes the row match, and News, hidden until now, has to come back with it. Its
    // other stations stay hidden.
    QVERIFY(model->setData(model->index(0, 0, news), "Jazz News"));
    QCOMPARE(visibleTree(*proxy), QStringLiteral("Jazz\nNews\n Jazz News\nRock\n Jazz Rock Hits\n"
                                                 " Sub\n  Deep jazz\n"));
}

void TestTreeSortFilterProxyModel::folderHidesWhenItsLastMatchIsRenamed()
{
    setPattern("rock hits");
    QCOMPARE(visibleTree(*proxy), QStringLiteral("Rock\n Jazz Rock Hits\n"));
    // This is Jazz Rock Hits, the first row of Rock. Rock does not match "rock hits" by itself, so
    // it must go along with its last match.
    QVERIFY(model->setData(model->index(0, 0, model->index(1, 0)), "Blues"));
    QCOMPARE(visibleTree(*proxy), QString());
}

// The trees expected here are those left after the edits at the start of the test, not the tree in
// the file. Of the note just the beginning is compared.
void TestTreeSortFilterProxyModel::fallBackToPlainTextIsMarked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("shown");
    QTest::addRow("unbalanced parenthesis") << "Radio (1"
                                            << "Not a valid regular expression"
                                            << "Jazz\n Radio (1) x\n";
    // Backtracks without end against the long title; plain text finds the literal one.
    QTest::addRow("too much work") << "(a|aa)*c"
                                   << "Too much work"
                                   << "Rock\n A (a|aa)*c title\n";
    QTest::addRow("valid and cheap") << "radio \\(1\\)"
                                     << ""
                                     << "Jazz\n Radio (1) x\n";
}

// The field shows why the text is matched as plain text, and looks normal again once
// the text is a valid expression.
void TestTreeSortFilterProxyModel::fallBackToPlainTextIsMarked()
{
    QFETCH(QString, typed);
    QFETCH(QString, note);
    QFETCH(QString, shown);
    const QModelIndex jazz = model->index(0, 0);
    const QModelIndex rock = model->index(1, 0);
    QVERIFY(model->setData(model->index(0, 0, jazz), "Radio (1) x"));
    // Thirty letters a can be split into ones and twos in 1,346,269 ways, and the b after them
    // makes each attempt fail. The c at the end matters: a title without one could be rejected at
    // once.
    QVERIFY(
        model->setData(model->index(1, 0, jazz), QString(30, 'a') + "b" + QString(30, 'a') + "!c"));
    QVERIFY(model->setData(model->index(0, 0, rock), "A (a|aa)*c title"));
    // Leaves one station in Rock, and the next two lines empty News. The second call uses row 0
    // again because the rows move up.
    QVERIFY(model->removeRows(1, 2, rock));
    QVERIFY(model->removeRows(0, 1, model->index(2, 0)));
    QVERIFY(model->removeRows(0, 1, model->index(2, 0)));

    QLineEdit field;
    // Set before the filter field is attached, so the test can tell whether exactly this style
    // comes back after a note.
    field.setStyleSheet("QLineEdit { color: black; }");
    new StationFilterField(&field, proxy.get());
    connect(&field, &QLineEdit::textChanged, proxy.get(), &TreeSortFilterProxyModel::setFilterText);
    QSignalSpy notes(proxy.get(), &TreeSortFilterProxyModel::filterNoteChanged);
    // Typed key by key, so each beginning of the text is applied as a filter of its own. The valid
    // expression passes through "radio \", which ends in a lone backslash and is invalid.
    QTest::keyClicks(&field, typed);
    QCOMPARE(proxy->matcher().note().isEmpty(), note.isEmpty());
    QVERIFY2(note.isEmpty() || proxy->matcher().note().startsWith(note),
             qPrintable(proxy->matcher().note()));
    QCOMPARE(visibleTree(*proxy), shown);
    QCOMPARE(field.toolTip(), proxy->matcher().note());
    // The style differs from the field's own exactly while there is a note.
    QCOMPARE(field.styleSheet() == "QLineEdit { color: black; }", note.isEmpty());

    field.clear();
    QVERIFY(proxy->matcher().note().isEmpty());
    QVERIFY(field.toolTip().isEmpty());
    QCOMPARE(field.styleSheet(), QString("QLineEdit { color: black; }"));
    QVERIFY(!notes.isEmpty()); // also a valid text was invalid while it was typed
    // The last signal has to carry an empty note, or a listener would go on showing the old one.
    QCOMPARE(notes.last().at(0).toString(), QString());
}

void TestTreeSortFilterProxyModel::rowThatTurnsCostlyLaterFallsBackToo()
{
    setPattern("(a|aa)*c");
    QVERIFY(proxy->matcher().note().isEmpty());
    // The group may repeat zero times, so any title with a c in either case matches, among them
    // Rock itself. These titles are short, and no note appears.
    QCOMPARE(visibleTree(*proxy), QStringLiteral("Jazz\n Classic FM\nNews\n BBC (World)\n abc\n"
                                                 "Rock\n Jazz Rock Hits\n"));
    QSignalSpy notes(proxy.get(), &TreeSortFilterProxyModel::filterNoteChanged);
    // An edit, not a new filter text, brings in the costly title, so the fallback has to work
    // while rows are being checked again.
    QVERIFY(model->setData(model->index(0, 0, model->index(2, 0)),
                           QString(30, 'a') + "b" + QString(30, 'a') + "!c"));
    // The note arrives from the event loop after setData() has returned, so it has to be waited
    // for.
    QVERIFY(notes.wait());
    QVERIFY(notes.at(0).at(0).toString().startsWith("Too much work"));
    QCOMPARE(visibleTree(*proxy), QString()); // no title holds the text itself
}

// The tests use a QLineEdit, and widgets need the full application object this macro creates.
QTEST_MAIN(TestTreeSortFilterProxyModel)
#include "tst_treesortfilterproxymodel.moc"

#include <memory>

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"

namespace {

// The visible tree as indented titles, one per line, in the proxy's order.
QString visibleTree(const QAbstractItemModel &pModel, const QModelIndex &pParent = {},
                    const QString &pIndent = {})
{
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

private:
    void setPattern(const QString &pText)
    {
        proxy->setFilterRegExp(TreeSortFilterProxyModel::patternFromText(pText));
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TreeModel> model;
    std::unique_ptr<TreeSortFilterProxyModel> proxy;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

void TestTreeSortFilterProxyModel::init()
{
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + '/';
    QVERIFY(QFile::copy(WAVORIA_TEST_DATA "/stations/filter_tree.txt", AppPath + "radiolist.txt"));
    model = std::make_unique<TreeModel>();
    proxy = std::make_unique<TreeSortFilterProxyModel>();
    proxy->setSourceModel(model.get());
    proxy->sort(0, Qt::AscendingOrder);
    tester = std::make_unique<QAbstractItemModelTester>(
        proxy.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestTreeSortFilterProxyModel::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");

    QTest::addRow("case ignored, folders lead to matches, matching folder shown empty")
        << "JaZz"
        << "Jazz\nRock\n Jazz Rock Hits\n Sub\n  Deep jazz\n";
    QTest::addRow("matching folder hides its non-matching children") << "^rock$"
                                                                     << "Rock\n";
    QTest::addRow("search anywhere, escaped parentheses") << "\\(world\\)"
                                                          << "News\n BBC (World)\n";
    QTest::addRow("alternation") << "metal|classic"
                                 << "Jazz\n Classic FM\nRock\n Metal Radio\n";
    QTest::addRow("single space") << " "
                                  << "Jazz\n Classic FM\n Smooth Radio\nNews\n BBC (World)\n"
                                     "Rock\n Jazz Rock Hits\n Metal Radio\n Sub\n  Deep jazz\n";
    QTest::addRow("invalid expression matches nothing") << "("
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
    const QString whole = "Jazz\n Classic FM\n Smooth Radio\nNews\n BBC (World)\n abc\n"
                          "Rock\n Jazz Rock Hits\n Metal Radio\n Sub\n  Deep jazz\n  Quiet\n";
    QCOMPARE(visibleTree(*proxy), whole);
    setPattern("(");
    setPattern("jazz");
    setPattern(".");
    QCOMPARE(visibleTree(*proxy), whole);
    setPattern("");
    QCOMPARE(visibleTree(*proxy), whole);
    QCOMPARE(readAll(AppPath + "radiolist.txt"), before);
}

void TestTreeSortFilterProxyModel::newRowTitledToMatchAppears()
{
    // How the editing commands add a row: an untitled row first, then its title.
    setPattern("jazz");
    const QModelIndex news = model->index(2, 0);
    QVERIFY(model->insertRows(0, 1, news));
    QVERIFY(model->setData(model->index(0, 0, news), "Jazz News"));
    QCOMPARE(visibleTree(*proxy), QStringLiteral("Jazz\nNews\n Jazz News\nRock\n Jazz Rock Hits\n"
                                                 " Sub\n  Deep jazz\n"));
}

void TestTreeSortFilterProxyModel::folderHidesWhenItsLastMatchIsRenamed()
{
    setPattern("rock hits");
    QCOMPARE(visibleTree(*proxy), QStringLiteral("Rock\n Jazz Rock Hits\n"));
    QVERIFY(model->setData(model->index(0, 0, model->index(1, 0)), "Blues"));
    QCOMPARE(visibleTree(*proxy), QString());
}

QTEST_MAIN(TestTreeSortFilterProxyModel)
#include "tst_treesortfilterproxymodel.moc"

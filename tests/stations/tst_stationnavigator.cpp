// Next and previous station as the tree shows them: sorted, filtered, within
// one folder, subfolders passed over; and the row they start from.
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "stations/radiocl.h"
#include "stations/stationnavigator.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"

// Writes a small station list to a temporary folder, loads it into a tree model behind a sorting
// and filtering proxy, and asks a navigator which row comes next or which row to start from. Every
// test row gets a fresh list, model and proxy. Rows are looked up and compared by title, so the
// titles in the list must stay unique.
class TestStationNavigator : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void neighbours_data();
    void neighbours();
    void reference_data();
    void reference();

private:
    QModelIndex row(const QString &pTitle) const;
    QString title(const QModelIndex &pRow) const;

    // Members are destroyed in reverse order, so the proxy goes before its source model and the
    // folder goes last.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TreeModel> model;
    std::unique_ptr<TreeSortFilterProxyModel> view;
};

void TestStationNavigator::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // The path must be set and the list written before the model is constructed, because the model
    // reads the list from there. The slash is needed as file names are simply appended.
    AppPath = dir->path() + '/';
    QFile list(AppPath + "radiolist.txt");
    QVERIFY(list.open(QIODevice::WriteOnly));
    // Leading blanks give the depth: Inner has two, so it lies in Middle, which lies in Folder.
    // The stations are out of order on purpose; sorted, Folder shows Alpha, Beta, Gamma, Middle,
    // Zulu.
    list.write("Folder\n Beta\t\thttp://b\t\n Alpha\t\thttp://a\t\n Middle\n  Inner\t\thttp://i\t\n"
               " Zulu\t\thttp://z\t\n Gamma\t\thttp://g\t\nOther\n Next door\t\thttp://n\t\n");
    list.close();
    model = std::make_unique<TreeModel>();
    view = std::make_unique<TreeSortFilterProxyModel>();
    view->setSourceModel(model.get());
    view->sort(0, Qt::AscendingOrder);
}

void TestStationNavigator::cleanup()
{
    // The proxy still points at the model, so it is released first.
    view.reset();
    model.reset();
}

QModelIndex TestStationNavigator::row(const QString &pTitle) const
{
    // Searches at every depth for the exact title and stops at the first hit. A title that is
    // absent or filtered out gives an invalid index.
    return view->match(view->index(0, 0), Qt::DisplayRole, pTitle, 1, Qt::MatchRecursive).value(0);
}

QString TestStationNavigator::title(const QModelIndex &pRow) const
{
    // An invalid row becomes an empty string, which is how the data tables write "none".
    return pRow.isValid() ? pRow.data().toString() : QString();
}

void TestStationNavigator::neighbours_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected"); // empty: none

    QTest::addRow("next as sorted") << ""
                                    << "Alpha" << 1 << "Beta";
    QTest::addRow("previous as sorted") << ""
                                        << "Gamma" << -1 << "Beta";
    QTest::addRow("a subfolder is passed over") << ""
                                                << "Gamma" << 1 << "Zulu";
    QTest::addRow("none after the last") << ""
                                         << "Zulu" << 1 << "";
    QTest::addRow("none before the first") << ""
                                           << "Alpha" << -1 << "";
    // Folder holds stations further up, but the search ends at the edge of Other.
    QTest::addRow("not into the folder before") << ""
                                                << "Next door" << -1 << "";
    // Inner is alone in Middle, and the step does not climb out to Zulu.
    QTest::addRow("within a subfolder") << ""
                                        << "Inner" << 1 << "";
    QTest::addRow("hidden rows are passed over") << "^(alpha|zulu)$"
                                                 << "Alpha" << 1 << "Zulu";
    QTest::addRow("back over hidden rows") << "^(alpha|zulu)$"
                                           << "Zulu" << -1 << "Alpha";
    // Middle sorts between Gamma and Zulu, so a step of 1 from the folder itself lands on Zulu.
    QTest::addRow("from a folder") << ""
                                   << "Middle" << 1 << "Zulu";
}

void TestStationNavigator::neighbours()
{
    QFETCH(QString, filter);
    QFETCH(QString, from);
    QFETCH(int, step);
    QFETCH(QString, expected);
    // Set before the start row is looked up, so that the index belongs to the filtered view.
    view->setFilterText(filter);
    const StationNavigator navigator(model.get(), view.get());
    const QModelIndex start = row(from);
    QVERIFY2(start.isValid(), qPrintable(from));
    const QModelIndex to = navigator.neighbour(start, step);
    QCOMPARE(title(to), expected);
    // Catches a folder returned in place of a station, which the title alone would not show.
    QCOMPARE(to.isValid() && navigator.isStation(to), !expected.isEmpty());
}

void TestStationNavigator::reference_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("playing"); // empty: none played yet
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");

    QTest::addRow("the station that plays") << ""
                                            << "Gamma"
                                            << "Alpha"
                                            << "Gamma";
    QTest::addRow("none plays: the current row") << ""
                                                 << ""
                                                 << "Alpha"
                                                 << "Alpha";
    // Gamma is hidden by the filter, so the current row, Beta, is the start.
    QTest::addRow("the one that plays is filtered out") << "^(alpha|beta)$"
                                                        << "Gamma"
                                                        << "Beta"
                                                        << "Beta";
}

void TestStationNavigator::reference()
{
    QFETCH(QString, filter);
    QFETCH(QString, playing);
    QFETCH(QString, current);
    QFETCH(QString, expected);
    // Looked up before the filter is set, since a filtered-out station could no longer be found by
    // title. The model takes its own indexes, hence the mapping from the proxy.
    RadioCL *station =
        playing.isEmpty() ? nullptr : model->getItem(view->mapToSource(row(playing)))->radio();
    view->setFilterText(filter);
    const StationNavigator navigator(model.get(), view.get());
    QCOMPARE(title(navigator.reference(station, row(current))), expected);
}

QTEST_GUILESS_MAIN(TestStationNavigator)
#include "tst_stationnavigator.moc"

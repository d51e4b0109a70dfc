/*
 * Sends real mouse clicks to a tree view and checks that the in-place title editor opens after a
 * slow second click on a row, but not after a first click or a double click. Each test gets a new
 * tree and a new renamer, which init connects to the view's signals; clicks then runs once per
 * data row and judges the outcome by whether a line edit exists in the viewport. A last test
 * checks which rows count as stations when activated.
 */
#include <QLineEdit>
#include <QtTest>

#include "stations/slowclickrename.h"
#include "stations/treeitem.h"
#include "tests/stations/stationtreefixture.h"

class TestSlowClickRename : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup() { tree.reset(); }
    void clicks_data();
    void clicks();
    void activationFindsStationsOnly();

private:
    QPoint centreOf(const QString &pPath) const
    {
        return tree->view->visualRect(tree->indexOf(pPath)).center();
    }
    // The extra 100 ms keeps the next click from pairing with the last one as a double click.
    // Events are still handled during the wait, so a delayed rename can start.
    void waitPastDoubleClick() const { QTest::qWait(QApplication::doubleClickInterval() + 100); }
    // Item views parent their editors to the viewport, so null here means that no row is being
    // edited.
    QLineEdit *nameEditor() const { return tree->view->viewport()->findChild<QLineEdit *>(); }

    std::unique_ptr<StationTreeFixture> tree;
    std::unique_ptr<SlowClickRename> renamer;
};

void TestSlowClickRename::init()
{
    tree = std::make_unique<StationTreeFixture>("editor_tree.txt");
    renamer = std::make_unique<SlowClickRename>(tree->view);
    // As the main window wires it.
    connect(tree->view, &QTreeView::clicked, renamer.get(), &SlowClickRename::clicked);
    connect(tree->view, &QTreeView::doubleClicked, renamer.get(), &SlowClickRename::doubleClicked);
    connect(tree->view, &RTreeView::treeSelectionChanged, renamer.get(),
            &SlowClickRename::currentChanged);
    tree->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree->window));
}

void TestSlowClickRename::clicks_data()
{
    QTest::addColumn<bool>("secondClickOnSameRow");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("renames");
    QTest::addRow("first click only selects") << false << false << false;
    QTest::addRow("slow second click renames") << true << false << true;
    QTest::addRow("double click never renames") << true << true << false;
}

void TestSlowClickRename::clicks()
{
    QFETCH(bool, secondClickOnSameRow);
    QFETCH(bool, doubleClick);
    QFETCH(bool, renames);
    QWidget *viewport = tree->view->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Solo"));
    waitPastDoubleClick();
    // Holds for every data row: an editor found later can then only come from the second click.
    QVERIFY(!nameEditor());
    if (secondClickOnSameRow) {
        if (doubleClick) {
            // The same click that renames in the other branch; the double click follows without a
            // wait and must keep the editor from opening.
            QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Solo"));
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, centreOf("Solo"));
        } else {
            QTest::mouseClick(viewport, Qt::LeftButton, {}, centreOf("Solo"));
        }
        waitPastDoubleClick();
    }
    QCOMPARE(bool(nameEditor()), renames);
    if (renames)
        QCOMPARE(nameEditor()->text(), QStringLiteral("Solo"));
}

void TestSlowClickRename::activationFindsStationsOnly()
{
    // An invalid index and a folder both give null; only a station row yields its item.
    QCOMPARE(tree->editor->activatedStation(QModelIndex()), nullptr);
    QCOMPARE(tree->editor->activatedStation(tree->indexOf("Jazz")), nullptr);
    const TreeItem *station = tree->editor->activatedStation(tree->indexOf("Jazz/Sub/Deep"));
    QVERIFY(station);
    QCOMPARE(station->data(0).toString(), QStringLiteral("Deep"));
}

QTEST_MAIN(TestSlowClickRename)
#include "tst_slowclickrename.moc"

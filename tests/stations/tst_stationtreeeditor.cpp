/*
 * Checks the station tree editor by comparing the list file it saves, byte for byte, with the
 * expected text. Each test builds its own StationTreeFixture on editor_tree.txt, makes a row
 * current by its path, calls an editor command and then looks at the saved list, the view or the
 * actions. Two kinds of index meet here: the view and its proxy work in sorted order, while the
 * model and the file keep their own order, so view indexes go through mapToSource before they are
 * compared. Handlers for modal dialogs have to be registered before the command that opens the
 * dialog.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QtTest>

#include "stations/radiocl.h"
#include "stations/treeitem.h"
#include "tests/stations/modaldialog.h"
#include "tests/stations/stationtreefixture.h"

namespace {

// One leading space per level. A line with tabs is a station (title, second field, addresses,
// closing tab), a line without tabs is a folder. So Jazz holds Smooth and Sub, Sub holds Deep, and
// Solo stands at the top level.
const QByteArray kList =
    "Jazz\n Smooth\t\thttp://a\t\n Sub\n  Deep\t\thttp://b\t\nSolo\t\thttp://c\t\n";

// Keeps the menu's order. A separator would appear as an empty string, so adding one to a menu
// changes the lists expected in contextMenu_data().
QStringList actionTexts(const QMenu &pMenu)
{
    QStringList texts;
    for (const QAction *action : pMenu.actions())
        texts << action->text();
    return texts;
}

} // namespace

// A slot ending in _data fills the table for the test of the same name, which then runs once per
// row.
class TestStationTreeEditor : public QObject
{
    Q_OBJECT
private slots:
    void addStationPlacement_data();
    void addStationPlacement();
    void newFolderPlacement_data();
    void newFolderPlacement();
    void contextMenu_data();
    void contextMenu();
    void deleteAsksAndRemovesSubtree();
    void deleteCancelledOrWithoutCurrentChangesNothing();
    void editRadioRenamesAndResorts();
    void addStationThroughDialog();
    void renameThroughInPlaceEditor();
    void actionStates_data();
    void actionStates();
};

void TestStationTreeEditor::addStationPlacement_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QByteArray>("saved");

    // The line that the station built in addStationPlacement() saves as. It carries no indent, so
    // the rows below put one space before it inside Jazz and two inside Sub.
    const QByteArray added = "New\tP\tu\t\n";
    QTest::addRow("nothing current: top level") << "" << added + kList;
    QTest::addRow("folder current: inside it")
        << "Jazz"
        << "Jazz\n " + added +
               " Smooth\t\thttp://a\t\n Sub\n  Deep\t\thttp://b\t\n"
               "Solo\t\thttp://c\t\n";
    // Beside means in the same folder, not next to the current row: the station becomes the first
    // child of Sub, ahead of Deep.
    QTest::addRow("station current: beside it") << "Jazz/Sub/Deep"
                                                << "Jazz\n Smooth\t\thttp://a\t\n Sub\n  " + added +
                                                       "  Deep\t\thttp://b\t\n"
                                                       "Solo\t\thttp://c\t\n";
    // Solo is the last row, yet the new station goes in front of Jazz, as the first row of the top
    // level.
    QTest::addRow("top-level station current: top level") << "Solo" << added + kList;
}

void TestStationTreeEditor::addStationPlacement()
{
    QFETCH(QString, current);
    QFETCH(QByteArray, saved);
    StationTreeFixture tree("editor_tree.txt");
    tree.makeCurrent(current);

    auto *radio = new RadioCL("New", "P", new QStringList{"u"});
    // Takes an index of the view but returns one of the source model, which is why it goes to
    // getItem() unmapped and the view's current index has to be mapped.
    const QModelIndex added = tree.editor->AddStation(tree.view->currentIndex(), radio);
    // Compares pointers: the tree has to hold this very object, and a copy with equal fields would
    // fail.
    QCOMPARE(tree.model->getItem(added)->radio(), radio);
    QCOMPARE(tree.proxy.mapToSource(tree.view->currentIndex()), added);
    QCOMPARE(tree.savedList(), saved);
}

void TestStationTreeEditor::newFolderPlacement_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("menuOnEmptySpace");
    QTest::addColumn<QByteArray>("saved");

    QTest::addRow("folder current: inside it")
        << "Jazz/Sub" << false
        << QByteArray("Jazz\n Smooth\t\thttp://a\t\n Sub\n  New folder\n  Deep\t\thttp://b\t\n"
                      "Solo\t\thttp://c\t\n");
    QTest::addRow("station current: beside it")
        << "Jazz/Smooth" << false
        << QByteArray("Jazz\n New folder\n Smooth\t\thttp://a\t\n Sub\n  Deep\t\thttp://b\t\n"
                      "Solo\t\thttp://c\t\n");
    // Deep stays current, so without the menu the folder would go into Sub. The menu on empty
    // space overrides the current row.
    QTest::addRow("after a menu on empty space: top level")
        << "Jazz/Sub/Deep" << true << "New folder\n" + kList;
}

void TestStationTreeEditor::newFolderPlacement()
{
    QFETCH(QString, current);
    QFETCH(bool, menuOnEmptySpace);
    QFETCH(QByteArray, saved);
    StationTreeFixture tree("editor_tree.txt");
    // The window has to be on screen: the viewport height used below depends on its layout, and
    // the name editor counts as visible only inside a shown window.
    tree.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.window));
    tree.makeCurrent(current);
    if (menuOnEmptySpace) {
        // Three pixels above the lower edge of the viewport, which must be below the last row for
        // the point to count as empty space.
        const QPoint below(5, tree.view->viewport()->height() - 3);
        // The menu itself is not needed, so it is deleted unopened. Building it is what sets
        // menuOnEmptySpace(), and that state outlives the menu.
        delete tree.editor->contextMenu(below, &tree.window);
        QVERIFY(tree.editor->menuOnEmptySpace());
    }

    const QModelIndex added = tree.editor->insertSubfolder();
    QVERIFY(tree.model->getItem(added)->getIsFolder());
    // The folder is already in the file under its default title while the name editor is still
    // open, so abandoning the edit does not lose it.
    QCOMPARE(tree.savedList(), saved);
    QCOMPARE(tree.proxy.mapToSource(tree.view->currentIndex()), added);
    // Item views create their in-place editors as children of the viewport, so the search starts
    // there.
    auto *nameEditor = tree.view->viewport()->findChild<QLineEdit *>();
    QVERIFY(nameEditor && nameEditor->isVisible());
    QCOMPARE(nameEditor->text(), QStringLiteral("New folder"));
}

void TestStationTreeEditor::contextMenu_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("entries");
    QTest::addRow("empty space") << "" << QStringList{"New folder"};
    QTest::addRow("folder") << "Jazz"
                            << QStringList{"New folder", "Add station", "Rename", "Delete"};
    QTest::addRow("station") << "Jazz/Smooth"
                             << QStringList{"Edit radio", "Add station", "Rename", "Delete"};
}

void TestStationTreeEditor::contextMenu()
{
    QFETCH(QString, row);
    QFETCH(QStringList, entries);
    StationTreeFixture tree("editor_tree.txt");
    tree.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.window));
    // Both positions are in viewport coordinates. A row has a rectangle only while the folders
    // above it are expanded.
    const QPoint pos = row.isEmpty() ? QPoint(5, tree.view->viewport()->height() - 3)
                                     : tree.view->visualRect(tree.indexOf(row)).center();

    std::unique_ptr<QMenu> menu(tree.editor->contextMenu(pos, &tree.window));
    QCOMPARE(actionTexts(*menu), entries);
    QCOMPARE(tree.editor->menuOnEmptySpace(), row.isEmpty());
    QCOMPARE(menu->styleSheet(), QStringLiteral("background-color: rgb(212, 208, 200);\nborder: "
                                                "2px solid #555;selection-color: green;"
                                                "selection-background-color: white; "));
    // An opened menu deletes itself on closing. This one is never opened, so the unique_ptr
    // deletes it.
    QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
}

void TestStationTreeEditor::deleteAsksAndRemovesSubtree()
{
    StationTreeFixture tree("editor_tree.txt");
    tree.makeCurrent("Jazz");
    // Playback's hold on a station inside the folder.
    RadioCL *playing =
        tree.model->getItem(tree.proxy.mapToSource(tree.indexOf("Jazz/Sub/Deep")))->radio();
    // Has to come before the removal: this hold is what keeps the record readable after its row is
    // gone.
    playing->retain();

    QString asked;
    // Registered first because removeRow() answers only after its dialog has closed. The children
    // are found by object name, so renaming one in the dialog makes findChild() return null here.
    onNextModalDialog([&asked](QDialog *pShown) {
        asked = pShown->findChild<QLabel *>("lItemTitle")->text();
        pShown->findChild<QPushButton *>("pbOk")->click();
    });
    QVERIFY(tree.editor->removeRow(&tree.window));
    QCOMPARE(asked, QStringLiteral("Jazz"));
    // Sub and Deep go with Jazz although the dialog named Jazz alone.
    QCOMPARE(tree.savedList(), QByteArray("Solo\t\thttp://c\t\n"));
    QCOMPARE(playing->GetURL(0), QStringLiteral("http://b"));
    // Gives up the test's hold, so the pointer must not be used from here on.
    playing->release();
}

void TestStationTreeEditor::deleteCancelledOrWithoutCurrentChangesNothing()
{
    StationTreeFixture tree("editor_tree.txt");
    QVERIFY(!tree.editor->removeRow(&tree.window)); // no current row: no question either

    tree.makeCurrent("Solo");
    QFile::remove(tree.listPath()); // a save would bring it back
    onNextModalDialog(
        [](QDialog *pShown) { pShown->findChild<QPushButton *>("pbCancel")->click(); });
    QVERIFY(!tree.editor->removeRow(&tree.window));
    QVERIFY(tree.indexOf("Solo").isValid());
    QVERIFY(!QFile::exists(tree.listPath()));
}

void TestStationTreeEditor::editRadioRenamesAndResorts()
{
    StationTreeFixture tree("editor_tree.txt");
    tree.makeCurrent("Jazz");
    QVERIFY(!tree.editor->editRadio(&tree.window)); // a folder: no dialog

    tree.makeCurrent("Solo");
    onNextModalDialog([](QDialog *pShown) {
        pShown->findChild<QLineEdit *>("eRadioTitle")->setText("Acid");
        pShown->findChild<QTextEdit *>("eStreams")->setPlainText("http://c\ns.example/2");
        pShown->findChild<QPushButton *>("pbOk")->click();
    });
    QVERIFY(tree.editor->editRadio(&tree.window));
    // Acid sorts before Jazz, so the row moves from last to first in the view. The file below
    // still has it after Jazz, because sorting does not touch the model's order.
    QCOMPARE(tree.proxy.index(0, 0).data().toString(), QStringLiteral("Acid"));
    QCOMPARE(tree.savedList(),
             QByteArray("Jazz\n Smooth\t\thttp://a\t\n Sub\n  Deep\t\thttp://b\t\n"
                        "Acid\t\thttp://c\thttp://s.example/2\t\n"));
}

void TestStationTreeEditor::addStationThroughDialog()
{
    StationTreeFixture tree("editor_tree.txt");
    tree.makeCurrent("Jazz/Smooth");
    onNextModalDialog(
        [](QDialog *pShown) { pShown->findChild<QPushButton *>("pbCancel")->click(); });
    tree.editor->insertStation(&tree.window);
    // A cancelled dialog must leave no half-made row behind.
    QCOMPARE(tree.savedList(), kList);

    onNextModalDialog([](QDialog *pShown) {
        pShown->findChild<QLineEdit *>("eRadioTitle")->setText("Typed");
        pShown->findChild<QTextEdit *>("eStreams")->setPlainText("s.example/x");
        pShown->findChild<QPushButton *>("pbOk")->click();
    });
    tree.editor->insertStation(&tree.window);
    // Smooth is still current, so the station goes to the top of Jazz. Its second field was left
    // empty, hence the two tabs after the title.
    QCOMPARE(tree.savedList(), QByteArray("Jazz\n Typed\t\thttp://s.example/x\t\n"
                                          " Smooth\t\thttp://a\t\n Sub\n  Deep\t\thttp://b\t\n"
                                          "Solo\t\thttp://c\t\n"));
}

void TestStationTreeEditor::renameThroughInPlaceEditor()
{
    StationTreeFixture tree("editor_tree.txt");
    tree.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree.window));
    tree.makeCurrent("Solo");
    // Fetched before the rename, since the path "Solo" finds nothing afterwards. The same record
    // is then watched through both renames.
    RadioCL *radio = tree.model->getItem(tree.proxy.mapToSource(tree.indexOf("Solo")))->radio();

    tree.editor->renameRow();
    auto *nameEditor = tree.view->viewport()->findChild<QLineEdit *>();
    QVERIFY(nameEditor);
    // A tab separates fields in the list file, so it must not survive in a title: it becomes a
    // space, and the blanks at both ends go.
    nameEditor->setText(" Solo\tFM ");
    QTest::keyClick(nameEditor, Qt::Key_Return);
    QTRY_COMPARE(radio->StationTitle, QString("Solo FM")); // the delegate commits queued
    const QByteArray renamed = "Jazz\n Smooth\t\thttp://a\t\n Sub\n  Deep\t\thttp://b\t\n"
                               "Solo FM\t\thttp://c\t\n";
    QCOMPARE(tree.savedList(), renamed);

    // An empty title would lose the station on the next start: the old one stays.
    tree.makeCurrent("Solo FM");
    tree.editor->renameRow();
    // Looked up again because the view disposes of an editor when its edit ends, so the earlier
    // pointer must not be reused.
    nameEditor = tree.view->viewport()->findChild<QLineEdit *>();
    QVERIFY(nameEditor);
    nameEditor->clear();
    QTest::keyClick(nameEditor, Qt::Key_Return);
    // Nothing is expected to change, so QTRY_COMPARE would pass before a queued commit arrived.
    // The fixed wait gives a wrong one time to show.
    QTest::qWait(50);
    QCOMPARE(radio->StationTitle, QString("Solo FM"));
    QCOMPARE(tree.indexOf("Solo FM").data().toString(), QString("Solo FM"));
    QCOMPARE(tree.savedList(), renamed);
}

void TestStationTreeEditor::actionStates_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("removable");
    QTest::addColumn<bool>("insertable");
    QTest::addColumn<bool>("playable");
    QTest::addRow("nothing current") << "" << false << false << false << false;
    // Play stays enabled without a current row while something is playing; in the other rows a
    // station has to be current.
    QTest::addRow("nothing current, playing") << "" << true << false << false << true;
    QTest::addRow("folder") << "Jazz" << false << true << true << false;
    QTest::addRow("station") << "Jazz/Smooth" << false << true << true << true;
}

void TestStationTreeEditor::actionStates()
{
    QFETCH(QString, current);
    QFETCH(bool, playing);
    QFETCH(bool, removable);
    QFETCH(bool, insertable);
    QFETCH(bool, playable);
    StationTreeFixture tree("editor_tree.txt");
    tree.makeCurrent(current);
    // Called after makeCurrent(), because the states depend on the row that is current at this
    // moment.
    tree.editor->updateActions(tree.play, playing);
    QCOMPARE(tree.actions.removeRow->isEnabled(), removable);
    QCOMPARE(tree.actions.insertRow->isEnabled(), insertable);
    QCOMPARE(tree.play->isEnabled(), playable);
    QVERIFY(tree.actions.insertChild->isEnabled() && tree.actions.editRadio->isEnabled() &&
            tree.actions.renameRow->isEnabled());
    // A null pointer for no row and for a folder, a record for the one table row whose path ends
    // in Smooth.
    QCOMPARE(bool(tree.editor->getSelectedRadio()), current.endsWith("Smooth"));
}

QTEST_MAIN(TestStationTreeEditor)
#include "tst_stationtreeeditor.moc"

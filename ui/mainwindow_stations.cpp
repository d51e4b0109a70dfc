// The main window's side of the station tree: the model and filter, the context
// menu and the editing commands.
#include <QDebug>
#include <QItemSelectionModel>
#include <QMenu>

#include "app/apppath.h"
#include "stations/rtreeview.h"
#include "stations/slowclickrename.h"
#include "stations/stationfilterfield.h"
#include "stations/stationtreeeditor.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "ui/mainwindow.h"

// The order matters: the models come first, then the editor that works on them, then the
// connections. updateActions() at the end sets the first state of the actions, as no selection has
// changed yet.
void MainWindow::setupRadioTree()
{
    qDebug() << "Initializing radiolist";
    model = new TreeModel;
    ui.radioTree->setModel(model);
    proxyModel = new TreeSortFilterProxyModel(this);
    proxyModel->setSourceModel(model);
    proxyModel->sort(0, Qt::AscendingOrder);
    connect(ui.filterPatternLineEdit, &QLineEdit::textChanged, this,
            &MainWindow::filterRegExpChanged);
    new StationFilterField(ui.filterPatternLineEdit, proxyModel);
    ui.radioTree->SetProxyModel(proxyModel);
    connect(model, &TreeModel::saveFailed, ui.radioTree, &RTreeView::showSaveFailure);
    ui.radioTree->resizeColumnToContents(0);
    ui.radioTree->setContextMenuPolicy(Qt::CustomContextMenu);

    treeEditor = std::make_unique<StationTreeEditor>(
        model, proxyModel, ui.radioTree,
        StationTreeActions{ui.insertRowAction, ui.removeRowAction, ui.insertChildAction,
                           ui.editRadioAction, ui.renameRowAction});
    clickRename = new SlowClickRename(ui.radioTree, this);
    // Each station's title encoding, beside the station list.
    stationExtras.load(AppPath + QStringLiteral("stationextras.txt"));
    treeEditor->setStationExtras(&stationExtras);
    // The encoding is looked up whenever the controller asks, not copied here, so a later change
    // in stationExtras is seen at the next question.
    playbackControl->setTitleEncodingOf(
        [this](const RadioCL &pStation) { return stationExtras.encoding(pStation); });

    // A view gets a new selection model whenever its model is set. This connection must therefore
    // come after the models are in place, or it would listen to a selection that is no longer
    // used.
    connect(ui.radioTree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::updateActions);
    connect(ui.radioTree, &QWidget::customContextMenuRequested, this,
            &MainWindow::contextMenuRequest);
    connect(ui.insertRowAction, &QAction::triggered, this, &MainWindow::insertStation);
    connect(ui.removeRowAction, &QAction::triggered, this, &MainWindow::removeRow);
    connect(ui.insertChildAction, &QAction::triggered, this, &MainWindow::insertSubfolder);
    connect(ui.editRadioAction, &QAction::triggered, this, &MainWindow::editRadio);
    connect(ui.radioTree, &RTreeView::AddStationSig, this, &MainWindow::AddStation);
    // The folder is held as a persistent index, because a plain one goes stale as soon as rows in
    // the tree are added or removed.
    connect(ui.radioTree, &RTreeView::stationListDropped, this,
            [this](const QString &pPath, const QModelIndex &pFolder) {
                previewImport(pPath, QPersistentModelIndex(pFolder));
            });
    updateActions();
}

void MainWindow::filterRegExpChanged()
{
    proxyModel->setFilterText(ui.filterPatternLineEdit->text());
}

// The position is in the coordinates of the tree's viewport, so indexAt() takes it as it is and
// the viewport, not the tree, maps it to the screen; the tree's frame would shift it. The index
// found belongs to the proxy and is mapped to the source model for the exchange entries. Beside
// all rows it is invalid, and stays so when mapped.
void MainWindow::contextMenuRequest(const QPoint &pPos)
{
    QMenu *menu = treeEditor->contextMenu(pPos, this);
    addFinderEntry(menu);
    addExchangeEntries(menu, proxyModel->mapToSource(ui.radioTree->indexAt(pPos)));
    menu->popup(ui.radioTree->viewport()->mapToGlobal(pPos));
}

// Can be called before setupRadioTree() has made the editor; it then does nothing. The play button
// is handed over together with the playing state, as its state is decided with that of the
// actions.
void MainWindow::updateActions()
{
    if (treeEditor)
        treeEditor->updateActions(ui.pbPlay, playbackControl->isActive());
}

// The actions are updated here as well, since inserting a row need not change the selection, which
// is the other thing that updates them.
void MainWindow::insertStation()
{
    treeEditor->insertStation(this);
    updateActions();
}

void MainWindow::AddStation(QModelIndex pParent, RadioCL *pRadio)
{
    treeEditor->AddStation(pParent, pRadio);
    updateActions();
}

void MainWindow::insertSubfolder()
{
    treeEditor->insertSubfolder();
    updateActions();
}

void MainWindow::on_renameRowAction_triggered()
{
    treeEditor->renameRow();
}

void MainWindow::editRadio()
{
    treeEditor->editRadio(this);
}

// The actions are updated only when the editor returns true; otherwise they stay as they are.
void MainWindow::removeRow()
{
    if (treeEditor->removeRow(this))
        updateActions();
}

RadioCL *MainWindow::getSelectedRadio() const
{
    return treeEditor->getSelectedRadio();
}

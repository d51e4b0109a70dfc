/*
 * Carries out the commands of the station tree. A command starts from the view's proxy index, maps
 * it to the source model to reach the item and, for a new row, maps the result back to make it
 * current. Dialogs run modally in between, so an index or record that must last through one is
 * held persistently or retained. contextMenu() leaves a flag that insertSubfolder() reads later.
 * Title encodings and logos are optional: without the extras or the callbacks those steps do
 * nothing.
 */
#include "stations/stationtreeeditor.h"

#include <memory>

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QMenu>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include "stations/delconfirmdialogcl.h"
#include "stations/radiocl.h"
#include "stations/radioedit.h"
#include "stations/stationextras.h"
#include "stations/stationtext.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"

const char StationTreeEditor::kContextMenuStyle[] =
    "background-color: rgb(212, 208, 200);\nborder: 2px solid #555;selection-color: "
    "green;selection-background-color: white; ";

StationTreeEditor::StationTreeEditor(TreeModel *pModel, TreeSortFilterProxyModel *pProxy,
                                     QTreeView *pView, const StationTreeActions &pActions)
    : model(pModel), proxy(pProxy), view(pView), actions(pActions)
{}

QModelIndex StationTreeEditor::currentSourceIndex() const
{
    return proxy->mapToSource(view->currentIndex());
}

QModelIndex StationTreeEditor::placementParent(const QModelIndex &pSource) const
{
    // getItem() answers an invalid index with the root, which is a folder, so the invalid index is
    // returned and means the top level. A station on the top level has an invalid parent(), with
    // the same result.
    if (model->getItem(pSource)->getIsFolder()) {
        qDebug() << "Adding to this position";
        return pSource;
    }
    qDebug() << "Adding to parent";
    return pSource.parent();
}

void StationTreeEditor::insertStation(QWidget *pDialogParent)
{
    qDebug() << "insertStation";
    // Owned here until the user confirms; on cancel the unique_ptr deletes the record.
    auto radio = std::make_unique<RadioCL>(QString(), new QStringList);
    RadioEdit dialog(radio.get(), pDialogParent);
    dialog.offerTitleEncoding(extras != nullptr, QByteArray());
    offerLogo(dialog, *radio);
    if (dialog.exec() == 1) {
        // Encoding and logo are kept while the pointer still holds the record: AddStation() takes
        // it over and deletes it when no row can be inserted. The empty key stands for a station
        // that had none before.
        keepTitleEncoding(QString(), *radio, dialog.titleEncoding());
        keepLogo(dialog, *radio);
        AddStation(view->currentIndex(), radio.release());
    }
}

QModelIndex StationTreeEditor::AddStation(const QModelIndex &pIndex, RadioCL *pRadio)
{
    normalizeStation(*pRadio);
    qDebug() << "MainWindow::AddStation  " << pRadio->StationTitle;
    // mapToSource() takes only indexes of the proxy, so one of the source model is used as it is.
    // An invalid index has no model; it goes through the proxy and stays invalid.
    const QModelIndex source = pIndex.model() == model ? pIndex : proxy->mapToSource(pIndex);
    const QModelIndex parent = placementParent(source);
    if (!model->insertRows(0, 1, parent)) {
        qDebug() << "Unable to add station";
        delete pRadio; // taken over, and nobody else holds it
        return QModelIndex();
    }
    const QModelIndex added = model->index(0, 0, parent);
    model->setData(added, pRadio->StationTitle, Qt::EditRole);
    model->getItem(added)->setRadio(pRadio);
    view->selectionModel()->setCurrentIndex(proxy->mapFromSource(added),
                                            QItemSelectionModel::ClearAndSelect);
    // Needed although setData() has saved already: at that moment the row had no record and was
    // written as a folder line.
    model->saveToDisk();
    return added;
}

void StationTreeEditor::AddStations(const QModelIndex &pIndex, const QList<RadioCL *> &pRadios)
{
    if (pRadios.isEmpty())
        return;
    qDebug() << "Adding" << pRadios.size() << "stations";
    for (RadioCL *radio : pRadios)
        normalizeStation(*radio);
    const QModelIndex source = pIndex.model() == model ? pIndex : proxy->mapToSource(pIndex);
    const QModelIndex parent = placementParent(source);
    model->insertStations(0, pRadios, parent);
    // The block starts at row 0, so of 3 stations the last is row 2. insertStations() has already
    // saved, once for all of them.
    const QModelIndex last = model->index(pRadios.size() - 1, 0, parent);
    view->selectionModel()->setCurrentIndex(proxy->mapFromSource(last),
                                            QItemSelectionModel::ClearAndSelect);
}

QModelIndex StationTreeEditor::insertSubfolder()
{
    qDebug() << "MainWindow::insertSubfolder";
    QModelIndex reference;
    // On empty space the reference stays invalid and so means the root. The flag is the one set by
    // the latest contextMenu() call and is not reset here.
    if (menuWasOnEmptySpace)
        qDebug() << "Parent should be root";
    else
        reference = currentSourceIndex();

    QModelIndex parent;
    if (model->getItem(reference)->getIsFolder()) {
        qDebug() << "Adding subfolder to this position";
        parent = reference;
    } else {
        qDebug() << "Adding to parent";
        parent = reference.parent();
    }
    // New rows get as many columns as the root has, so there must be at least one first.
    if (model->columnCount(parent) == 0 && !model->insertColumns(0, 1, parent))
        return QModelIndex();
    if (!model->insertRows(0, 1, parent)) {
        qDebug() << "Unable to insert row";
        return QModelIndex();
    }
    const QModelIndex added = model->index(0, 0, parent);
    model->setData(added, QCoreApplication::translate("MainWindow", "New folder"), Qt::EditRole);
    const QModelIndex shown = proxy->mapFromSource(added);
    view->selectionModel()->setCurrentIndex(shown, QItemSelectionModel::ClearAndSelect);
    // The filter may hide the new row, and then there is nothing to edit. edit() only opens the
    // editor and returns; the name typed there arrives later through the model's setData(), which
    // saves it.
    if (shown.isValid())
        view->edit(shown);
    model->saveToDisk();
    return added;
}

void StationTreeEditor::renameRow()
{
    qDebug() << "MainWindow::renameRow";
    view->edit(view->currentIndex());
}

bool StationTreeEditor::editRadio(QWidget *pDialogParent)
{
    qDebug() << "MainWindow::editRadio";
    // Persistent, because rows can move or vanish while the dialog runs; it turns invalid when its
    // row is removed.
    const QPersistentModelIndex source = currentSourceIndex();
    RadioCL *radio = model->getItem(source)->radio();
    if (!radio)
        return false;
    // Held for the time of the dialog, in case its row goes away meanwhile.
    radio->retain();
    RadioEdit dialog(radio, pDialogParent);
    // Taken before the dialog runs, because the key is made from the record and an edit may change
    // it. keepTitleEncoding() gets both the old key and the edited record.
    const QString keyBefore = stationKey(*radio);
    dialog.offerTitleEncoding(extras != nullptr, extras ? extras->encoding(*radio) : QByteArray());
    offerLogo(dialog, *radio);
    const bool accepted = dialog.exec() == 1;
    if (accepted) {
        keepTitleEncoding(keyBefore, *radio, dialog.titleEncoding());
        keepLogo(dialog, *radio);
    }
    // holds() also rules out a row that has a different record by now, and does so without
    // unpacking a station.
    if (accepted && source.isValid() && model->getItem(source)->holds(radio)) {
        // Through the model, so the proxy re-sorts and re-filters the row; this also
        // rewrites the station list with the new streams.
        model->setData(source, radio->StationTitle, Qt::EditRole);
    }
    // Balances the retain() above on both paths, accepted or cancelled; the record must not be
    // used after this.
    radio->release();
    return accepted;
}

void StationTreeEditor::keepTitleEncoding(const QString &pKeyBefore, const RadioCL &pRadio,
                                          const QByteArray &pEncoding)
{
    if (!extras)
        return;
    const QString failure = extras->setEncoding(pKeyBefore, pRadio, pEncoding);
    if (!failure.isEmpty())
        qDebug() << "The title encoding cannot be kept:" << extras->fileName() << failure;
}

void StationTreeEditor::offerLogo(RadioEdit &pDialog, const RadioCL &pRadio) const
{
    // The use callback alone decides whether a logo is offered. Without fileOf the dialog is told
    // of no present logo.
    pDialog.offerLogo(bool(logos.use), logos.fileOf ? logos.fileOf(stationKey(pRadio)) : QString());
}

void StationTreeEditor::keepLogo(const RadioEdit &pDialog, const RadioCL &pRadio) const
{
    // When no file was chosen, use is not called, so a logo kept earlier is left alone.
    if (!logos.use || pDialog.chosenLogo().isEmpty())
        return;
    const QString failure = logos.use(stationKey(pRadio), pDialog.chosenLogo());
    if (!failure.isEmpty())
        qDebug() << "The chosen logo cannot be kept:" << failure;
}

bool StationTreeEditor::removeRow(QWidget *pDialogParent)
{
    qDebug() << "removeRow";
    const QPersistentModelIndex current = view->currentIndex();
    if (!current.isValid())
        return false;
    const QString title = model->getItem(proxy->mapToSource(current))->data(0).toString();

    // The dialog may be deleted together with its parent while exec() runs. The QPointer is null
    // then, and deleting null does nothing.
    QPointer<DelConfirmDialogCL> delConfirmDialog = new DelConfirmDialogCL(pDialogParent);
    delConfirmDialog->setRemovingItemStr(title);
    const bool confirmed = delConfirmDialog->exec() == 1;
    delete delConfirmDialog;
    if (!confirmed)
        return false;
    // The row may have gone while the dialog was open.
    const bool removed =
        current.isValid() && view->model()->removeRows(current.row(), 1, current.parent());
    // TreeModel::removeRows() does not save by itself, so the command has to.
    model->saveToDisk();
    return removed;
}

RadioCL *StationTreeEditor::getSelectedRadio() const
{
    if (!view->currentIndex().isValid())
        return nullptr;
    const TreeItem *item = model->getItem(currentSourceIndex());
    qDebug() << "Selected row=" << item->data(0).toString();
    // The record is not retained for the caller; one who needs it for longer than the row lives
    // must retain it.
    return item->radio();
}

TreeItem *StationTreeEditor::activatedStation(const QModelIndex &pIndex) const
{
    qDebug() << "MainWindow::on_radioTree_activated";
    if (!pIndex.isValid())
        return nullptr;
    TreeItem *item = model->getItem(proxy->mapToSource(pIndex));
    // The folder test does not make a packed station's record, so that is left to whoever plays
    // the item.
    return item->getIsFolder() ? nullptr : item;
}

QMenu *StationTreeEditor::contextMenu(const QPoint &pPos, QWidget *pParent)
{
    const QModelIndex source = proxy->mapToSource(view->indexAt(pPos));
    auto *menu = new QMenu(pParent);
    // The menu does not own the actions added to it, so they outlive its deletion and can be shown
    // again in the next one.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menuWasOnEmptySpace = !source.isValid();
    if (menuWasOnEmptySpace) {
        menu->addAction(actions.insertChild);
    } else {
        const TreeItem *item = model->getItem(source);
        qDebug() << pPos << item->data(0).toString();
        menu->addAction(item->getIsFolder() ? actions.insertChild : actions.editRadio);
        menu->addAction(actions.insertRow);
        menu->addAction(actions.renameRow);
        menu->addAction(actions.removeRow);
    }
    menu->setStyleSheet(QString::fromLatin1(kContextMenuStyle));
    return menu;
}

void StationTreeEditor::updateActions(QWidget *pPlayButton, bool pPlaying) const
{
    const QModelIndex current = view->currentIndex();
    actions.removeRow->setEnabled(view->selectionModel()->hasSelection());
    actions.insertRow->setEnabled(current.isValid());
    const bool stationCurrent =
        current.isValid() && !model->getItem(proxy->mapToSource(current))->getIsFolder();
    // While something plays, the button stays enabled whatever row is current, even a folder or
    // none.
    pPlayButton->setEnabled(pPlaying || stationCurrent);
}

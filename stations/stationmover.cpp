/*
 * Moves selected rows into a folder, by a drag inside the view or by cut and paste. Both ways
 * collect the rows as persistent indexes of the station model and end in move(), which asks the
 * model, moves the rows and selects them again. The view's indexes may belong to a proxy, so they
 * pass through toSource() on the way in and toView() on the way back. The dragged rows are
 * remembered only while startDrag() runs, the cut ones until they are pasted, forgotten or
 * replaced.
 */
#include "stations/stationmover.h"

#include <algorithm>

#include <QAbstractProxyModel>
#include <QCoreApplication>
#include <QDebug>
#include <QDrag>
#include <QMimeData>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>

#include "stations/treeitem.h"
#include "stations/treemodel.h"

namespace {

// Marks a drag of rows of this process's tree; other programs see no data they know.
const char kRowsMime[] = "application/x-wavoria-station-rows";

// A second running player would offer the same data type; the process id tells its drags from
// ours.
QByteArray processTag()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}

// Draws the rows that wait for Ctrl+V in italics and greyed.
class CutRowsDelegate : public QStyledItemDelegate
{
public:
    CutRowsDelegate(const StationMover *pMover, QObject *pParent)
        : QStyledItemDelegate(pParent), mover(pMover)
    {}

protected:
    void initStyleOption(QStyleOptionViewItem *pOption, const QModelIndex &pIndex) const override
    {
        // The base call comes first because it fills in the font and palette that are changed
        // below.
        QStyledItemDelegate::initStyleOption(pOption, pIndex);
        if (mover->hasCut() && mover->isCut(pIndex)) {
            pOption->font.setItalic(true);
            pOption->palette.setColor(QPalette::Text,
                                      pOption->palette.color(QPalette::Disabled, QPalette::Text));
        }
    }

private:
    const StationMover *mover;
};

} // namespace

StationMover::StationMover(QTreeView *pView) : QObject(pView), view(pView)
{
    // A view does not take ownership of its delegate; as a child of the mover it is freed along
    // with it.
    view->setItemDelegate(new CutRowsDelegate(this, this));
    // Rows go into folders and each level stays sorted: a line between rows would
    // promise a place that the move does not keep.
    view->setDropIndicatorShown(false);
}

TreeModel *StationMover::stations() const
{
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(view->model());
    return qobject_cast<TreeModel *>(proxy ? proxy->sourceModel() : view->model());
}

QModelIndex StationMover::toSource(const QModelIndex &pViewIndex) const
{
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(view->model());
    // Each cell stands for its whole row, so the index is brought to column 0 before it is mapped.
    const QModelIndex index = pViewIndex.siblingAtColumn(0);
    return proxy ? proxy->mapToSource(index) : index;
}

QModelIndex StationMover::toView(const QModelIndex &pSource) const
{
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(view->model());
    return proxy ? proxy->mapFromSource(pSource) : pSource;
}

QModelIndex StationMover::folderOf(const QModelIndex &pViewIndex) const
{
    const QModelIndex source = toSource(pViewIndex);
    const TreeModel *model = stations();
    // A station at the top level has an invalid parent, so it gives the top level, just as empty
    // space does.
    if (model && !model->getItem(source)->getIsFolder())
        return source.parent();
    return source;
}

QList<QPersistentModelIndex> StationMover::selectedRows() const
{
    QList<QPersistentModelIndex> rows;
    QSet<QModelIndex> seen;
    // A selected row is reported once for each of its columns. All of these map to the same source
    // index, and the set lets only the first through.
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes()) {
        const QModelIndex source = toSource(index);
        if (source.isValid() && !seen.contains(source)) {
            seen.insert(source);
            rows << source;
        }
    }
    return rows;
}

void StationMover::startDrag()
{
    const QList<QPersistentModelIndex> rows = selectedRows();
    if (rows.isEmpty() || !stations())
        return;
    auto *data = new QMimeData;
    data->setData(QLatin1String(kRowsMime), processTag());
    // The drag owns the data object, and Qt deletes the drag itself after exec(), so neither is
    // deleted here.
    auto *drag = new QDrag(view);
    drag->setMimeData(data);
    // Filled before exec(), because isOwnDrag() and canDropInto() read it while the drag is still
    // running.
    dragged = rows;
    // Qt's drag runs until the drop; a drop on this view calls dropInto().
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    dragged.clear();
}

bool StationMover::isOwnDrag(const QMimeData *pData) const
{
    return !dragged.isEmpty() && pData && pData->data(QLatin1String(kRowsMime)) == processTag();
}

bool StationMover::canDropInto(const QModelIndex &pFolder) const
{
    return stations() && stations()->canMoveInto(dragged, pFolder);
}

void StationMover::dropInto(const QModelIndex &pFolder)
{
    // The list is passed by reference; it stays filled during the move because startDrag() clears
    // it only after exec() has returned.
    move(dragged, pFolder);
}

void StationMover::cutSelection()
{
    cut = selectedRows();
    qDebug() << "Cut" << cut.size() << "rows";
    // Cutting does not alter the selection or the model, so the repaint that shows the rows in
    // italics has to be requested.
    view->viewport()->update();
}

void StationMover::forgetCut()
{
    cut.clear();
    view->viewport()->update();
}

void StationMover::pasteInto(const QModelIndex &pFolder)
{
    // forgetCut() empties the member, so the rows are copied first. The cut is used up even when
    // the move is refused.
    const QList<QPersistentModelIndex> rows = cut;
    forgetCut();
    move(rows, pFolder);
}

bool StationMover::isCut(const QModelIndex &pViewIndex) const
{
    if (cut.isEmpty())
        return false;
    const QModelIndex source = toSource(pViewIndex);
    return std::any_of(cut.cbegin(), cut.cend(),
                       [&source](const QPersistentModelIndex &pRow) { return pRow == source; });
}

void StationMover::move(const QList<QPersistentModelIndex> &pRows, const QModelIndex &pFolder)
{
    TreeModel *model = stations();
    if (!model || pRows.isEmpty())
        return;
    // Taking rows away can shift the folder: with row 0 moved out from above it, a folder at row 3
    // ends up at row 2. A persistent index follows, a plain one would not.
    const QPersistentModelIndex folder = pFolder;
    if (!model->canMoveInto(pRows, folder)) {
        // canMoveInto() only says no, so the one cause that the user is told about is worked out
        // here; other refusals end without a message.
        const bool intoItself = std::any_of(pRows.cbegin(), pRows.cend(), [&](const auto &pRow) {
            // Climbs from the target to the top level: moving A into C, which lies in B inside A,
            // visits C, B and then A, which is a match.
            for (QModelIndex up = folder; up.isValid(); up = up.parent()) {
                if (up == pRow)
                    return true;
            }
            return false;
        });
        if (intoItself)
            emit refused(tr("Not moved: a folder cannot go into itself or a folder inside it."));
        return;
    }
    // The old selection goes first: the move then keeps no selection up to date,
    // and selecting the moved rows compares them with nothing.
    view->selectionModel()->clearSelection();
    model->moveItems(pRows, folder);

    // The moved rows, sorted into their new folder, stay selected and in sight.
    view->expand(toView(folder));
    // One selection change for all of them.
    QItemSelection moved;
    QModelIndex first;
    // The persistent indexes have followed their rows through the move and now name the new
    // places.
    for (const QPersistentModelIndex &row : pRows) {
        const QModelIndex shown = toView(row);
        // A row that the filter hides has no index in the view and cannot be selected.
        if (!shown.isValid())
            continue;
        if (!first.isValid())
            first = shown;
        moved.select(shown, shown);
    }
    QItemSelectionModel *selection = view->selectionModel();
    selection->select(moved, QItemSelectionModel::Select);
    if (first.isValid()) {
        // NoUpdate leaves the selection just made alone; setting the current index through the
        // view would reduce it to one row.
        selection->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        view->scrollTo(first);
    }
}

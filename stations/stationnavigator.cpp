/*
 * Finds station rows among the rows as the proxy sorts and filters them. reference() gives the row
 * to start from and neighbour() walks on from there within one folder. Items are read from the
 * model behind the proxy, so indexes are mapped between the two.
 */
#include "stations/stationnavigator.h"

#include <QAbstractProxyModel>

#include "stations/treeitem.h"
#include "stations/treemodel.h"

namespace {

// The row of pStation in the model, searched depth first; invalid when it is
// no longer in the tree.
QModelIndex rowOf(const TreeModel *pModel, const RadioCL *pStation, const QModelIndex &pParent)
{
    for (int row = 0; row < pModel->rowCount(pParent); ++row) {
        const QModelIndex index = pModel->index(row, 0, pParent);
        if (pModel->getItem(index)->holds(pStation))
            return index;
        const QModelIndex inside = rowOf(pModel, pStation, index);
        if (inside.isValid())
            return inside;
    }
    return {};
}

} // namespace

bool StationNavigator::isStation(const QModelIndex &pRow) const
{
    return pRow.isValid() && !model_->getItem(view_->mapToSource(pRow))->getIsFolder();
}

QModelIndex StationNavigator::reference(const RadioCL *pPlaying, const QModelIndex &pCurrent) const
{
    // A station that has left the tree or is filtered out maps to an invalid index, and pCurrent
    // is used instead.
    if (pPlaying) {
        const QModelIndex shown = view_->mapFromSource(rowOf(model_, pPlaying, QModelIndex()));
        if (shown.isValid())
            return shown;
    }
    return pCurrent;
}

QModelIndex StationNavigator::neighbour(const QModelIndex &pFrom, int pStep) const
{
    if (!pFrom.isValid() || pStep == 0)
        return {};
    const QModelIndex folder = pFrom.parent();
    // No wrapping round: from row 3 with step -1, rows 2, 1 and 0 are tried. A step of 0 would
    // never leave the loop, hence the test above.
    for (int row = pFrom.row() + pStep; row >= 0 && row < view_->rowCount(folder); row += pStep) {
        const QModelIndex candidate = view_->index(row, 0, folder);
        if (isStation(candidate))
            return candidate;
    }
    return {};
}

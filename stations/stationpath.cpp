/*
 * Translates between rows of the station tree and paths of titles, and lists the stations to try
 * from a given row on. Titles are compared and returned trimmed, so a path from stationPath() or
 * stationPaths() can be handed back to stationIndex(). Where titles repeat, it leads to the first
 * match.
 */
#include "stations/stationpath.h"

#include "stations/treeitem.h"
#include "stations/treemodel.h"

namespace {

QString titleOf(const TreeModel &pModel, const QModelIndex &pIndex)
{
    return pModel.data(pIndex, Qt::DisplayRole).toString().trimmed();
}

// One list serves the whole recursion: each row adds its title and takes it off again, so pAbove
// leaves as it came.
void collect(const TreeModel &pModel, const QModelIndex &pParent, QStringList &pAbove,
             QList<QStringList> &pPaths)
{
    for (int row = 0; row < pModel.rowCount(pParent); ++row) {
        const QModelIndex index = pModel.index(row, 0, pParent);
        pAbove << titleOf(pModel, index);
        if (pModel.getItem(index)->getIsFolder())
            collect(pModel, index, pAbove, pPaths);
        else
            pPaths << pAbove;
        pAbove.removeLast();
    }
}

} // namespace

QModelIndex stationIndex(const TreeModel &pModel, const QStringList &pPath)
{
    QModelIndex parent;
    for (int depth = 0; depth < pPath.size(); ++depth) {
        const bool last = depth + 1 == pPath.size();
        QModelIndex found;
        for (int row = 0; row < pModel.rowCount(parent) && !found.isValid(); ++row) {
            const QModelIndex index = pModel.index(row, 0, parent);
            // Only the last part may be a station and those before it must be folders. With two
            // parts, depth 0 needs a folder and depth 1 a station. The search does not go back to
            // try a second folder of the same title.
            if (titleOf(pModel, index) == pPath.at(depth) &&
                pModel.getItem(index)->getIsFolder() != last)
                found = index;
        }
        if (!found.isValid())
            return {};
        parent = found;
    }
    return parent;
}

QStringList stationPath(const TreeModel &pModel, const QModelIndex &pIndex)
{
    QStringList path;
    for (QModelIndex index = pIndex; index.isValid(); index = index.parent())
        path.prepend(titleOf(pModel, index));
    return path;
}

QList<QStringList> stationPaths(const TreeModel &pModel)
{
    QList<QStringList> paths;
    QStringList above;
    collect(pModel, QModelIndex(), above, paths);
    return paths;
}

QList<RadioCL *> stationAndFolder(const TreeModel &pModel, const QModelIndex &pIndex)
{
    QList<RadioCL *> stations;
    if (!pIndex.isValid())
        return stations;
    const QModelIndex folder = pIndex.parent();
    const int rows = pModel.rowCount(folder);
    for (int step = 0; step < rows; ++step) {
        // Wraps round the folder: from row 2 of 4 the order is 2, 3, 0, 1. A valid pIndex means at
        // least one row, so the remainder is never taken by zero.
        const QModelIndex index = pModel.index((pIndex.row() + step) % rows, 0, folder);
        TreeItem *item = pModel.getItem(index);
        if (!item->getIsFolder() && item->radio())
            stations << item->radio();
    }
    return stations;
}

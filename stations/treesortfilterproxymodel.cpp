#include "stations/treesortfilterproxymodel.h"

TreeSortFilterProxyModel::TreeSortFilterProxyModel(QObject *pParent)
    : QSortFilterProxyModel(pParent)
{
    setRecursiveFilteringEnabled(true);
}

TreeSortFilterProxyModel::~TreeSortFilterProxyModel() = default;

QRegExp TreeSortFilterProxyModel::patternFromText(const QString &pText)
{
    return QRegExp(pText, Qt::CaseInsensitive, QRegExp::RegExp);
}

bool TreeSortFilterProxyModel::filterAcceptsRow(int pSourceRow,
                                                const QModelIndex &pSourceParent) const
{
    const QRegExp pattern = filterRegExp();
    if (pattern.isEmpty())
        return true;
    if (!pattern.isValid())
        return false;
    return acceptsRow(pattern, pSourceRow, pSourceParent);
}

bool TreeSortFilterProxyModel::acceptsRow(const QRegExp &pPattern, int pSourceRow,
                                          const QModelIndex &pSourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    const QModelIndex index = source->index(pSourceRow, filterKeyColumn(), pSourceParent);
    const int children = source->rowCount(index);
    for (int row = 0; row < children; ++row) {
        if (acceptsRow(pPattern, row, index))
            return true;
    }
    return pPattern.indexIn(source->data(index, filterRole()).toString()) >= 0;
}

/*
 * Keeps a tree row visible when its own text or that of a row below it matches the filter. Setting
 * a new text refilters at once, with a second pass if the matcher drops from expression to plain
 * text during the first, so that no row keeps an outdated verdict. When the drop happens while
 * rows are filtered at other times, a queued call refilters later, guarded by refilterQueued so
 * that one is pending at a time.
 */
#include "stations/treesortfilterproxymodel.h"

TreeSortFilterProxyModel::TreeSortFilterProxyModel(QObject *pParent)
    : QSortFilterProxyModel(pParent)
{
    setRecursiveFilteringEnabled(true);
}

TreeSortFilterProxyModel::~TreeSortFilterProxyModel() = default;

void TreeSortFilterProxyModel::setFilterText(const QString &pText)
{
    const QString oldNote = stationMatcher.note();
    stationMatcher = StationMatcher(pText);
    const bool expression = stationMatcher.mode() == StationMatcher::Mode::Expression;
    // While this is set, filterAcceptsRow() queues nothing, since the second invalidateFilter()
    // below already covers a fall-back.
    passRunning = true;
    stationMatcher.startPass();
    invalidateFilter();
    stationMatcher.endPass();
    // Rows matched before a fall-back were matched as an expression.
    if (expression && stationMatcher.mode() == StationMatcher::Mode::PlainText)
        invalidateFilter();
    passRunning = false;
    if (stationMatcher.note() != oldNote)
        emit filterNoteChanged(stationMatcher.note());
}

void TreeSortFilterProxyModel::refilter()
{
    refilterQueued = false;
    invalidateFilter();
    emit filterNoteChanged(stationMatcher.note());
}

bool TreeSortFilterProxyModel::filterAcceptsRow(int pSourceRow,
                                                const QModelIndex &pSourceParent) const
{
    if (stationMatcher.mode() == StationMatcher::Mode::Everything)
        return true;
    const bool expression = stationMatcher.mode() == StationMatcher::Mode::Expression;
    const bool accepted = acceptsRow(pSourceRow, pSourceParent);
    // A row that changed between passes hit the bound: the proxy cannot be refiltered
    // from inside its own filtering.
    if (expression && stationMatcher.mode() == StationMatcher::Mode::PlainText && !passRunning &&
        !refilterQueued) {
        // Filtering is const, yet the flag must change and the call needs a non-const receiver.
        auto *self = const_cast<TreeSortFilterProxyModel *>(this);
        self->refilterQueued = true;
        QMetaObject::invokeMethod(self, &TreeSortFilterProxyModel::refilter, Qt::QueuedConnection);
    }
    return accepted;
}

bool TreeSortFilterProxyModel::acceptsRow(int pSourceRow, const QModelIndex &pSourceParent) const
{
    const QAbstractItemModel *source = sourceModel();
    const QModelIndex index = source->index(pSourceRow, filterKeyColumn(), pSourceParent);
    const int children = source->rowCount(index);
    // One match below is enough, so the row's own text is read only when nothing under it passed.
    for (int row = 0; row < children; ++row) {
        if (acceptsRow(row, index))
            return true;
    }
    return stationMatcher.matches(source->data(index, filterRole()).toString());
}

QVariant TreeSortFilterProxyModel::data(const QModelIndex &pIndex, int pRole) const
{
    if (pRole == Qt::DecorationRole && decorationOf && pIndex.column() == 0)
        return decorationOf(mapToSource(pIndex));
    return QSortFilterProxyModel::data(pIndex, pRole);
}

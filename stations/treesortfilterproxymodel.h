// The sorting and filtering proxy that the station tree view shows.
#pragma once

#include <QSortFilterProxyModel>

// A row passes when its title matches the filter pattern or when any row below it
// passes, so every shown station keeps its chain of folders. An empty pattern shows
// everything; a pattern that is not a valid expression shows nothing. Qt's recursive
// mode is on as well, only so that a change below a folder makes the proxy look at
// the folder again.
// Main thread only.
class TreeSortFilterProxyModel : public QSortFilterProxyModel
{
public:
    explicit TreeSortFilterProxyModel(QObject *pParent = nullptr);
    ~TreeSortFilterProxyModel() override;

    // The filter line's text as a case-insensitive, Perl-like expression.
    static QRegExp patternFromText(const QString &pText);

protected:
    bool filterAcceptsRow(int pSourceRow, const QModelIndex &pSourceParent) const override;

private:
    bool acceptsRow(const QRegExp &pPattern, int pSourceRow,
                    const QModelIndex &pSourceParent) const;
};

// The sorting and filtering proxy that the station tree view shows.
#pragma once

#include <functional>

#include <QSortFilterProxyModel>

#include "stations/stationmatcher.h"

// A row passes when its title matches the filter text or when any row below it
// passes, so every shown station keeps its chain of folders. An empty text shows
// everything. Qt's recursive mode is on as well, only so that a change below a folder
// makes the proxy look at the folder again.
// Main thread only.
class TreeSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit TreeSortFilterProxyModel(QObject *pParent = nullptr);
    ~TreeSortFilterProxyModel() override;

    // The filter line's text, matched as StationMatcher says.
    void setFilterText(const QString &pText);
    const StationMatcher &matcher() const { return stationMatcher; }
    // What a row shows beside its title (a station's logo), from its source
    // index; none set: nothing.
    using DecorationOf = std::function<QVariant(const QModelIndex &pSource)>;
    void setDecorationOf(DecorationOf pDecorationOf) { decorationOf = std::move(pDecorationOf); }
    QVariant data(const QModelIndex &pIndex, int pRole = Qt::DisplayRole) const override;

signals:
    // Why the text is matched as plain text; empty when it is not.
    void filterNoteChanged(const QString &pNote);

protected:
    bool filterAcceptsRow(int pSourceRow, const QModelIndex &pSourceParent) const override;

private:
    bool acceptsRow(int pSourceRow, const QModelIndex &pSourceParent) const;
    // After a fall-back to plain text: every row again, the same way.
    void refilter();

    // Mutable: a match may find the text too costly and fall back to plain text.
    mutable StationMatcher stationMatcher;
    bool passRunning = false; // setFilterText() filters every row itself
    bool refilterQueued = false;
    DecorationOf decorationOf;
};

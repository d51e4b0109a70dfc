// The stations next to one another as the tree shows them (sorted, filtered):
// what Next and Previous of the desktop's media controls play, and where they
// start from.
#pragma once

#include <QModelIndex>

class QAbstractProxyModel;
class RadioCL;
class TreeModel;

// Main thread only. Indexes are the view's (of pView, over pModel).
class StationNavigator
{
public:
    StationNavigator(const TreeModel *pModel, const QAbstractProxyModel *pView)
        : model_(pModel), view_(pView)
    {}

    bool isStation(const QModelIndex &pRow) const;
    // The row Play, Next and Previous start from: the station being played (or
    // played last) where the view still shows it, else pCurrent.
    QModelIndex reference(const RadioCL *pPlaying, const QModelIndex &pCurrent) const;
    // The nearest station row pStep rows away in pFrom's folder (1: the next,
    // -1: the previous); subfolders are passed over. Invalid when there is none.
    QModelIndex neighbour(const QModelIndex &pFrom, int pStep) const;

private:
    const TreeModel *model_;
    const QAbstractProxyModel *view_;
};

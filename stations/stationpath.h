// A station named by its path in the tree (folders, then its title), as the
// schedule names it, and the stations an alarm tries after it.
#pragma once

#include <QList>
#include <QModelIndex>
#include <QStringList>

class RadioCL;
class TreeModel;

// The station at pPath (each part a folder's or the station's title; the
// first that matches), invalid when there is none.
QModelIndex stationIndex(const TreeModel &pModel, const QStringList &pPath);
// The titles of pIndex and the folders above it.
QStringList stationPath(const TreeModel &pModel, const QModelIndex &pIndex);
// Every station of the tree by its path, in the tree's order.
QList<QStringList> stationPaths(const TreeModel &pModel);
// The station at pIndex, then the other stations of its folder: those after
// it, then those before.
QList<RadioCL *> stationAndFolder(const TreeModel &pModel, const QModelIndex &pIndex);

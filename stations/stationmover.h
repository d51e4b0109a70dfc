// Moving stations and folders to another folder of the station tree: by dragging
// them within the tree view, and with Ctrl+X, then Ctrl+V.
#pragma once

#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>

class QMimeData;
class QTreeView;
class TreeModel;

// Works on the station model's rows behind the view's filter proxy, so a move takes a
// folder with all of its rows, also those the filter hides. Each move saves the list.
// Child of the view; main thread only.
class StationMover : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(StationMover)
public:
    explicit StationMover(QTreeView *pView);

    // The folder that a row of the view stands for: the row itself when it is a
    // folder, the folder holding it when it is a station, the top level for none.
    QModelIndex folderOf(const QModelIndex &pViewIndex) const;

    // Runs a drag of the selected rows; a drop on this view moves them.
    void startDrag();
    bool isOwnDrag(const QMimeData *pData) const;
    bool canDropInto(const QModelIndex &pFolder) const;
    void dropInto(const QModelIndex &pFolder);

    // Nothing moves before the paste; a new cut replaces the last one.
    void cutSelection();
    bool hasCut() const { return !cut.isEmpty(); }
    void forgetCut();
    void pasteInto(const QModelIndex &pFolder);
    // Whether a row of the view is cut (it is drawn in italics).
    bool isCut(const QModelIndex &pViewIndex) const;

signals:
    void refused(const QString &pWhy);

private:
    TreeModel *stations() const;
    QModelIndex toSource(const QModelIndex &pViewIndex) const;
    QModelIndex toView(const QModelIndex &pSource) const;
    QList<QPersistentModelIndex> selectedRows() const;
    void move(const QList<QPersistentModelIndex> &pRows, const QModelIndex &pFolder);

    QTreeView *view;                      // the parent
    QList<QPersistentModelIndex> dragged; // while a drag started here runs
    QList<QPersistentModelIndex> cut;
};

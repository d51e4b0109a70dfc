// The station tree view: imports stations from dropped playlist files and addresses.
#pragma once

#include <QList>
#include <QModelIndex>
#include <QTreeView>
#include <QUrl>

class QMimeData;
class RadioCL;
class StationMover;
class TreeNotice;

// Shows the filter proxy and remembers the station model behind it. A drop of
// addresses returns at once; each station made from it is handed out through
// AddStationSig when its playlist has been fetched, and the receiver takes it over.
// Rows dragged within the view, or cut with Ctrl+X and pasted with Ctrl+V (Escape
// forgets the cut), move into the folder at the drop or the current row: a station
// stands for its folder, empty space for the top level. Main thread only.
class RTreeView : public QTreeView
{
    Q_OBJECT
    Q_DISABLE_COPY(RTreeView)
public:
    // Playlists fetched per drop; the rest of a drop is ignored.
    static constexpr int kMaxDroppedUrls = 32;

    explicit RTreeView(QWidget *pParent = nullptr);
    ~RTreeView() override;

    // Call after the view has been given the station model: that model becomes the
    // source, pProxyModel the model shown. The view owns neither.
    void SetProxyModel(QAbstractItemModel *pProxyModel);
    void AddRadio(RadioCL *pRadio, const QModelIndex &pParent);
    // What a drop of these on pTarget (a row of the view; invalid: the top)
    // adds: the stations of playlists, station lists through a preview.
    void importUrls(const QList<QUrl> &pUrls, const QModelIndex &pTarget);

    QAbstractItemModel *sourceModel() const { return sourceItemModel; }
    QAbstractItemModel *proxyModel() const { return proxyItemModel; }

    // A message across the bottom of the tree that blocks nothing.
    void showNotice(const QString &pText);
    void showSaveFailure(const QString &pFileName, const QString &pReason);

signals:
    void changed(const QMimeData *mimeData);
    // pParent: for a drop, the station model's index of the folder dropped on (invalid
    // for the top level, also when that folder was deleted during the fetch).
    void AddStationSig(QModelIndex pParent, RadioCL *pRadio);
    // A dropped address that gave no station, with the reason, for the user.
    void importFailed(const QString &pMessage);
    // A local XSPF file was dropped: a list of stations, to be imported into
    // pFolder (the station model's index; invalid for the top level).
    void stationListDropped(const QString &pPath, const QModelIndex &pFolder);
    void treeSelectionChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious);

protected:
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;
    void currentChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious) override;
    void startDrag(Qt::DropActions pSupportedActions) override;
    void keyPressEvent(QKeyEvent *pEvent) override;

private:
    void importDrop(QDropEvent *pEvent);

    QAbstractItemModel *sourceItemModel = nullptr; // not owned
    QAbstractItemModel *proxyItemModel = nullptr;  // not owned
    TreeNotice *notice = nullptr;                  // child
    StationMover *mover = nullptr;                 // child
};

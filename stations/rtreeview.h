// The station tree view: imports stations from dropped playlist files and addresses.
#pragma once

#include <QModelIndex>
#include <QTreeView>

class QMimeData;
class RadioCL;

// Shows the filter proxy and remembers the station model behind it. A drop returns at
// once; each station made from it is handed out through AddStationSig when its
// playlist has been fetched, and the receiver takes it over. Main thread only.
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

    QAbstractItemModel *sourceModel() const { return sourceItemModel; }
    QAbstractItemModel *proxyModel() const { return proxyItemModel; }

signals:
    void changed(const QMimeData *mimeData);
    // pParent: for a drop, the station model's index of the folder dropped on (invalid
    // for the top level, also when that folder was deleted during the fetch).
    void AddStationSig(QModelIndex pParent, RadioCL *pRadio);
    // A dropped address that gave no station, with the reason, for the user.
    void importFailed(const QString &pMessage);
    void treeSelectionChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious);

protected:
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;
    void currentChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious) override;

private:
    // The station model's folder that a drop at pPos fills.
    QModelIndex dropFolder(const QPoint &pPos) const;

    QAbstractItemModel *sourceItemModel = nullptr; // not owned
    QAbstractItemModel *proxyItemModel = nullptr;  // not owned
};

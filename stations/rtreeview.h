// The station tree view: imports stations from dropped playlist files and addresses.
#pragma once

#include <QModelIndex>
#include <QTreeView>

class QMimeData;
class RadioCL;

// Shows the filter proxy and remembers the station model behind it. Each station made
// from a drop is handed out through AddStationSig; the receiver takes it over.
// Main thread only: a drop may fetch playlists in a local event loop.
class RTreeView : public QTreeView
{
    Q_OBJECT
    Q_DISABLE_COPY(RTreeView)
public:
    // Playlists fetched one after the other per drop; the rest of a drop is ignored.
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
    void AddStationSig(QModelIndex pParent, RadioCL *pRadio);
    void treeSelectionChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious);

protected:
    void dragEnterEvent(QDragEnterEvent *pEvent) override;
    void dragMoveEvent(QDragMoveEvent *pEvent) override;
    void dragLeaveEvent(QDragLeaveEvent *pEvent) override;
    void dropEvent(QDropEvent *pEvent) override;
    void currentChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious) override;

private:
    QAbstractItemModel *sourceItemModel = nullptr; // not owned
    QAbstractItemModel *proxyItemModel = nullptr;  // not owned
};

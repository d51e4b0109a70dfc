#include "stations/rtreeview.h"

#include <memory>

#include <QDebug>
#include <QDropEvent>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QPointer>

#include "stations/playlistcl.h"
#include "stations/radiocl.h"

RTreeView::RTreeView(QWidget *pParent) : QTreeView(pParent)
{
    setAcceptDrops(true);
}

RTreeView::~RTreeView() = default;

void RTreeView::SetProxyModel(QAbstractItemModel *pProxyModel)
{
    sourceItemModel = model();
    proxyItemModel = pProxyModel;
    setModel(pProxyModel);
}

void RTreeView::AddRadio(RadioCL *pRadio, const QModelIndex &pParent)
{
    qDebug() << "Adding radio: ";
    emit AddStationSig(pParent, pRadio);
}

void RTreeView::dragEnterEvent(QDragEnterEvent *pEvent)
{
    qDebug() << "dragEnterEvent";
    pEvent->acceptProposedAction();
    emit changed(pEvent->mimeData());
}

void RTreeView::dragMoveEvent(QDragMoveEvent *pEvent)
{
    pEvent->acceptProposedAction();
}

void RTreeView::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    qDebug() << "dragEventLeave";
    pEvent->accept();
}

void RTreeView::dropEvent(QDropEvent *pEvent)
{
    const QList<QUrl> dropped = pEvent->mimeData()->urls();
    qDebug() << "Drop event urls=" << dropped;
    const QList<QUrl> taken = dropped.mid(0, kMaxDroppedUrls);

    // Fetches run an event loop; rows may come and go meanwhile, so the target is
    // held as a persistent index.
    const QPersistentModelIndex target = indexAt(pEvent->pos());
    const QString targetTitle = target.sibling(target.row(), 0).data().toString();
    qDebug() << "Dropped @" << targetTitle;

    const QPointer<RTreeView> self(this);
    for (const QUrl &url : taken) {
        if (url.toString().isEmpty())
            continue;
        RadioCL *radio = nullptr;
        {
            PlaylistCL playlist;
            radio = playlist.Parse(url);
        }
        if (!self) {
            delete radio; // the window went away during the fetch
            return;
        }
        if (radio)
            AddRadio(radio, target);
    }
    if (target.isValid())
        qDebug() << "==>" << targetTitle;
    for (const QUrl &url : taken)
        qDebug() << url;
    pEvent->acceptProposedAction();
}

void RTreeView::currentChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious)
{
    QTreeView::currentChanged(pCurrent, pPrevious);
    if (pCurrent.isValid())
        scrollTo(pCurrent, EnsureVisible);
    emit treeSelectionChanged(pCurrent, pPrevious);
}

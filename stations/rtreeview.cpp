#include "stations/rtreeview.h"

#include <QAbstractProxyModel>
#include <QDebug>
#include <QDropEvent>
#include <QMimeData>
#include <QPersistentModelIndex>

#include "stations/playlistimport.h"
#include "stations/radiocl.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"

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

QModelIndex RTreeView::dropFolder(const QPoint &pPos) const
{
    QModelIndex source = indexAt(pPos).siblingAtColumn(0);
    if (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model()))
        source = proxy->mapToSource(source);
    const auto *stations = qobject_cast<const TreeModel *>(source.model());
    if (stations && !stations->getItem(source)->getIsFolder())
        return source.parent();
    return source;
}

void RTreeView::dropEvent(QDropEvent *pEvent)
{
    const QList<QUrl> dropped = pEvent->mimeData()->urls();
    qDebug() << "Drop event urls=" << dropped;
    QList<QUrl> taken;
    for (const QUrl &url : dropped.mid(0, kMaxDroppedUrls)) {
        if (!url.toString().isEmpty())
            taken << url;
    }

    const QModelIndex target = indexAt(pEvent->pos());
    const QString targetTitle = target.siblingAtColumn(0).data().toString();
    qDebug() << "Dropped @" << targetTitle;
    // Rows may come and go while the playlists are fetched.
    const QPersistentModelIndex folder = dropFolder(pEvent->pos());
    auto *import = new PlaylistImport(this);
    connect(import, &PlaylistImport::stationFetched, this,
            [this, folder](RadioCL *pRadio) { AddRadio(pRadio, folder); });
    connect(
        import, &PlaylistImport::fetchFailed, this,
        [this](const QUrl &pUrl, const QString &pFailure) {
            emit importFailed(
                tr("Not added: %1 (%2)").arg(pUrl.toDisplayString(QUrl::RemovePassword), pFailure));
        });
    import->start(taken);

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

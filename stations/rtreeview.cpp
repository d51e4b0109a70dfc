/*
 * Receives drags, drops and keys for the station tree and decides which helper deals with them.
 * Rows of its own go to StationMover, which finds the target folder and moves them; foreign
 * addresses go to importUrls(), which passes XSPF files on by signal and gives the rest to a
 * PlaylistImport. Fetched stations come back later through AddRadio(), which only emits
 * AddStationSig, so the view never changes the model for them itself. Failed imports and refused
 * moves both end as a notice at the bottom of the tree.
 */
#include "stations/rtreeview.h"

#include <QDebug>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPersistentModelIndex>

#include "stations/playlistimport.h"
#include "stations/radiocl.h"
#include "stations/stationmover.h"
#include "stations/treenotice.h"

RTreeView::RTreeView(QWidget *pParent)
    : QTreeView(pParent), notice(new TreeNotice(this)), mover(new StationMover(this))
{
    setAcceptDrops(true);
    // Rows are dragged to other folders, also several at once.
    setDragEnabled(true);
    setDragDropMode(DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(ExtendedSelection);
    // Every row is one line of text: the view lays out a list of 50,000 from the
    // height of one row instead of asking for each.
    setUniformRowHeights(true);
    connect(this, &RTreeView::importFailed, this, &RTreeView::showNotice);
    connect(mover, &StationMover::refused, this, &RTreeView::showNotice);
}

RTreeView::~RTreeView() = default;

void RTreeView::SetProxyModel(QAbstractItemModel *pProxyModel)
{
    // The source must be read before setModel(); afterwards model() would return the proxy.
    sourceItemModel = model();
    proxyItemModel = pProxyModel;
    setModel(pProxyModel);
}

void RTreeView::showNotice(const QString &pText)
{
    notice->showMessage(pText);
}

void RTreeView::showSaveFailure(const QString &pFileName, const QString &pReason)
{
    showNotice(tr("The station list could not be saved to %1: %2. The change shows here but "
                  "is lost when the player ends, unless a later change saves it.")
                   .arg(pFileName, pReason));
}

void RTreeView::AddRadio(RadioCL *pRadio, const QModelIndex &pParent)
{
    qDebug() << "Adding radio: ";
    emit AddStationSig(pParent, pRadio);
}

void RTreeView::dragEnterEvent(QDragEnterEvent *pEvent)
{
    qDebug() << "dragEnterEvent";
    if (mover->isOwnDrag(pEvent->mimeData())) {
        // The base handler is not called here, so the dragging state it would set is set by hand;
        // leaving and dropping reset it.
        setState(DraggingState);
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
    } else {
        pEvent->acceptProposedAction();
    }
    emit changed(pEvent->mimeData());
}

void RTreeView::dragMoveEvent(QDragMoveEvent *pEvent)
{
    // The base view scrolls when the drag nears an edge; what is accepted is decided here.
    QTreeView::dragMoveEvent(pEvent);
    // The base call may have accepted or ignored the event by its own rules, so each branch below
    // sets the answer anew.
    if (!mover->isOwnDrag(pEvent->mimeData())) {
        pEvent->acceptProposedAction();
    } else if (mover->canDropInto(mover->folderOf(indexAt(pEvent->pos())))) {
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
    } else {
        // Refuses this position only; the next move event asks again.
        pEvent->ignore();
    }
}

void RTreeView::dragLeaveEvent(QDragLeaveEvent *pEvent)
{
    qDebug() << "dragEventLeave";
    stopAutoScroll();
    setState(NoState);
    pEvent->accept();
}

void RTreeView::dropEvent(QDropEvent *pEvent)
{
    // The base dropEvent() is bypassed, so the scrolling and state it would end are ended here,
    // for both kinds of drop.
    stopAutoScroll();
    setState(NoState);
    if (mover->isOwnDrag(pEvent->mimeData())) {
        mover->dropInto(mover->folderOf(indexAt(pEvent->pos())));
        pEvent->setDropAction(Qt::MoveAction);
        pEvent->accept();
        return;
    }
    importDrop(pEvent);
}

void RTreeView::importDrop(QDropEvent *pEvent)
{
    importUrls(pEvent->mimeData()->urls(), indexAt(pEvent->pos()));
    pEvent->acceptProposedAction();
}

void RTreeView::importUrls(const QList<QUrl> &pUrls, const QModelIndex &pTarget)
{
    qDebug() << "Drop event urls=" << pUrls;
    const QString targetTitle = pTarget.siblingAtColumn(0).data().toString();
    qDebug() << "Dropped @" << targetTitle;
    // Rows may come and go while the playlists are fetched.
    const QPersistentModelIndex folder = mover->folderOf(pTarget);

    QList<QUrl> taken;
    // The limit counts addresses before they are sorted: of 40 dropped, the last 8 are ignored
    // even if some of the first 32 are XSPF files or empty.
    for (const QUrl &url : pUrls.mid(0, kMaxDroppedUrls)) {
        // A station list rather than a station's playlist.
        if (url.isLocalFile() && url.path().endsWith(QLatin1String(".xspf"), Qt::CaseInsensitive))
            emit stationListDropped(url.toLocalFile(), folder);
        else if (!url.toString().isEmpty())
            taken << url;
    }
    // Made even when nothing was taken: an empty import finishes from the event loop and deletes
    // itself.
    auto *import = new PlaylistImport(this);
    // The lambda keeps its own copy of the persistent index. If the folder is deleted meanwhile,
    // that index turns invalid and the station goes to the top level.
    connect(import, &PlaylistImport::stationFetched, this,
            [this, folder](RadioCL *pRadio) { AddRadio(pRadio, folder); });
    connect(
        import, &PlaylistImport::fetchFailed, this,
        [this](const QUrl &pUrl, const QString &pFailure) {
            // The address is shown to the user, so a password contained in it is left out.
            emit importFailed(
                tr("Not added: %1 (%2)").arg(pUrl.toDisplayString(QUrl::RemovePassword), pFailure));
        });
    import->start(taken);

    if (pTarget.isValid())
        qDebug() << "==>" << targetTitle;
    for (const QUrl &url : taken)
        qDebug() << url;
}

void RTreeView::startDrag(Qt::DropActions)
{
    mover->startDrag();
}

void RTreeView::keyPressEvent(QKeyEvent *pEvent)
{
    // Paste is consumed even with nothing cut, whereas Escape is taken only while a cut is pending
    // and otherwise reaches the base view.
    if (pEvent->matches(QKeySequence::Cut)) {
        mover->cutSelection();
    } else if (pEvent->matches(QKeySequence::Paste)) {
        if (mover->hasCut())
            mover->pasteInto(mover->folderOf(currentIndex()));
    } else if (pEvent->key() == Qt::Key_Escape && mover->hasCut()) {
        mover->forgetCut();
    } else {
        QTreeView::keyPressEvent(pEvent);
        return;
    }
    pEvent->accept();
}

void RTreeView::currentChanged(const QModelIndex &pCurrent, const QModelIndex &pPrevious)
{
    QTreeView::currentChanged(pCurrent, pPrevious);
    if (pCurrent.isValid())
        scrollTo(pCurrent, EnsureVisible);
    // Emitted for an invalid current index as well, so receivers also learn that no row is current
    // any more.
    emit treeSelectionChanged(pCurrent, pPrevious);
}

// The desktop's media controls (panels, media keys, playerctl) over the MPRIS
// service: what they ask for goes the way of the window's own controls, and
// what they show follows the playback controller and the volume slider.
#include <cmath>

#include <QAbstractProxyModel>
#include <QAction>
#include <QDebug>

#include "app/mprisservice.h"
#include "engine/volumecontroller.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "ui/mainwindow.h"

namespace {

bool isStationRow(const TreeModel *pModel, const QAbstractProxyModel *pView,
                  const QModelIndex &pIndex)
{
    return pIndex.isValid() && !pModel->getItem(pView->mapToSource(pIndex))->getIsFolder();
}

// The row of pStation in the source model, searched depth first; invalid when
// it is no longer in the tree.
QModelIndex rowOf(const TreeModel *pModel, const RadioCL *pStation, const QModelIndex &pParent)
{
    for (int row = 0; row < pModel->rowCount(pParent); ++row) {
        const QModelIndex index = pModel->index(row, 0, pParent);
        if (pModel->getItem(index)->holds(pStation))
            return index;
        const QModelIndex inside = rowOf(pModel, pStation, index);
        if (inside.isValid())
            return inside;
    }
    return {};
}

// The nearest station row pStep rows away in the same folder, in the order the
// view shows (sorted, filtered); subfolders are passed over.
QModelIndex neighbourStation(const TreeModel *pModel, const QAbstractProxyModel *pView,
                             const QModelIndex &pFrom, int pStep)
{
    if (!pFrom.isValid())
        return {};
    const QModelIndex folder = pFrom.parent();
    for (int row = pFrom.row() + pStep; row >= 0 && row < pView->rowCount(folder); row += pStep) {
        const QModelIndex candidate = pView->index(row, 0, folder);
        if (isStationRow(pModel, pView, candidate))
            return candidate;
    }
    return {};
}

} // namespace

void MainWindow::connectDesktopControls()
{
    desktopControls = new MprisService(this);
    MprisService *mpris = desktopControls;

    // The view row that Play, Next and Previous start from: the station being
    // played (or played last) where it is still shown, else the current row.
    const auto reference = [this]() -> QModelIndex {
        if (RadioCL *station = playbackControl->station()) {
            const QModelIndex shown =
                proxyModel->mapFromSource(rowOf(model, station, QModelIndex()));
            if (shown.isValid())
                return shown;
        }
        return ui.radioTree->currentIndex();
    };
    const auto playRow = [this](const QModelIndex &pRow) {
        ui.radioTree->setCurrentIndex(pRow);
        ui.radioTree->scrollTo(pRow);
        playTreeItem(proxyModel->mapToSource(pRow));
    };
    // Play and the Play button agree: the current station row, else the last station.
    const auto play = [this, playRow] {
        const QModelIndex current = ui.radioTree->currentIndex();
        if (isStationRow(model, proxyModel, current))
            playRow(current);
        else
            playbackControl->playAgain();
    };
    const auto updateNavigation = [this, mpris, reference] {
        const QModelIndex from = reference();
        mpris->setCanPlay(playbackControl->station() ||
                          isStationRow(model, proxyModel, ui.radioTree->currentIndex()));
        mpris->setCanGoNext(neighbourStation(model, proxyModel, from, 1).isValid());
        mpris->setCanGoPrevious(neighbourStation(model, proxyModel, from, -1).isValid());
    };

    connect(mpris, &MprisService::raiseRequested, this,
            [this] { iconActivated(QSystemTrayIcon::Trigger); });
    connect(mpris, &MprisService::quitRequested, quitAction, &QAction::trigger);
    connect(mpris, &MprisService::playRequested, this, play);
    connect(mpris, &MprisService::stopRequested, this, &MainWindow::StopPlayback);
    connect(mpris, &MprisService::playPauseRequested, this, [this, play] {
        if (playbackControl->isActive())
            StopPlayback();
        else
            play();
    });
    const auto step = [this, reference, playRow](int pStep) {
        const QModelIndex to = neighbourStation(model, proxyModel, reference(), pStep);
        if (to.isValid())
            playRow(to);
    };
    connect(mpris, &MprisService::nextRequested, this, [step] { step(1); });
    connect(mpris, &MprisService::previousRequested, this, [step] { step(-1); });
    // A write moves the slider, which sets the output volume as a drag would.
    connect(mpris, &MprisService::volumeRequested, this,
            [this](double pVolume) { ui.slVolume->setValue(int(std::lround(pVolume * 100.0))); });

    PlaybackController *control = playbackControl.get();
    connect(control, &PlaybackController::stateChanged, mpris,
            [this, mpris, updateNavigation](PlaybackController::State pState) {
                using State = PlaybackController::State;
                // A new attempt shows the station until its stream tells a track;
                // without a stream the window shows no track either.
                if (pState == State::Connecting)
                    mpris->setStation(playbackControl->stationTitle());
                else if (pState == State::Idle || !playbackControl->stream())
                    mpris->setTrackText(QString());
                // The address that opened; while connecting, the first one tried.
                if (playbackControl->stream())
                    mpris->setStreamUrl(playbackControl->streamUrl());
                mpris->setActivity(!playbackControl->isActive() ? MprisService::Activity::Stopped
                                   : playbackControl->isPlaying()
                                       ? MprisService::Activity::Playing
                                       : MprisService::Activity::Starting);
                updateNavigation();
            });
    connect(control, &PlaybackController::connectingStarted, mpris,
            [mpris](const QString &, const QString &pUrl) { mpris->setStreamUrl(pUrl); });
    connect(control, &PlaybackController::trackChanged, mpris, &MprisService::setTrackText);

    // The slider shows whole percent.
    const auto showVolume = [mpris](int pValue) {
        mpris->setVolume(pValue / 100.0);
    };
    connect(ui.slVolume, &QSlider::valueChanged, mpris, showVolume);
    // A volume read from the device moves the slider without its signal.
    connect(volumeControl.get(), &VolumeController::volumeShown, mpris, showVolume);
    showVolume(ui.slVolume->value());

    connect(ui.radioTree, &RTreeView::treeSelectionChanged, mpris, updateNavigation);
    connect(proxyModel, &QAbstractItemModel::rowsInserted, mpris, updateNavigation);
    connect(proxyModel, &QAbstractItemModel::rowsRemoved, mpris, updateNavigation);
    connect(proxyModel, &QAbstractItemModel::rowsMoved, mpris, updateNavigation);
    connect(proxyModel, &QAbstractItemModel::layoutChanged, mpris, updateNavigation);
    connect(proxyModel, &QAbstractItemModel::modelReset, mpris, updateNavigation);
    updateNavigation();

    mpris->start();
}

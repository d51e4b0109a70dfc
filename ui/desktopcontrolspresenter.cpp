/*
 * Connects the MPRIS service with the playback controller, the volume slider and the station tree.
 * Requests from the desktop go to the controller or the slider, or leave as signals; changes
 * travel back through showState(), showVolume() and updateNavigation(), which push values to the
 * service. The constructor makes the connections and hands over the first volume and navigation
 * values, and start() then starts the service. Navigation is worked out again when the tree's
 * selection, the rows of the view or the playback state change.
 */
#include "ui/desktopcontrolspresenter.h"

#include <cmath>

#include <QAbstractProxyModel>
#include <QSlider>

#include "app/mprisservice.h"
#include "engine/volumecontroller.h"
#include "stations/rtreeview.h"

DesktopControlsPresenter::DesktopControlsPresenter(
    PlaybackController *pPlayback, VolumeController *pVolume, const TreeModel *pModel,
    const QAbstractProxyModel *pView, RTreeView *pTree, QSlider *pSlider, QObject *pParent)
    : QObject(pParent), playback_(pPlayback), view_(pView), tree_(pTree), navigator_(pModel, pView),
      mpris_(new MprisService(this))
{
    connect(mpris_, &MprisService::raiseRequested, this, &DesktopControlsPresenter::raiseRequested);
    connect(mpris_, &MprisService::quitRequested, this, &DesktopControlsPresenter::quitRequested);
    connect(mpris_, &MprisService::playRequested, this, &DesktopControlsPresenter::play);
    connect(mpris_, &MprisService::stopRequested, this, &DesktopControlsPresenter::stopRequested);
    connect(mpris_, &MprisService::playPauseRequested, this, &DesktopControlsPresenter::playPause);
    connect(mpris_, &MprisService::pauseRequested, playback_, &PlaybackController::pause);
    connect(mpris_, &MprisService::seekRequested, playback_, &PlaybackController::moveBy);
    connect(mpris_, &MprisService::positionRequested, playback_, &PlaybackController::moveTo);
    // The controller counts in milliseconds, MPRIS in microseconds: a move to 1500 ms is announced
    // as 1500000.
    connect(playback_, &PlaybackController::moved, mpris_,
            [this](qint64 pPositionMs) { emit mpris_->seeked(pPositionMs * 1000); });
    // The service gets a function instead of a value, so each call reads the controller's present
    // position. A negative position becomes 0, and 2500 ms becomes 2500000.
    mpris_->setPositionSource([this] {
        const qint64 ms = playback_->positionMs();
        return ms < 0 ? qlonglong(0) : qlonglong(ms) * 1000;
    });
    connect(mpris_, &MprisService::nextRequested, this, [this] { step(1); });
    connect(mpris_, &MprisService::previousRequested, this, [this] { step(-1); });
    // A write moves the slider, which sets the output volume as a drag would.
    connect(mpris_, &MprisService::volumeRequested, pSlider,
            [pSlider](double pVolume) { pSlider->setValue(int(std::lround(pVolume * 100.0))); });

    connect(playback_, &PlaybackController::stateChanged, this,
            &DesktopControlsPresenter::showState);
    // The activity shown also depends on isPaused(), so a pause or resume runs showState() again
    // with the present state.
    connect(playback_, &PlaybackController::pausedChanged, this,
            [this] { showState(playback_->state()); });
    // Pausing becomes possible once the stream plays with its time shift.
    connect(playback_, &PlaybackController::statusTick, this,
            [this] { mpris_->setCanPause(playback_->canPause()); });
    connect(playback_, &PlaybackController::connectingStarted, mpris_,
            [this](const QString &, const QString &pUrl) { mpris_->setStreamUrl(pUrl); });
    connect(playback_, &PlaybackController::trackChanged, mpris_, &MprisService::setTrackText);

    connect(pSlider, &QSlider::valueChanged, this, &DesktopControlsPresenter::showVolume);
    // A volume read from the device moves the slider without its signal.
    connect(pVolume, &VolumeController::volumeShown, this, &DesktopControlsPresenter::showVolume);
    // valueChanged comes only with a change, so the value the slider already has is handed over
    // once here.
    showVolume(pSlider->value());

    connect(tree_, &RTreeView::treeSelectionChanged, this,
            &DesktopControlsPresenter::updateNavigation);
    // Rows can appear, vanish or change their order without a new selection, and that alone can
    // give the reference row a neighbour or take it away.
    connect(view_, &QAbstractItemModel::rowsInserted, this,
            &DesktopControlsPresenter::updateNavigation);
    connect(view_, &QAbstractItemModel::rowsRemoved, this,
            &DesktopControlsPresenter::updateNavigation);
    connect(view_, &QAbstractItemModel::rowsMoved, this,
            &DesktopControlsPresenter::updateNavigation);
    connect(view_, &QAbstractItemModel::layoutChanged, this,
            &DesktopControlsPresenter::updateNavigation);
    connect(view_, &QAbstractItemModel::modelReset, this,
            &DesktopControlsPresenter::updateNavigation);
    updateNavigation();
}

void DesktopControlsPresenter::start()
{
    mpris_->start();
}

// The view row that Play, Next and Previous start from.
QModelIndex DesktopControlsPresenter::reference() const
{
    return navigator_.reference(playback_->station(), tree_->currentIndex());
}

// pRow must be an index of the view, which is what the tree shows; listeners of playRequested get
// the matching index of the source model. The row becomes current before the signal goes out, so
// the tree already shows the station when they run.
void DesktopControlsPresenter::playRow(const QModelIndex &pRow)
{
    tree_->setCurrentIndex(pRow);
    tree_->scrollTo(pRow);
    emit playRequested(view_->mapToSource(pRow));
}

// Play and the Play button agree: the current station row, else the last station.
void DesktopControlsPresenter::play()
{
    const QModelIndex current = tree_->currentIndex();
    if (navigator_.isStation(current))
        playRow(current);
    else
        playback_->playAgain();
}

// The order of the tests matters. A paused player resumes, and a playing one pauses if it can.
// Anything else still active, such as a connection being made or a stream that cannot pause, is
// stopped. Only an inactive player starts. With isActive() tested first, a stream that could pause
// would be stopped instead.
void DesktopControlsPresenter::playPause()
{
    if (playback_->isPaused())
        playback_->resume();
    else if (playback_->isPlaying() && playback_->canPause())
        playback_->pause();
    else if (playback_->isActive())
        emit stopRequested();
    else
        play();
}

// pStep is 1 for the next station and -1 for the previous one. Without a neighbour on that side
// nothing happens, and what plays now goes on.
void DesktopControlsPresenter::step(int pStep)
{
    const QModelIndex to = navigator_.neighbour(reference(), pStep);
    if (to.isValid())
        playRow(to);
}

// pState only chooses between the station title and an empty track text. The address, the activity
// and the ability to pause are read from the controller, which is why a pause change can reuse
// this method.
void DesktopControlsPresenter::showState(PlaybackController::State pState)
{
    using State = PlaybackController::State;
    // A new attempt shows the station until its stream tells a track; without a
    // stream the window shows no track either.
    if (pState == State::Connecting)
        mpris_->setStation(playback_->stationTitle());
    else if (pState == State::Idle || !playback_->stream())
        mpris_->setTrackText(QString());
    // The address that opened; while connecting, the first one tried.
    if (playback_->stream())
        mpris_->setStreamUrl(playback_->streamUrl());
    // Tested in this order, an inactive player is Stopped whatever the other flags say, and
    // pausing outranks playing. What remains is an active attempt that does not play yet, shown as
    // Starting.
    mpris_->setActivity(!playback_->isActive()   ? MprisService::Activity::Stopped
                        : playback_->isPaused()  ? MprisService::Activity::Paused
                        : playback_->isPlaying() ? MprisService::Activity::Playing
                                                 : MprisService::Activity::Starting);
    mpris_->setCanPause(playback_->canPause());
    updateNavigation();
}

// The slider shows whole percent.
void DesktopControlsPresenter::showVolume(int pPercent)
{
    // The service takes a fraction: 55 percent becomes 0.55. The way back rounds to whole percent,
    // so a requested 0.554 asks the slider for 55.
    mpris_->setVolume(pPercent / 100.0);
}

// Play is offered when the controller has a station or the current row is one, matching the two
// ways play() can go. Next and Previous ask the same neighbour() question as step(), so they are
// offered just when a step would find a row.
void DesktopControlsPresenter::updateNavigation()
{
    const QModelIndex from = reference();
    mpris_->setCanPlay(playback_->station() || navigator_.isStation(tree_->currentIndex()));
    mpris_->setCanGoNext(navigator_.neighbour(from, 1).isValid());
    mpris_->setCanGoPrevious(navigator_.neighbour(from, -1).isValid());
}

void DesktopControlsPresenter::setStationArt(const QUrl &pUrl)
{
    mpris_->setStationArt(pUrl);
}

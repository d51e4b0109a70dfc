// The desktop's media controls (panels, media keys, playerctl) over the MPRIS
// service: what they ask for goes the way of the window's own controls, and
// what they show follows the playback controller, the volume slider and the
// station tree as the window shows it.
#pragma once

#include <QModelIndex>
#include <QObject>

#include "engine/playbackcontroller.h"
#include "stations/stationnavigator.h"

class MprisService;
class QAbstractProxyModel;
class QSlider;
class RTreeView;
class TreeModel;
class VolumeController;

// Main thread only; everything given must outlive it.
class DesktopControlsPresenter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DesktopControlsPresenter)
public:
    DesktopControlsPresenter(PlaybackController *pPlayback, VolumeController *pVolume,
                             const TreeModel *pModel, const QAbstractProxyModel *pView,
                             RTreeView *pTree, QSlider *pSlider, QObject *pParent = nullptr);

    // Shows the player on the session bus (nothing without one).
    void start();
    // The playing station's logo file for the desktop (empty: the player's icon).
    void setStationArt(const QUrl &pUrl);

signals:
    // The station at this row of the model is to play; the tree shows it current.
    void playRequested(const QModelIndex &pStation);
    void stopRequested();
    void raiseRequested();
    void quitRequested();

private:
    void play();
    void playPause();
    void step(int pStep);
    void playRow(const QModelIndex &pRow);
    void showState(PlaybackController::State pState);
    void showVolume(int pPercent);
    void updateNavigation();
    QModelIndex reference() const;

    PlaybackController *playback_;
    const QAbstractProxyModel *view_;
    RTreeView *tree_;
    StationNavigator navigator_;
    MprisService *mpris_; // child of this
};

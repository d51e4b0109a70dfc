// What the tray icon says about playback: its image, its tool tip and the
// balloon of a new track.
#pragma once

#include <QIcon>
#include <QString>

#include "engine/playbackcontroller.h"

class QSystemTrayIcon;

// Main thread only; the icon belongs to the window.
class TrayPresenter
{
public:
    explicit TrayPresenter(QSystemTrayIcon *pIcon) : icon_(pIcon) {}

    // 0 idle, 1 playing, 2 connection lost; any other value changes nothing.
    void setIcon(int pState);
    void setToolTip(const QString &pText);
    void showMessage(const QString &pTitle, const QString &pText);

    // Idle: idle image, "Wavoria". Buffering and Playing: playing image (while
    // playing the tool tip is the track). Lost: lost image, "Connection lost:
    // Reconnecting..." and on a second line the reason of the last failed try,
    // if any. Connecting changes nothing.
    void showState(PlaybackController::State pState, const QString &pTrack,
                   const QString &pReason = QString());
    void showBuffering(int pPerMille);
    void showTrack(const QString &pStation, const QString &pTrack);

private:
    QSystemTrayIcon *icon_;
    // Made once and shown with every message: Qt's own message icon is a new
    // icon each time, and each new icon leaves its scaled images in the
    // application's image cache until that cache is full.
    QIcon messageIcon_;
};

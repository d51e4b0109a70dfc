// What the tray icon says about playback: its image, its tool tip and the
// balloon of a new track.
#pragma once

#include <QIcon>
#include <QString>

#include "engine/playbackcontroller.h"

class QSystemTrayIcon;

// Main thread only; the icon belongs to the window. Every text is shown as the
// characters it holds, also a station's or a track's that looks like markup.
class TrayPresenter
{
public:
    // Where the desktop shows the icon's texts. A panel that hosts status-notifier
    // items shows tool tips as plain text and messages as notifications, whose
    // bodies are markup; the old X11 tray shows Qt's own tool tips and balloons,
    // which take whatever looks like markup as markup.
    enum class Desktop
    {
        StatusNotifier,
        X11Tray
    };
    // The kind that Qt picks for a new tray icon on this desktop.
    static Desktop currentDesktop();

    explicit TrayPresenter(QSystemTrayIcon *pIcon, Desktop pDesktop = Desktop::X11Tray)
        : icon_(pIcon), desktop_(pDesktop)
    {}

    // 0 idle, 1 playing, 2 connection lost; any other value changes nothing.
    void setIcon(int pState);
    void setToolTip(const QString &pText);
    // Lines under every tool tip: the sleep timer's ("Sleep in 12 min") and
    // what the schedule has next; empty for none.
    void setSleepText(const QString &pText);
    void setScheduleText(const QString &pText);
    // pIcon: the message's picture (a station's logo); none: the information icon.
    void showMessage(const QString &pTitle, const QString &pText, const QIcon &pIcon = QIcon());

    // Idle: idle image, "Wavoria". Buffering and Playing: playing image (while
    // playing the tool tip is the track). Lost: lost image, "Connection lost:
    // Reconnecting..." and on a second line the reason of the last failed try,
    // if any; only the reason when just the sound output is lost (the connection
    // is fine). Connecting changes nothing.
    void showState(PlaybackController::State pState, const QString &pTrack,
                   const QString &pReason = QString(), bool pOutputLost = false);
    void showBuffering(int pPerMille);
    void showTrack(const QString &pStation, const QString &pTrack, const QIcon &pLogo = QIcon());

private:
    void applyToolTip();

    QSystemTrayIcon *icon_;
    Desktop desktop_;
    QString toolTip_;
    QString sleepText_;
    QString scheduleText_;
    // Made once and shown with every message: Qt's own message icon is a new
    // icon each time, and each new icon leaves its scaled images in the
    // application's image cache until that cache is full.
    QIcon messageIcon_;
};

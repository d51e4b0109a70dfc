/*
 * Turns playback states and texts into the tray icon's image, tool tip and messages. The tool tip
 * is put together from three stored texts: each setter replaces its own and applyToolTip() joins
 * them again, so a new track does not wipe out the sleep or schedule line. The desktop kind, fixed
 * at construction, decides how texts are converted before Qt gets them.
 */
#include "ui/traypresenter.h"

#include <iterator>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QLabel>
#include <QStyle>
#include <QSystemTrayIcon>

#include "app/displaytext.h"

namespace {

const char *const kTrayImages[] = {
    ":/images/mac/wavoria_tray_inactive.png",
    ":/images/mac/wavoria_tray_active.png",
    ":/images/mac/wavoria_tray_error.png",
};

} // namespace

void TrayPresenter::setIcon(int pState)
{
    if (pState < 0 || pState >= int(std::size(kTrayImages)))
        return;
    // QIcon picks the @2x companion by itself on high-density screens.
    icon_->setIcon(QIcon(QLatin1String(kTrayImages[pState])));
}

TrayPresenter::Desktop TrayPresenter::currentDesktop()
{
    // The same question Qt asks before it makes a status-notifier item.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QLatin1String watcher("org.kde.StatusNotifierWatcher");
    // The connection is tested first, because interface() gives null without one.
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(watcher))
        return Desktop::X11Tray;
    QDBusInterface host(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    // A watcher alone is not enough, a panel must have registered as host; a property that cannot
    // be read converts to false and so means the X11 tray.
    return host.property("IsStatusNotifierHostRegistered").toBool() ? Desktop::StatusNotifier
                                                                    : Desktop::X11Tray;
}

void TrayPresenter::setToolTip(const QString &pText)
{
    toolTip_ = pText;
    applyToolTip();
}

void TrayPresenter::setSleepText(const QString &pText)
{
    sleepText_ = pText;
    applyToolTip();
}

void TrayPresenter::setScheduleText(const QString &pText)
{
    scheduleText_ = pText;
    applyToolTip();
}

// Empty lines are left out: "Wavoria" with "Sleep in 12 min" and no schedule gives two lines. The
// conversion comes last, on the joined text, so it covers all three parts.
void TrayPresenter::applyToolTip()
{
    if (!icon_)
        return;
    QString text = toolTip_;
    for (const QString *line : {&sleepText_, &scheduleText_}) {
        if (!line->isEmpty())
            text += QLatin1Char('\n') + *line;
    }
    icon_->setToolTip(desktop_ == Desktop::StatusNotifier ? shownText(text) : toolTipText(text));
}

void TrayPresenter::showMessage(const QString &pTitle, const QString &pText, const QIcon &pIcon)
{
    if (messageIcon_.isNull())
        messageIcon_ = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    const QIcon &icon = pIcon.isNull() ? messageIcon_ : pIcon;
    if (desktop_ == Desktop::StatusNotifier) {
        // A notification's summary is plain text, its body markup.
        icon_->showMessage(shownText(pTitle), escapedText(pText), icon, 10000);
        return;
    }
    icon_->showMessage(shownText(pTitle), shownText(pText), icon, 10000);
    // Qt's balloon guesses whether its texts are markup: they never are.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // The balloon's class is private to Qt, so it is recognised by name, and only after
        // showMessage() has created it.
        if (widget->inherits("QBalloonTip")) {
            for (QLabel *label : widget->findChildren<QLabel *>())
                label->setTextFormat(Qt::PlainText);
        }
    }
}

void TrayPresenter::showState(PlaybackController::State pState, const QString &pTrack,
                              const QString &pReason, bool pOutputLost)
{
    using State = PlaybackController::State;
    switch (pState) {
    case State::Idle:
        setIcon(0);
        // This class is no QObject and has no tr() of its own; the translations are looked up
        // under the "MainWindow" context, which must match the translation files.
        setToolTip(QCoreApplication::translate("MainWindow", "Wavoria"));
        break;
    // The image and tool tip of the state before stay, so a retry after a lost connection still
    // shows the loss and its reason.
    case State::Connecting:
        break;
    case State::Buffering:
        // Only the image changes here; the percentage comes through showBuffering().
        setIcon(1);
        break;
    case State::Playing:
        setIcon(1);
        // Without a track name the previous tool tip stays.
        if (!pTrack.isEmpty())
            setToolTip(pTrack);
        break;
    case State::Lost:
        setIcon(2);
        if (pOutputLost) {
            setToolTip(pReason);
            break;
        }
        setToolTip(
            pReason.isEmpty()
                ? QCoreApplication::translate("MainWindow", "Connection lost: Reconnecting...")
                : QCoreApplication::translate("MainWindow", "Connection lost: Reconnecting...") +
                      QLatin1Char('\n') + pReason);
        break;
    }
}

// The division drops the remainder: 457 per mille reads as 45%.
void TrayPresenter::showBuffering(int pPerMille)
{
    setToolTip(QCoreApplication::translate("MainWindow", "Buffering %1%").arg(pPerMille / 10));
}

void TrayPresenter::showTrack(const QString &pStation, const QString &pTrack, const QIcon &pLogo)
{
    showMessage(pStation, QCoreApplication::translate("MainWindow", "Next track: %1").arg(pTrack),
                pLogo);
    // The tool tip takes the bare track name, without the message's "Next track" wording.
    setToolTip(pTrack);
}

#include "ui/traypresenter.h"

#include <iterator>

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

namespace {

const char *const kTrayImages[] = {
    ":/images/mac/wavoria_tray_inactive.png",
    ":/images/mac/wavoria_tray_active.png",
    ":/images/mac/wavoria_tray_error.png",
};

QString tr(const char *pText)
{
    return QCoreApplication::translate("MainWindow", pText);
}

} // namespace

void TrayPresenter::setIcon(int pState)
{
    if (pState < 0 || pState >= int(std::size(kTrayImages)))
        return;
    // QIcon picks the @2x companion by itself on high-density screens.
    icon_->setIcon(QIcon(QLatin1String(kTrayImages[pState])));
}

void TrayPresenter::setToolTip(const QString &pText)
{
    icon_->setToolTip(pText);
}

void TrayPresenter::showMessage(const QString &pTitle, const QString &pText)
{
    if (messageIcon_.isNull())
        messageIcon_ = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    icon_->showMessage(pTitle, pText, messageIcon_, 10000);
}

void TrayPresenter::showState(PlaybackController::State pState, const QString &pTrack,
                              const QString &pReason)
{
    using State = PlaybackController::State;
    switch (pState) {
    case State::Idle:
        setIcon(0);
        setToolTip(tr("Wavoria"));
        break;
    case State::Connecting:
        break;
    case State::Buffering:
        setIcon(1);
        break;
    case State::Playing:
        setIcon(1);
        if (!pTrack.isEmpty())
            setToolTip(pTrack);
        break;
    case State::Lost:
        setIcon(2);
        setToolTip(pReason.isEmpty()
                       ? tr("Connection lost: Reconnecting...")
                       : tr("Connection lost: Reconnecting...") + QLatin1Char('\n') + pReason);
        break;
    }
}

void TrayPresenter::showBuffering(int pPerMille)
{
    setToolTip(tr("Buffering %1%").arg(pPerMille / 10));
}

void TrayPresenter::showTrack(const QString &pStation, const QString &pTrack)
{
    showMessage(pStation, tr("Next track: ") + pTrack);
    setToolTip(pTrack);
}

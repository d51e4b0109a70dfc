// Pausing live radio: the tray's "Pause"/"Resume", the P key, how far behind
// live the sound is, and the store's folder.
#include <QAction>
#include <QDebug>
#include <QDir>
#include <QShortcut>

#include "engine/playbackcontroller.h"
#include "ui/mainwindow.h"

namespace {

// "−2:35"; empty while live.
QString behindText(qint64 pMs)
{
    if (pMs < 1000)
        return QString();
    const qint64 seconds = pMs / 1000;
    return QStringLiteral("\u2212%1:%2")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Once the configuration is read: streams keep what they receive, in files
// that go with them. A file of an earlier run that the system left (its
// files have no name, so none should be there) is removed.
void MainWindow::setupTimeShift()
{
    playbackControl->setTimeShiftSeconds(timeShiftMinutes * 60);
    if (timeShiftMinutes > 0) {
        QDir folder(timeShiftPath);
        if (!folder.mkpath(QStringLiteral(".")))
            qDebug() << "No folder for the time shift:" << timeShiftPath;
        for (const QString &left :
             folder.entryList({QStringLiteral("wavoria-timeshift-*")}, QDir::Files)) {
            qDebug() << "Removing a left-over time shift file" << left;
            folder.remove(left);
        }
    }
    engine->configureTimeShift(timeShiftMinutes * 60, timeShiftPath);

    pauseAction = new QAction(tr("Pause"), this);
    pauseAction->setEnabled(false);
    connect(pauseAction, &QAction::triggered, this, &MainWindow::togglePause);
    auto *key = new QShortcut(QKeySequence(Qt::Key_P), this, nullptr, nullptr, Qt::WindowShortcut);
    connect(key, &QShortcut::activated, this, &MainWindow::togglePause);

    const auto show = [this] {
        pauseAction->setText(playbackControl->isPaused() ? tr("Resume") : tr("Pause"));
        pauseAction->setEnabled(playbackControl->canPause());
        ui.lBehindTxt->setText(behindText(playbackControl->behindMs()));
    };
    connect(playbackControl.get(), &PlaybackController::pausedChanged, this, show);
    connect(playbackControl.get(), &PlaybackController::stateChanged, this, show);
    connect(playbackControl.get(), &PlaybackController::statusTick, this, [this, show] {
        // Cheap: only what changed is set.
        const QString text = behindText(playbackControl->behindMs());
        if (ui.lBehindTxt->text() != text)
            ui.lBehindTxt->setText(text);
        if (pauseAction->isEnabled() != playbackControl->canPause())
            show();
    });
    connect(playbackControl.get(), &PlaybackController::timeShiftFailed, this,
            [this, show](const QString &pReason) {
                tray.showMessage(
                    tr("Pause"),
                    tr("Pausing is off for this station: %1. It plays on live.").arg(pReason));
                show();
            });
}

void MainWindow::togglePause()
{
    playbackControl->togglePause();
}

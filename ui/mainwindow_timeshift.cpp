// Pausing live radio: the tray's "Pause"/"Resume", "Back 30 s" and "Live", the
// keys (P, Left, Right, End), how far behind live the sound is, and the
// store's folder.
#include <QAction>
#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QShortcut>

#include "engine/playbackcontroller.h"
#include "recording/recordingcontroller.h"
#include "ui/mainwindow.h"

namespace {

constexpr qint64 kMoveMs = 30000;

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
    backAction = new QAction(tr("Back 30 s"), this);
    backAction->setEnabled(false);
    connect(backAction, &QAction::triggered, this, [this] { playbackControl->moveBy(-kMoveMs); });
    liveAction = new QAction(tr("Live"), this);
    liveAction->setEnabled(false);
    connect(liveAction, &QAction::triggered, playbackControl.get(), &PlaybackController::live);
    const auto key = [this](const QKeySequence &pKeys, auto pDo) {
        auto *shortcut = new QShortcut(pKeys, this, nullptr, nullptr, Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, pDo);
    };
    key(QKeySequence(Qt::Key_P), [this] { togglePause(); });
    // With Alt wherever the focus is; without it, when the focused control
    // does not take the key (see keyPressEvent).
    key(QKeySequence(Qt::ALT + Qt::Key_Left), [this] { playbackControl->moveBy(-kMoveMs); });
    key(QKeySequence(Qt::ALT + Qt::Key_Right), [this] { playbackControl->moveBy(kMoveMs); });
    key(QKeySequence(Qt::ALT + Qt::Key_End), [this] { playbackControl->live(); });

    const auto show = [this] {
        pauseAction->setText(playbackControl->isPaused() ? tr("Resume") : tr("Pause"));
        pauseAction->setEnabled(playbackControl->canPause());
        backAction->setEnabled(playbackControl->canPause());
        liveAction->setEnabled(playbackControl->canPause() && playbackControl->behindMs() >= 1000);
        ui.lBehindTxt->setText(behindText(playbackControl->behindMs()));
    };
    connect(playbackControl.get(), &PlaybackController::pausedChanged, this, show);
    connect(playbackControl.get(), &PlaybackController::stateChanged, this, show);
    connect(playbackControl.get(), &PlaybackController::statusTick, this, [this, show] {
        // Cheap: only what changed is set.
        const QString text = behindText(playbackControl->behindMs());
        if (ui.lBehindTxt->text() != text)
            ui.lBehindTxt->setText(text);
        const bool behind = playbackControl->behindMs() >= 1000;
        if (pauseAction->isEnabled() != playbackControl->canPause() ||
            liveAction->isEnabled() != (playbackControl->canPause() && behind))
            show();
    });
    connect(playbackControl.get(), &PlaybackController::moved, this, [this, show] {
        // A recording would have a cut in it: it ends, whole, where the sound moved.
        if (recordControl && recordControl->isRecording())
            StopRecording();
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

// Keys the focused control did not take: Left and Right move 30 s, End goes
// live (the station tree takes them for itself).
void MainWindow::keyPressEvent(QKeyEvent *pEvent)
{
    if (pEvent->modifiers() == Qt::NoModifier && playbackControl->canPause()) {
        switch (pEvent->key()) {
        case Qt::Key_Left:
            playbackControl->moveBy(-kMoveMs);
            return;
        case Qt::Key_Right:
            playbackControl->moveBy(kMoveMs);
            return;
        case Qt::Key_End:
            playbackControl->live();
            return;
        default:
            break;
        }
    }
    BackgroundDragged::keyPressEvent(pEvent);
}

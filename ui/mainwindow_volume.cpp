// The volume slider and the mute toggle act on the player's output volume.
#include <QSignalBlocker>

#include "engine/volumecontroller.h"
#include "ui/mainwindow.h"

void MainWindow::connectVolume()
{
    connect(volumeControl.get(), &VolumeController::volumeShown, this, [this](int pPercent) {
        // Shown only: a volume that came from the device is not written back.
        const QSignalBlocker blocker(ui.slVolume);
        ui.slVolume->setValue(pPercent);
    });
    connect(volumeControl.get(), &VolumeController::mutedChanged, this, [this](bool pMuted) {
        ui.pbMute->setIcon(QIcon(pMuted ? QStringLiteral(":/images/green_speaker_muted.png")
                                        : QStringLiteral(":/images/green_speaker.png")));
        ui.pbMute->setAccessibleName(pMuted ? tr("Unmute") : tr("Mute"));
    });
}

void MainWindow::on_slVolume_valueChanged(int pValue)
{
    volumeControl->setPercent(pValue);
}

void MainWindow::on_pbMute_clicked()
{
    on_muteAction_triggered();
}

void MainWindow::on_muteAction_triggered()
{
    volumeControl->toggleMute();
}

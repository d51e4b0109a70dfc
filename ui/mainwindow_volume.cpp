// The volume slider and the mute toggle act on the player's output volume.
#include <QDebug>

#include "audio/audiolib.h"
#include "ui/mainwindow.h"

void MainWindow::on_slVolume_valueChanged(int pValue)
{
    BASS_SetVolume(float(pValue) / float(ui.slVolume->maximum()));
}

void MainWindow::on_pbMute_clicked()
{
    on_muteAction_triggered();
}

void MainWindow::on_muteAction_triggered()
{
    qDebug() << "MainWindow::on_muteAction_triggered";
    if (muted) {
        muted = false;
        BASS_SetVolume(savedVolume);
        ui.pbMute->setIcon(QIcon(QStringLiteral(":/images/green_speaker.png")));
    } else {
        muted = true;
        savedVolume = BASS_GetVolume();
        BASS_SetVolume(0);
        ui.pbMute->setIcon(QIcon(QStringLiteral(":/images/green_speaker_muted.png")));
    }
}

void MainWindow::syncVolumeSlider()
{
    ui.slVolume->setValue(int(BASS_GetVolume() * float(ui.slVolume->maximum())));
}

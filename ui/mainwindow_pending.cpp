// Slots of the window whose real work lives with playback, recording, the spectrum,
// the volume, the history viewer and the station editing commands. Until that code
// takes them over, each does the part that only touches the window (or nothing), so
// that the layout's by-name connections and the shortcuts have a target.
#include <QDebug>

#include "ui/mainwindow.h"

// Playback.
void MainWindow::on_pbPlay_clicked() {}
void MainWindow::on_radioTree_clicked(const QModelIndex &) {}
void MainWindow::on_radioTree_activated(const QModelIndex &) {}

void MainWindow::StopPlayback()
{
    cleanRadioInfo();
    setIcon(0);
    ui.pbPlay->setText(tr("Play"));
    trayIcon->setToolTip(tr("Wavoria"));
    ui.pbRecord->setEnabled(false);
    initBitRate();
}

void MainWindow::cleanRadioInfo()
{
    ui.lNetUsageTxt->setText(QString());
    ui.lTrackNameTxt->setText(QString());
    ui.lStationNameTxt->setText(QString());
    ui.lStationURL->setText(QString());
    ui.lGenreTxt->setText(QString());
}

// Recording.
void MainWindow::on_pbRecord_clicked() {}

// Spectrum.
void MainWindow::on_specButton_clicked() {}

// Volume and mute.
void MainWindow::on_slVolume_valueChanged(int) {}
void MainWindow::on_pbMute_clicked()
{
    on_muteAction_triggered();
}
void MainWindow::on_muteAction_triggered()
{
    qDebug() << "MainWindow::on_muteAction_triggered";
}

// History viewer.
void MainWindow::on_bnShowHistory_clicked()
{
    showHistory();
}
void MainWindow::showHistory()
{
    qDebug() << "MainWindow::on_showHistoryAction_triggered";
}

// Station editing commands.
void MainWindow::on_renameRowAction_triggered()
{
    qDebug() << "MainWindow::renameRow";
}
void MainWindow::removeRow()
{
    qDebug() << "removeRow";
}
void MainWindow::insertStation()
{
    qDebug() << "insertStation";
}
void MainWindow::insertSubfolder()
{
    qDebug() << "MainWindow::insertSubfolder";
}

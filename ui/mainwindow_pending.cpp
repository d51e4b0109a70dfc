// Slots of the window whose real work lives with playback, recording, the volume,
// the history viewer and the station editing commands. Until that code
// takes them over, each does the part that only touches the window (or nothing), so
// that the layout's by-name connections and the shortcuts have a target.
#include <QDebug>

#include "ui/mainwindow.h"

// Recording.
void MainWindow::on_pbRecord_clicked() {}
void MainWindow::on_ClickRecord() {}
void MainWindow::StopRecording() {}

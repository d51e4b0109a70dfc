// Playlist files handed to the player on its command line (a file manager's
// "Open with", or a later copy started with files).
#include <QDebug>

#include "ui/mainwindow.h"

void MainWindow::openPlaylists(const QList<QUrl> &pFiles)
{
    qDebug() << "Opening" << pFiles;
    show();
    raise();
    activateWindow();
    ui.radioTree->importUrls(pFiles, QModelIndex());
}

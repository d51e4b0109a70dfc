// The main window's side of finding stations: the entries that open the dialog,
// playing a found station and adding found stations to the list.
#include <QAction>
#include <QDebug>
#include <QMenu>

#include "app/config.h"
#include "online/stationdirectory.h"
#include "stations/stationtreeeditor.h"
#include "ui/findstationsdialog.h"
#include "ui/mainwindow.h"

void MainWindow::setupFinder(const PlayerConfig &pConfig)
{
    stationDirectory = new StationDirectory(
        DirectoryLocation::fromConfig(pConfig.hasDirectoryHost, pConfig.directoryHost), this);
    findAction = new QAction(tr("Find stations"), this);
    // Shown in the menus; Ctrl+D itself is a window shortcut.
    findAction->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_D));
    findAction->setShortcutContext(Qt::WidgetShortcut);
    connect(findAction, &QAction::triggered, this, &MainWindow::showFindStations);
}

void MainWindow::addFinderEntry(QMenu *pMenu)
{
    pMenu->addSeparator();
    pMenu->addAction(findAction);
}

void MainWindow::showFindStations()
{
    if (!stationDirectory->isEnabled()) {
        qDebug() << "Finding stations is turned off: directoryhost is empty";
        return;
    }
    if (!findStationsDialog) {
        findStationsDialog = new FindStationsDialog(stationDirectory, this);
        connect(findStationsDialog, &FindStationsDialog::playRequested, this,
                &MainWindow::playFoundStation);
        connect(findStationsDialog, &FindStationsDialog::addRequested, this,
                &MainWindow::addFoundStations);
    }
    qDebug() << "Find stations";
    findStationsDialog->show();
    findStationsDialog->raise();
    findStationsDialog->activateWindow();
}

void MainWindow::playFoundStation(const FoundStation &pStation)
{
    qDebug() << "Playing a found station:" << pStation.name << pStation.url;
    // Playback retains the record and deletes it once another station is picked.
    playbackControl->play(newRadioFromFoundStation(pStation));
}

void MainWindow::addFoundStations(const QVector<FoundStation> &pStations)
{
    qDebug() << "Adding" << pStations.size() << "found stations";
    // All into the current row's folder (the top level when there is none).
    QList<RadioCL *> stations;
    stations.reserve(pStations.size());
    for (const FoundStation &station : pStations) {
        stations << newRadioFromFoundStation(station);
        // Its logo from the directory's address, else from its web site.
        fetchLogo(*stations.last(), QUrl(station.favicon), QUrl(station.homepage));
    }
    treeEditor->AddStations(ui.radioTree->currentIndex(), stations);
    updateActions();
}

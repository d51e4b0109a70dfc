// The window's side of the desktop media controls: the presenter asks, the
// window's own controls answer.
#include <QAction>

#include "engine/volumecontroller.h"
#include "stations/rtreeview.h"
#include "stations/treesortfilterproxymodel.h"
#include "ui/desktopcontrolspresenter.h"
#include "ui/mainwindow.h"

// Requests from the desktop's media controls are led into the slots and the action the window
// itself uses, so playing, stopping and quitting take the same path from either side.
void MainWindow::connectDesktopControls()
{
    desktopControls =
        new DesktopControlsPresenter(playbackControl.get(), volumeControl.get(), model, proxyModel,
                                     ui.radioTree, ui.slVolume, this);
    connect(desktopControls, &DesktopControlsPresenter::playRequested, this,
            &MainWindow::playTreeItem);
    connect(desktopControls, &DesktopControlsPresenter::stopRequested, this,
            &MainWindow::StopPlayback);
    // Raising goes the way of a click on the tray icon, so both act alike.
    connect(desktopControls, &DesktopControlsPresenter::raiseRequested, this,
            [this] { iconActivated(QSystemTrayIcon::Trigger); });
    connect(desktopControls, &DesktopControlsPresenter::quitRequested, quitAction,
            &QAction::trigger);
    // Started last, when the four requests already have their receivers.
    desktopControls->start();
}

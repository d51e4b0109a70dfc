// The window side of the online services: the new-version announcement and the
// usage ping, which follows the stream that plays.
#include <QDebug>
#include <QIcon>
#include <QMovie>

#include "online/servicehost.h"
#include "online/usageping.h"
#include "online/versioncheck.h"
#include "ui/mainwindow.h"

void MainWindow::CheckNewVersion()
{
    versionCheck = new VersionCheck(this);
    connect(versionCheck, &VersionCheck::newVersionAvailable, this,
            &MainWindow::showNewVersionAvailable);
    versionCheck->CheckNewVersion(versionCheckUrl(serviceBase));
}

void MainWindow::showNewVersionAvailable()
{
    if (!logoMovie) {
        logoMovie =
            new QMovie(QStringLiteral(":/images/wavoria_logo_anim.gif"), QByteArray(), this);
        connect(logoMovie, &QMovie::frameChanged, this, &MainWindow::setLogoButtonIcon);
    }
    logoMovie->start();
    setWindowTitle(tr("Wavoria new version is available for download!"));
}

void MainWindow::setLogoButtonIcon(int)
{
    ui.pbLogo->setIcon(QIcon(logoMovie->currentPixmap()));
}

void MainWindow::setupUsagePing()
{
    usagePing = new UsagePing(this);
    usagePing->setUrl(pingURL);
    // Once a minute while a stream is open, counted from its opening.
    connect(playbackControl.get(), &PlaybackController::stateChanged, usagePing,
            [this] { usagePing->followStream(playbackControl->stream()); });
}

void MainWindow::pingRadio()
{
    usagePing->send();
}

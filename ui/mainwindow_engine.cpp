// The main window's side of the audio engine: start-up, error boxes, clean-up.
#include <QApplication>
#include <QDebug>
#include <QMessageBox>

#include "app/apppath.h"
#include "app/config.h"
#include "app/identity.h"
#include "engine/basserrors.h"
#include "engine/enginestarter.h"
#include "engine/prebuffer.h"
#include "engine/trackinfo.h"
#include "engine/volumecontroller.h"
#include "online/servicehost.h"
#include "ui/mainwindow.h"

// The engine fills the table as it starts: true once it holds the library's codes.
bool MainWindow::InitBassErrorMap()
{
    return !BassErrorMap.isEmpty();
}

void MainWindow::MsgBox(const QString &pText, const QString &pTitle, bool pModal, int pX, int pY,
                        bool pWithParent)
{
    errors.MsgBox(pText, pTitle, pModal, pX, pY, pWithParent);
}

void MainWindow::Error(const char *pMessage, int pCode, bool pModal)
{
    errors.Error(pMessage, pCode, pModal);
}

void MainWindow::ErrorMsgBox(const char *pText, unsigned pCode, bool, bool)
{
    errors.ErrorMsgBox(pText, pCode);
}

void MainWindow::readConfiguration()
{
    const PlayerConfig config = readPlayerConfig(AppPath + QStringLiteral("wavoria.cfg"));
    applyProxySettings(config);
    recPath = config.recPath;
    recOriginal = config.recOriginal;
    timeShiftMinutes = config.timeShiftMinutes;
    timeShiftPath = config.timeShiftPath;
    serviceBase = serviceBaseUrl(config.serviceHost);
    setSearchPages(config.searchPages);
    setupFinder(config);
}

void MainWindow::initAudioEngine()
{
    qDebug() << "Cheking BASS version";
    if (!engine->versionMatches()) {
        qDebug() << "An incorrect version of BASS.DLL was loaded";
        QMessageBox::warning(this, tr("warning"),
                             tr("An incorrect version of BASS.DLL was loaded"));
    }
    EngineNetwork network;
    network.userAgent = QByteArray(identity::kUserAgent);

    readConfiguration();
    if (!Proxy.isEmpty()) {
        qDebug() << "BASSProxy=" << Proxy << ProxyPort;
        network.proxy = bassProxyText(Proxy, ProxyPort, ProxyUser, ProxyPass).toLatin1();
    }

    engineStarter = new EngineStarter(engine.get(), network, this);
    if (engineStarter->start()) {
        audioEngineStarted();
        return;
    }
    // Until the sound server is there: the tray shows the lost output, and a
    // station picked meanwhile opens once the engine is up.
    playbackControl->setEngineReady(false);
    connect(engineStarter, &EngineStarter::started, this, &MainWindow::audioEngineStarted);
    connect(engineStarter, &EngineStarter::gaveUp, this, [this](int pError) {
        qDebug() << "The audio library did not start, error" << pError;
        // The event loop runs by now: the box is not waited for in here.
        QMessageBox *box = errors.startupErrorBox(
            tr("\nUnable to initialize BASS library\n").toUtf8().constData(), 86);
        connect(box, &QDialog::finished, [] { QApplication::exit(86); });
    });
}

void MainWindow::audioEngineStarted()
{
    // The slider shows the volume the device has; nothing is written back.
    connectVolume();
    volumeControl->sync();
    setupOutput();
    playbackControl->setEngineReady(true);
    if (trayIcon)
        showPlaybackState(playbackControl->state());
}

void MainWindow::INITDIALOG()
{
    engine->configureNetwork(kConnectTimeoutMs);
}

void MainWindow::Cleanup()
{
    playbackControl->shutdown();
    engine->shutdown();
}

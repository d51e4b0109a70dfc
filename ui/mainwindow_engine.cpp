// The main window's side of the audio engine: start-up, error boxes, clean-up.
#include <cstdlib>

#include <QDebug>
#include <QMessageBox>

#include "app/apppath.h"
#include "app/config.h"
#include "app/identity.h"
#include "engine/basserrors.h"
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
    serviceBase = serviceBaseUrl(config.serviceHost);
    setupFinder(config);
}

void MainWindow::initAudioEngine()
{
    qDebug() << "Cheking BASS version";
    if (!engine->versionMatches()) {
        qDebug() << "An incorrect version of BASS.DLL was loaded";
        QMessageBox::warning(this, QStringLiteral("warning"),
                             QStringLiteral("An incorrect version of BASS.DLL was loaded"));
    }
    EngineNetwork network;
    network.userAgent = tr(identity::kUserAgent).toLocal8Bit();

    readConfiguration();
    if (!Proxy.isEmpty()) {
        qDebug() << "BASSProxy=" << Proxy << ProxyPort;
        network.proxy = bassProxyText(Proxy, ProxyPort, ProxyUser, ProxyPass).toLatin1();
    }

    int error = 0;
    if (!engine->start(network, &error)) {
        qDebug() << "The audio library did not start, error" << error;
        ErrorMsgBox("\nUnable to initialize BASS library\n", 86, false, false);
        std::exit(86);
    }
    // The slider shows the volume the device has; nothing is written back.
    connectVolume();
    volumeControl->sync();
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

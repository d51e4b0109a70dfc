// The main window's side of the audio engine: start-up, error boxes, clean-up.
#include <cstdlib>

#include <QDebug>
#include <QMessageBox>
#include <QMutexLocker>

#include "app/apppath.h"
#include "app/config.h"
#include "app/identity.h"
#include "audio/audiolib.h"
#include "engine/bassengine.h"
#include "engine/basserrors.h"
#include "engine/prebuffer.h"
#include "engine/trackinfo.h"
#include "engine/volumecontroller.h"
#include "online/servicehost.h"
#include "ui/mainwindow.h"

// Brings the BASS library up and takes it down for the window, and forwards message boxes to a
// shared reporter. Start-up checks the library version, reads the configuration, applies the proxy
// from it and then opens the output device; a device that will not open ends the program with exit
// code 86. Clean-up runs the other way, ending playback and pending opens before the library is
// freed.
bool MainWindow::InitBassErrorMap()
{
    fillBassErrorMap(BassErrorMap);
    return true;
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
    // The high word holds the main version: 0x02041100 >> 16 gives 0x0204, which passes whatever
    // the low word says. A mismatch only warns, and start-up goes on.
    if ((BASS_GetVersion() >> 16) != 0x0204) {
        qDebug() << "An incorrect version of BASS.DLL was loaded";
        QMessageBox::warning(this, QStringLiteral("warning"),
                             QStringLiteral("An incorrect version of BASS.DLL was loaded"));
    }
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, tr(identity::kUserAgent).toLocal8Bit().constData());

    // Must come before the proxy test, because applyProxySettings() runs inside it.
    readConfiguration();
    if (!Proxy.isEmpty()) {
        qDebug() << "BASSProxy=" << Proxy << ProxyPort;
        const QByteArray proxy = bassProxyText(Proxy, ProxyPort, ProxyUser, ProxyPass).toLatin1();
        BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, proxy.constData());
    } else {
        BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, nullptr);
    }

    InitBassErrorMap();
    if (!BASS_Init(-1, 44100, 0)) {
        ErrorMsgBox("\nUnable to initialize BASS library\n", 86, false, false);
        std::exit(86);
    }
    // The slider shows the volume the device has; nothing is written back.
    connectVolume();
    volumeControl->sync();
}

void MainWindow::INITDIALOG()
{
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
    // With no prebuffering inside BASS, opening a URL does not wait for the buffer to fill.
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, kConnectTimeoutMs);
    BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
    // Playback buffers are refreshed every 100 ms.
    BASS_SetConfig(BASS_CONFIG_UPDATEPERIOD, 100);
}

void MainWindow::Cleanup()
{
    playbackControl->shutdown();
    // An open still under way must end before the library goes.
    engine->waitForOpens();
    BASS_Free();
}

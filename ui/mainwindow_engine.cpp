// The main window's side of the audio engine: start-up, error boxes, clean-up.
#include <cstdlib>

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QTimer>

#include "app/config.h"
#include "app/identity.h"
#include "audio/audiolib.h"
#include "engine/basserrors.h"
#include "engine/enginestate.h"
#include "engine/trackinfo.h"
#include "recording/recordingstate.h"
#include "ui/mainwindow.h"

namespace {
// Error() asks the library for the code of its last failure.
constexpr int kLastLibraryError = -1234;
} // namespace

bool MainWindow::InitBassErrorMap()
{
    fillBassErrorMap(BassErrorMap);
    return true;
}

void MainWindow::MsgBox(const QString &pText, const QString &pTitle, bool pModal, int pX, int pY,
                        bool pWithParent)
{
    if (lastMsgBox && !lastMsgBox->isVisible())
        delete lastMsgBox;
    auto *box = new QMessageBox(pWithParent ? this : nullptr);
    lastMsgBox = box;
    box->setAttribute(Qt::WA_DeleteOnClose, false);
    box->setText(pText);
    box->setWindowTitle(pTitle.isNull() ? QStringLiteral("Wavoria") : pTitle);
    box->setStandardButtons(QMessageBox::Ok);
    if (pX >= 0 && pY >= 0)
        box->move(pX, pY);
    if (pModal) {
        box->exec();
        delete box;
        return;
    }
    box->setModal(false);
    box->show();
    box->raise();
    box->activateWindow();
}

void MainWindow::Error(const char *pMessage, int pCode, bool pModal)
{
    if (pCode == kLastLibraryError)
        pCode = BASS_ErrorGetCode();
    const QString text = bassErrorText(pMessage, pCode, BassErrorMap);
    qDebug() << "Error:" << text;
    MsgBox(text, QStringLiteral("Wavoria"), pModal, -1, -1, true);
}

void MainWindow::ErrorMsgBox(const char *pText, unsigned pCode, bool, bool)
{
    MsgBox(startupErrorText(pText, pCode), QStringLiteral("Wavoria - Error"), true, -1, -1, true);
}

void MainWindow::initAudioEngine()
{
    qDebug() << "Cheking BASS version";
    if ((BASS_GetVersion() >> 16) != 0x0204) {
        qDebug() << "An incorrect version of BASS.DLL was loaded";
        QMessageBox::warning(this, QStringLiteral("warning"),
                             QStringLiteral("An incorrect version of BASS.DLL was loaded"));
    }
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, tr(identity::kUserAgent).toLocal8Bit().constData());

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
    savedVolume = BASS_GetVolume();
    ui.slVolume->setValue(int(savedVolume * ui.slVolume->maximum()));
}

void MainWindow::INITDIALOG()
{
    {
        QMutexLocker lock(&TrackMutex);
        Title.clear();
    }
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
    BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
    BASS_SetConfig(BASS_CONFIG_UPDATEPERIOD, 100);
    connect(&tURL, &MyThread::ConnectionStartFailed, this, &MainWindow::OnConnectionStartFailed,
            Qt::UniqueConnection);
}

void MainWindow::Cleanup()
{
    if (chan)
        on_MainWindow_clickOff();
    // An open attempt still under way must end before the library goes.
    tURL.wait();
    BASS_StreamFree(chan.exchange(0));
    BASS_Free();
    bIsEncoding = false;
    bRestartURL = false;
}

void MainWindow::createTimers()
{
    const auto make = [this](void (MainWindow::*pSlot)()) {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, pSlot);
        return timer;
    };
    prebufTimer = make(&MainWindow::prebufTimeout);
    updateTimer = make(&MainWindow::updateTimeout);
    pingTimer = make(&MainWindow::pingRadio);
    specTimer = make(&MainWindow::specTimeout);
    bufferStatusTimer = make(&MainWindow::updateBufferStatus);
}

void MainWindow::connectEngineSignals()
{
    connect(&mgh, &MyGlobalHandler::SendUpdTrackInfo, this, &MainWindow::on_UpdTrackInfo);
    connect(&mgh, &MyGlobalHandler::SendUpdRadioInfo, this, &MainWindow::on_UpdRadioInfo);
    connect(&mgh, &MyGlobalHandler::SendSyncLost, this, &MainWindow::on_SyncLost);
    connect(&mgh, &MyGlobalHandler::SendPlaybackStarts, this, &MainWindow::on_PlaybackStarts);
    connect(&mgh, &MyGlobalHandler::SendClickRecord, this, &MainWindow::on_ClickRecord);
}

bool MainWindow::lastOpenWasClientError() const
{
    const int status = lastOpenHttpStatus;
    return status >= 400 && status < 500;
}

// Playback control: starting a station, trying its URLs, pre-buffering, the
// status tick, stopping, and reconnecting after a lost connection.
#include <memory>

#include <QApplication>
#include <QDebug>
#include <QTimer>
#include <QUrl>

#include "audio/audiolib.h"
#include "engine/enginestate.h"
#include "engine/metadata.h"
#include "engine/prebuffer.h"
#include "recording/recordingstate.h"
#include "stations/playlistcl.h"
#include "stations/radiocl.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "ui/connectionprogress.h"
#include "ui/mainwindow.h"

void MainWindow::setCurrentRadio(RadioCL *pRadio)
{
    if (pRadio == currentRadio)
        return;
    if (pRadio)
        pRadio->retain();
    if (currentRadio)
        currentRadio->release();
    currentRadio = pRadio;
}

void MainWindow::on_pbPlay_clicked()
{
    // While a reconnect is pending the button reads "Stop" as well.
    if (isPlaying || reconnecting) {
        StopPlayback();
        return;
    }
    playTreeItem(proxyModel->mapToSource(ui.radioTree->currentIndex()));
}

void MainWindow::playTreeItem(const QModelIndex &pIndex)
{
    if (!pIndex.isValid()) {
        qDebug() << "Item is NULL";
        return;
    }
    TreeItem *item = model->getItem(pIndex);
    if (item->getIsFolder())
        return;
    qDebug() << "Row=" << item->data(0).toString();
    setCurrentRadio(item->radio);
    qDebug() << "playTreeItem->Starting playback:" << currentRadio->GetURL(0);
    reconnecting = false;
    reconnectBackoff.reset();
    StartPlayback();
}

void MainWindow::StartPlayback()
{
    if (reconnecting) {
        // Stop the lost stream but keep showing the lost state until a connection
        // succeeds.
        if (bIsEncoding)
            StopRecording();
        on_MainWindow_clickOff();
        isPlaying = false;
        syncLost = false;
        stopPlaybackTimers();
    } else if (isPlaying || syncLost) {
        // A start by the user also ends the retries of a lost connection.
        StopPlayback();
    }
    qDebug() << "Starting playback";
    if (!currentRadio)
        return;
    ui.pbPlay->setText(tr("Stop"));

    // While reconnecting, only the first attempt shows the modal dialog.
    const bool withDialog = !reconnecting || reconnectBackoff.isFirstAttempt();
    if (withDialog && !progressDialog) {
        progressDialog = new ConnectionProgress(currentRadio->StationTitle, this);
        connect(this, &MainWindow::ConnectionProgressUpdate, progressDialog,
                &ConnectionProgress::OnConnectionProgressUpdate);
        connect(this, &MainWindow::ConnectionEstablished, progressDialog,
                &ConnectionProgress::OnConnectionEstablished);
        connect(this, &MainWindow::ConnectionFailed, progressDialog,
                &ConnectionProgress::OnConnectionFailed);
    }
    urlIndex = 0;
    if (progressDialog) {
        progressDialog->ChangeURL(currentRadio->GetURL(0));
        progressDialog->setTitle(currentRadio->StationTitle);
    }
    StartURL(currentRadio->GetURL(0));
    if (!progressDialog)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int result = progressDialog->exec();
    QApplication::restoreOverrideCursor();
    delete progressDialog;
    progressDialog = nullptr;
    if (result != QDialog::Accepted)
        qDebug() << "Connection aborted";
}

void MainWindow::StartURL(const QString &pUrl)
{
    if (cthread)
        return;
    const QString url = QString::fromLocal8Bit(pUrl.toLocal8Bit());
    prebufTimer->stop();
    tURL.url = url;
    startWorker();
}

void MainWindow::startWorker()
{
    bConnecting = true;
    tConnect = monotonicMs();
    // A worker that is just returning from the previous attempt is waited for.
    tURL.wait();
    tURL.start(QThread::InheritPriority);
}

void MainWindow::OnConnectionStartFailed()
{
    qDebug() << "OnConnectionStartFailed";
    if (!currentRadio)
        return;
    ++urlIndex;
    if (urlIndex < currentRadio->URLs->size()) {
        const QString url = currentRadio->GetURL(urlIndex);
        if (progressDialog)
            progressDialog->ChangeURL(url);
        qDebug() << "trying " << url;
        StartURL(url);
        return;
    }

    urlIndex = 0;
    if (!playlistRepulled) {
        playlistRepulled = true;
        if (!currentRadio->Playlist.isEmpty()) {
            if (progressDialog)
                progressDialog->ChangeURL(tr("repulling streams from playlist"));
            refetchPlaylist();
            qDebug() << "trying " << currentRadio->GetURL(0);
            StartURL(currentRadio->GetURL(0));
            return;
        }
    }

    // Nothing left to try.
    if (progressDialog)
        progressDialog->reject();
    if (reconnecting && !lastOpenWasClientError()) {
        scheduleReconnect();
        return;
    }
    reconnecting = false;
    StopPlayback();
}

void MainWindow::refetchPlaylist()
{
    PlaylistCL reader;
    std::unique_ptr<RadioCL> fetched(
        reader.Parse(QUrl(currentRadio->Playlist, QUrl::TolerantMode)));
    if (!fetched || !fetched->URLs || fetched->URLs->isEmpty())
        return;
    qDebug() << "URLs count=" << fetched->URLs->size();
    currentRadio->SetURLs(fetched->URLs);
    model->saveToDisk();
}

void MainWindow::on_PlaybackStarts()
{
    qDebug() << "on_PlaybackStarts";
    syncLost = false;
    reconnecting = false;
    reconnectBackoff.reset();
    setIcon(1);
    // Also after a Stop or Cancel during the open: the stream plays, so the button
    // must offer to stop it.
    ui.pbPlay->setText(tr("Stop"));
    ui.pbRecord->setEnabled(true);
    isPlaying = true;
    initBitRate();
    pingTimer->start(60000);
    bufferStatusTimer->start(100);
    updateTimer->start(100);
    playlistRepulled = false;
}

void MainWindow::prebufTimeout()
{
    const HSTREAM stream = chan;
    const int progress =
        prebufferProgress(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_DOWNLOAD),
                          BASS_StreamGetFilePosition(stream, BASS_FILEPOS_END));
    qDebug() << "Buffering progress: " << progress;
    emit ConnectionProgressUpdate(progress);
    setTrayToolTip(tr("Buffering %1%").arg(progress / 10));

    const bool connected = BASS_StreamGetFilePosition(stream, BASS_FILEPOS_CONNECTED) != 0;
    switch (prebufMonitor.tick(progress, connected)) {
    case PrebufferMonitor::Step::Buffering:
        return;
    case PrebufferMonitor::Step::Stalled:
        // The buffer stopped growing: the worker opens the same URL again, off the
        // main thread, and the next run of pre-buffering follows its success.
        prebufTimer->stop();
        if (!cthread) {
            startWorker();
        }
        return;
    case PrebufferMonitor::Step::Complete:
        break;
    }

    prebufTimer->stop();
    if (currentRadio)
        AddToHistory(currentRadio->StationTitle, true);
    emit ConnectionEstablished();
    specTimer->start(50);
    prebufMonitor.reset();
    PublishStationInfo();
    BASS_ChannelSetSync(stream, BASS_SYNC_META, 0, MetaSync, nullptr);
    BASS_ChannelSetSync(stream, BASS_SYNC_OGG_CHANGE, 0, MetaSync, nullptr);
    BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, EndSync, nullptr);
    if (!BASS_ChannelPlay(stream, false))
        Error(tr("\n BASS_ChannelPlay of URL failed \n").toUtf8().constData(), -1234, true);
    BASS_ChannelSetAttribute(stream, BASS_ATTRIB_VOL, 1.0f);
}

void MainWindow::updateTimeout()
{
    if (bConnecting) {
        const double seconds = double(monotonicMs() - tConnect) / 1000.0;
        qDebug() << QString::asprintf(" %.3f Seconds of 30 ", seconds);
    }
    if (bStreamOpened) {
        bStreamOpened = false;
        qDebug() << "Starting prepuf timer";
        prebufTimer->start(50);
    }
    if (bRestartURL) {
        bRestartURL = false;
        on_MainWindow_clickOff();
        if (currentRadio)
            StartURL(currentRadio->GetURL(0));
    }
    const HSTREAM stream = chan;
    if (stream)
        updateLevels(stream);
    sampleNetworkRate(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_DOWNLOAD));
    syncVolumeSlider();
}

void MainWindow::updateBufferStatus()
{
    const HSTREAM stream = chan;
    const QWORD end = BASS_StreamGetFilePosition(stream, BASS_FILEPOS_END);
    const QWORD buffered = BASS_StreamGetFilePosition(stream, BASS_FILEPOS_BUFFER);
    ui.pbBufferStatus->setValue(end == 0 ? 0 : int(buffered * 100 / end));
}

void MainWindow::StopPlayback()
{
    qDebug() << "Stopping playback";
    if (bIsEncoding)
        StopRecording();
    cleanRadioInfo();
    setIcon(0);
    ui.pbPlay->setText(tr("Play"));
    setTrayToolTip(tr("Wavoria"));
    ui.pbRecord->setEnabled(false);
    on_MainWindow_clickOff();
    isPlaying = false;
    syncLost = false;
    reconnecting = false;
    reconnectBackoff.reset();
    stopPlaybackTimers();
    initBitRate();
    clearSpec();
    updateActions();
}

void MainWindow::on_MainWindow_clickOff()
{
    qDebug() << "clickOff";
    bufferStatusTimer->stop();
    if (bConnecting)
        return;
    prebufTimer->stop();
    BASS_StreamFree(chan.exchange(0));
}

void MainWindow::cleanRadioInfo()
{
    ui.lNetUsageTxt->setText(QString());
    ui.lTrackNameTxt->setText(QString());
    ui.lStationNameTxt->setText(QString());
    ui.lStationURL->setText(QString());
    ui.lGenreTxt->setText(QString());
}

void MainWindow::on_SyncLost()
{
    qDebug() << "on_SyncLost";
    if (syncLost)
        return;
    syncLost = true;
    reconnecting = true;
    qDebug() << "Sync lost. We need to reconnect";
    showLostState();
    pingTimer->start(reconnectBackoff.nextDelayMs());
}

void MainWindow::showLostState()
{
    cleanRadioInfo();
    setTrayToolTip(tr("Connection lost: Reconnecting..."));
    setIcon(2);
    initBitRate();
    stopPlaybackTimers();
}

void MainWindow::stopPlaybackTimers()
{
    for (QTimer *timer : {pingTimer, prebufTimer, bufferStatusTimer, updateTimer, specTimer})
        timer->stop();
}

void MainWindow::scheduleReconnect()
{
    // The player stays in the lost state and tries again after a growing pause.
    isPlaying = false;
    syncLost = true;
    showLostState();
    pingTimer->start(reconnectBackoff.nextDelayMs());
}

void MainWindow::pingRadio()
{
    if (syncLost) {
        qDebug() << "Retry ping";
        StartPlayback();
        return;
    }
    sendPing();
}

// The window's side of playback: the slots that start and stop it, forwarded
// to the PlaybackController, and what the window, the tray and the progress
// dialog show as the controller goes from state to state.
#include <QApplication>
#include <QDebug>
#include <QTimer>

#include "app/displaytext.h"
#include "app/networkwatcher.h"
#include "app/sleepwatcher.h"
#include "engine/alarmrunner.h"
#include "engine/enginestarter.h"
#include "engine/volumecontroller.h"
#include "stations/radiocl.h"
#include "stations/slowclickrename.h"
#include "stations/stationtreeeditor.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "stations/treesortfilterproxymodel.h"
#include "ui/connectionprogress.h"
#include "ui/mainwindow.h"
#include "ui/spectrumpresenter.h"

void MainWindow::connectPlayback()
{
    PlaybackController *control = playbackControl.get();
    connect(control, &PlaybackController::stateChanged, this, &MainWindow::showPlaybackState);
    connect(control, &PlaybackController::connectingStarted, this, &MainWindow::showProgressDialog);
    connect(control, &PlaybackController::connectingUrl, this, [this](const QString &pText) {
        if (progressDialog)
            progressDialog->ChangeURL(pText);
    });
    connect(control, &PlaybackController::bufferProgress, this, [this](int pPerMille) {
        emit ConnectionProgressUpdate(pPerMille);
        tray.showBuffering(pPerMille);
    });
    connect(control, &PlaybackController::stationStarted, this,
            [this](const QString &pTitle) { AddToHistory(pTitle, true); });
    connect(control, &PlaybackController::connectionEstablished, this,
            &MainWindow::ConnectionEstablished);
    // When playback ends, the dialog stays with the reason until the user
    // closes it; while reconnecting the tray shows the reason instead.
    connect(control, &PlaybackController::connectionFailed, this,
            [this](const QString &pReason, bool pWillRetry) {
                qDebug() << "Nothing left to try:" << pReason;
                if (!pWillRetry)
                    emit ConnectionFailed(pReason);
                else if (progressDialog)
                    progressDialog->reject();
            });
    connect(control, &PlaybackController::stationInfo, this, &MainWindow::on_UpdRadioInfo);
    connect(control, &PlaybackController::trackChanged, this, &MainWindow::on_UpdTrackInfo);
    connect(control, &PlaybackController::playFailed, this, [this](int pCode) {
        Error(tr("\n BASS_ChannelPlay of URL failed \n").toUtf8().constData(), pCode, true);
    });
    connect(control, &PlaybackController::stationUrlsChanged, this,
            [this] { model->saveToDisk(); });
    connect(control, &PlaybackController::statusTick, this, &MainWindow::updateTimeout);
    connect(control, &PlaybackController::statusTick, this, &MainWindow::updateBufferStatus);

    sleepWatcher = new SleepWatcher(this);
    connect(sleepWatcher, &SleepWatcher::sleeping, control, &PlaybackController::sleep);
    connect(sleepWatcher, &SleepWatcher::woken, control, &PlaybackController::wake);
    sleepWatcher->start();
    auto *network = new NetworkWatcher(this);
    connect(network, &NetworkWatcher::changed, control, &PlaybackController::networkChanged);
    network->start();

    connect(ui.radioTree, &QTreeView::doubleClicked, this, &MainWindow::radioDoubleClicked);
    connect(ui.radioTree, &RTreeView::treeSelectionChanged, this,
            &MainWindow::radioTreeSelectionChanges);
}

void MainWindow::on_pbPlay_clicked()
{
    if (playbackControl->isActive()) {
        StopPlayback();
        return;
    }
    // The tree shows the proxy model, while playTreeItem() looks items up in the source model, so
    // the row has to be mapped. With no current row the mapped index is invalid and playTreeItem()
    // just returns.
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
    qDebug() << "playTreeItem->Starting playback:" << item->radio()->GetURL(0);
    if (alarm)
        alarm->stop();
    playbackControl->play(item->radio());
}

void MainWindow::StartPlayback()
{
    playbackControl->playAgain();
}

void MainWindow::StopPlayback()
{
    // The user's Stop (or the sleep timer's) ends an alarm, its chime too.
    if (alarm)
        alarm->stop();
    playbackControl->stop();
}

void MainWindow::showPlaybackState(PlaybackController::State pState)
{
    using State = PlaybackController::State;
    switch (pState) {
    case State::Idle:
        showStopped();
        return;
    case State::Connecting:
        ui.pbPlay->setText(tr("Stop"));
        cleanRadioInfo();
        initBitRate();
        clearSpec();
        break;
    case State::Buffering:
        on_PlaybackStarts();
        break;
    case State::Playing:
        spectrum->start();
        break;
    case State::Lost:
        if (playbackControl->stream())
            showOutputLost();
        else
            on_SyncLost();
        break;
    }
    tray.showState(pState, playbackControl->trackText(), playbackControl->failureReason(),
                   playbackControl->soundOutputLost());
    const bool streamOpen = playbackControl->stream() != 0;
    ui.pbRecord->setEnabled(streamOpen);
    if (!streamOpen)
        ui.pbBufferStatus->setValue(0);
    // The button stops whatever way playback started: keyboard, tray or reconnect.
    updateActions();
}

void MainWindow::showStopped()
{
    cleanRadioInfo();
    // No sound server yet: the tray shows the output lost until it comes.
    if (engineStarter && engineStarter->waiting())
        tray.showState(PlaybackController::State::Lost, QString(), tr("Sound output lost"), true);
    else
        tray.showState(PlaybackController::State::Idle, QString());
    ui.pbPlay->setText(tr("Play"));
    ui.pbRecord->setEnabled(false);
    ui.pbBufferStatus->setValue(0);
    initBitRate();
    clearSpec();
    updateActions();
}

void MainWindow::on_PlaybackStarts()
{
    qDebug() << "on_PlaybackStarts";
    ui.pbPlay->setText(tr("Stop"));
    ui.pbRecord->setEnabled(true);
    initBitRate();
}

// The connection to the station is lost: the stream is gone until a retry opens
// a new one.
void MainWindow::on_SyncLost()
{
    qDebug() << "on_SyncLost";
    cleanRadioInfo();
    initBitRate();
    ui.pbPlay->setText(tr("Stop"));
    ui.pbRecord->setEnabled(false);
    ui.pbBufferStatus->setValue(0);
    clearSpec();
}

// The sound output is gone; the stream stays and plays on once it is back.
void MainWindow::showOutputLost()
{
    clearSpec();
}

void MainWindow::showProgressDialog(const QString &pTitle, const QString &pUrl)
{
    if (!progressDialog) {
        progressDialog = new ConnectionProgress(pTitle, this);
        connect(this, &MainWindow::ConnectionProgressUpdate, progressDialog,
                &ConnectionProgress::OnConnectionProgressUpdate);
        connect(this, &MainWindow::ConnectionEstablished, progressDialog,
                &ConnectionProgress::OnConnectionEstablished);
        connect(this, &MainWindow::ConnectionFailed, progressDialog,
                &ConnectionProgress::OnConnectionFailed);
        connect(progressDialog, &QDialog::finished, this, &MainWindow::progressDialogFinished);
    }
    progressDialog->ChangeURL(pUrl);
    progressDialog->setTitle(pTitle);
    progressDialog->open();
}

// Cancel only closes the dialog: the connection goes on, and a stream that
// opens afterwards still buffers and plays.
void MainWindow::progressDialogFinished(int pResult)
{
    if (!progressDialog)
        return;
    // Until it is deleted, a cancelled dialog must not hear of the connection
    // (its end would finish it again) nor finish the next dialog shown.
    disconnect(this, nullptr, progressDialog, nullptr);
    progressDialog->disconnect(this);
    progressDialog->deleteLater();
    progressDialog = nullptr;
    if (pResult != QDialog::Accepted)
        qDebug() << "Connection aborted";
}

void MainWindow::on_UpdTrackInfo(QString pTrackInfo)
{
    if (pTrackInfo.isEmpty())
        return;
    qDebug() << "Updating track info: " << pTrackInfo;
    ui.lTrackNameTxt->setText(shownText(pTrackInfo));
    // Heard again after a move back: the history has it already.
    if (!playbackControl->hearingAgain())
        AddToHistory(QStringLiteral("     ") + pTrackInfo, false);
    tray.showTrack(playbackControl->stationTitle(), pTrackInfo, stationLogo());
}

void MainWindow::updateTimeout()
{
    spectrum->updateLevels();
    sampleNetworkRate(qint64(playbackControl->positions().downloaded));
    volumeControl->sync();
}

void MainWindow::updateBufferStatus()
{
    ui.pbBufferStatus->setValue(playbackControl->bufferPercent());
}

// Connected by Qt through its name, on_<object>_<signal>, so renaming the slot or the widget would
// silently break it. The double click and selection slots are connected in connectPlayback()
// instead.
void MainWindow::on_radioTree_clicked(const QModelIndex &)
{
    clickRename->clicked();
}

void MainWindow::radioTreeSelectionChanges(const QModelIndex &, const QModelIndex &)
{
    clickRename->currentChanged();
}

void MainWindow::radioDoubleClicked(const QModelIndex &)
{
    clickRename->doubleClicked();
}

void MainWindow::on_radioTree_activated(const QModelIndex &pIndex)
{
    // The editor decides whether this activation should play; the view index is mapped to the
    // source model only after it agrees.
    if (treeEditor->activatedStation(pIndex))
        playTreeItem(proxyModel->mapToSource(pIndex));
}

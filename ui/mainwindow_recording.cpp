// The window's side of recording: the Record button and its animation,
// forwarded to the RecordingController, which follows playback's track changes
// into a file per track and stops before the stream goes.
#include <QDebug>
#include <QIcon>
#include <QMovie>

#include "engine/playbackcontroller.h"
#include "recording/recordingcontroller.h"
#include "ui/errorreporter.h"
#include "ui/mainwindow.h"

void MainWindow::connectRecording()
{
    recordControl = new RecordingController(recordingEncoder, this);
    recordControl->setFolder(recPath);
    recordControl->setOriginalFormat(recOriginal);
    connect(recordControl, &RecordingController::recordingChanged, this, [this](bool pRecording) {
        if (pRecording)
            onRecordingStarts();
        else
            onRecordingStops();
    });
    connect(recordControl, &RecordingController::failed, this,
            [this](const QString &pMessage, int pErrorCode) {
                Error(pMessage.toLocal8Bit().constData(), pErrorCode, true);
            });
    // No library error to add: the library only knows that its writes failed.
    connect(recordControl, &RecordingController::writeFailed, this,
            [this](const QString &pMessage) { MsgBox(pMessage, QString(), true, -1, -1, true); });
    PlaybackController *playback = playbackControl.get();
    connect(
        playback, &PlaybackController::trackChanged, recordControl,
        [this](const QString &pTrack) { recordControl->split(playbackControl->stream(), pTrack); });
    // A recording ends before its stream goes, whatever frees it, and goes on
    // when a second connection takes over from a stalled one.
    connect(playback, &PlaybackController::streamClosing, recordControl,
            &RecordingController::stop);
    connect(playback, &PlaybackController::streamReplaced, recordControl,
            &RecordingController::replaceStream);
    recMovie = new QMovie(QStringLiteral(":/images/rec_animation.gif"), QByteArray(), this);
    connect(recMovie, &QMovie::frameChanged, this, &MainWindow::setRecButtonIcon);
}

void MainWindow::on_pbRecord_clicked()
{
    on_ClickRecord();
}

void MainWindow::on_ClickRecord()
{
    qDebug() << "MainWindow::on_ClickRecord";
    recordControl->toggle(playbackControl->stream(), playbackControl->trackText());
}

void MainWindow::StopRecording()
{
    recordControl->stop();
}

void MainWindow::onRecordingStarts()
{
    recMovie->start();
    ui.pbRecord->setAccessibleName(tr("Stop recording"));
    recordingFlag = true;
}

void MainWindow::onRecordingStops()
{
    recMovie->stop();
    ui.pbRecord->setIcon(QIcon());
    ui.pbRecord->setAccessibleName(tr("Record"));
    recordingFlag = false;
}

void MainWindow::setRecButtonIcon(int)
{
    ui.pbRecord->setIcon(QIcon(recMovie->currentPixmap()));
}

#include "recording/recordingcontroller.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include "recording/recordingfilename.h"

namespace {

// The fixed choice among the encoders: MPEG-4 with AAC.
constexpr int currentEncoder = 3;
constexpr int kWriteWatchMs = 500;

} // namespace

RecordingController::RecordingController(std::shared_ptr<RecordingEncoder> pEncoder,
                                         QObject *pParent)
    : QObject(pParent), library_(std::move(pEncoder))
{
    writeWatch_.setInterval(kWriteWatchMs);
    connect(&writeWatch_, &QTimer::timeout, this, &RecordingController::checkWriting);
}

RecordingController::~RecordingController() = default;

void RecordingController::toggle(StreamHandle pStream, const QString &pTitle)
{
    if (encoder_ != 0) {
        qDebug() << "stopping the record... m_Encoder=" << encoder_;
        stopEncoder();
        emit recordingChanged(isRecording());
        return;
    }
    if (pStream == 0) {
        qDebug() << "nothing to record";
        emit recordingChanged(false);
        return;
    }
    if (start(pStream, pTitle))
        emit recordingChanged(true);
}

void RecordingController::split(StreamHandle pStream, const QString &pTitle)
{
    if (encoder_ == 0)
        return;
    if (title_.isEmpty()) {
        title_ = pTitle; // the file's own track, named before its title came
        return;
    }
    qDebug() << "A new track: the recording goes on in a new file";
    if (!stopEncoder())
        return; // refused: the file goes on, as the message says
    if (pStream == 0 || !start(pStream, pTitle))
        emit recordingChanged(false);
}

void RecordingController::replaceStream(StreamHandle, StreamHandle pTo)
{
    if (encoder_ == 0)
        return;
    qDebug() << "The station plays on from a new connection: the recording goes on in a new file";
    if (!stopEncoder())
        return; // refused: the file goes on, as the message says
    if (!start(pTo, title_))
        emit recordingChanged(false);
}

void RecordingController::stop()
{
    if (encoder_ == 0)
        return;
    if (stopEncoder())
        emit recordingChanged(false);
}

bool RecordingController::start(StreamHandle pStream, const QString &pTitle)
{
    QString extension = QStringLiteral(".mp4");
    bool original = original_;
    if (original) {
        const QString own = library_->originalExtension(pStream);
        if (own.isEmpty()) {
            qDebug() << "The stream's own format cannot be kept: recording to mp4";
            original = false;
        } else {
            extension = own;
        }
    }
    // A missing folder is made; one that cannot be made fails at the start below.
    if (!QDir().mkpath(folder_))
        qDebug() << "Cannot create the recording folder" << folder_;
    const QString path = uniqueRecordingPath(folder_, pTitle, extension,
                                             [](const QString &p) { return QFileInfo::exists(p); });
    qDebug() << "CurrentEncoder=" << currentEncoder;
    int error = 0;
    const EncoderHandle encoder = library_->start(pStream, path, original, &error);
    if (!encoder) {
        qDebug() << "Recording to" << path << "failed, error" << error;
        emit failed(tr(" Couldn't start CoreAudio encoding "), error);
        return false;
    }
    path_ = path;
    title_ = pTitle;
    setEncoder(encoder);
    qDebug() << "Recording started m_Encoder=" << encoder << path;
    return true;
}

bool RecordingController::stopEncoder()
{
    reportWriteFailure();
    int error = 0;
    if (!library_->stop(encoder_, &error)) {
        qDebug() << "BASS_Encode_Stop failed, error" << error;
        emit failed(tr("\n BASS_Encode_Stop Failed \n"), error);
        return false;
    }
    setEncoder(0);
    return true;
}

void RecordingController::setEncoder(EncoderHandle pEncoder)
{
    encoder_ = pEncoder;
    writeFailureShown_ = false;
    if (pEncoder)
        writeWatch_.start();
    else
        writeWatch_.stop();
}

// A file that cannot grow ends the recording at once, with a message, rather
// than leaving the button animated over a file that stopped growing.
void RecordingController::checkWriting()
{
    if (encoder_ != 0 && !writeFailureShown_ && library_->writeFailed(encoder_) && stopEncoder())
        emit recordingChanged(false);
}

// Also at a stop: the file stopped short of what was recorded. Once per file.
void RecordingController::reportWriteFailure()
{
    if (writeFailureShown_ || !library_->writeFailed(encoder_))
        return;
    writeFailureShown_ = true;
    const QString reason = library_->writeError(encoder_);
    qDebug() << "Unable to write the recording" << path_ << reason;
    const QString path = QDir::toNativeSeparators(path_);
    emit writeFailed(reason.isEmpty()
                         ? tr("Couldn't write the recording %1").arg(path)
                         : tr("Couldn't write the recording %1: %2").arg(path, reason));
}

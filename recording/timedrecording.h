// A timed recording: a station recorded for a length, per track, into the
// recording folder. When that station plays already, what the listener hears
// is recorded (the window's own recording); otherwise a stream of its own is
// opened and played muted, and the listener keeps whatever plays.
#pragma once

#include <memory>

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include "engine/playbackcontroller.h"
#include "recording/recordingcontroller.h"

class RadioCL;

// Main thread only; the engine, the playback controller and the window's
// recording controller outlive it.
class TimedRecording : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TimedRecording)
public:
    TimedRecording(PlaybackEngine *pEngine, PlaybackController *pPlayback,
                   RecordingController *pWindowRecording,
                   std::shared_ptr<RecordingEncoder> pEncoder, QObject *pParent = nullptr);
    ~TimedRecording() override;

    void setFolder(const QString &pFolder) { folder_ = pFolder; }
    void setOriginalFormat(bool pOriginal) { original_ = pOriginal; }
    void setTitleEncodingOf(PlaybackController::TitleEncodingOf pEncodingOf)
    {
        encodingOf_ = std::move(pEncodingOf);
    }
    // A lost connection of the stream of its own is tried again after this.
    void setRetryMs(int pMs) { retry_.setInterval(pMs); }

    // Records pStation (retained meanwhile) for pLengthMs from now.
    void start(RadioCL *pStation, qint64 pLengthMs);
    void stop();
    bool running() const { return station_ != nullptr; }
    QDateTime endsAt() const { return endsAt_; }
    QString stationTitle() const;
    // Its own stream, 0 while it records what plays (or nothing).
    StreamHandle stream() const { return stream_; }

signals:
    void started();
    void finished();

private:
    void openOwn();
    void tryUrl();
    void onOpened(quint64 pToken, StreamHandle pStream);
    void onOpenFailed(quint64 pToken, int pHttpStatus, const QString &pReason);
    void onTags(StreamHandle pStream, const StreamTags &pTags);
    void onEnded(StreamHandle pStream, bool pComplete);
    void closeOwn();

    PlaybackEngine *engine_;
    PlaybackController *playback_;
    RecordingController *windowRecording_;
    RecordingController own_; // the recording of the stream of its own
    QString folder_;
    bool original_ = false;
    RadioCL *station_ = nullptr; // retained while it runs
    bool usesWindow_ = false;    // records what plays, through the window's recording
    quint64 token_ = 0;          // the open under way
    int urlIndex_ = 0;
    StreamHandle stream_ = 0;
    QString title_; // the track of its own stream
    PlaybackController::TitleEncodingOf encodingOf_;
    QByteArray encoding_; // of the station recorded
    int recNum_ = 0;
    QDateTime endsAt_;
    QTimer end_;   // single shot: the length is over
    QTimer retry_; // single shot: the next open of its own stream
};

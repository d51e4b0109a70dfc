/*
 * Records one station for a set length of time, whether or not it is the one playing. If it plays
 * already, the window's recording is used; otherwise, or when that recording ends early, a stream
 * opened here plays at zero volume into own_. That path runs from openOwn() through tryUrl() to
 * onOpened() or onOpenFailed(), and retry_ leads back to openOwn(). station_ is non-null while a
 * timed recording runs, and end_ keeps counting through reconnects, so gaps are not made up.
 */
#include "recording/timedrecording.h"

#include <QDebug>

#include "engine/trackinfo.h"
#include "stations/radiocl.h"

namespace {
constexpr int kRetryMs = 2000;

// constData() of a null array points to an empty string, so an absent tag has to be turned into a
// null pointer explicitly.
const char *orNull(const QByteArray &pBytes)
{
    return pBytes.isNull() ? nullptr : pBytes.constData();
}
} // namespace

TimedRecording::TimedRecording(PlaybackEngine *pEngine, PlaybackController *pPlayback,
                               RecordingController *pWindowRecording,
                               std::shared_ptr<RecordingEncoder> pEncoder, QObject *pParent)
    : QObject(pParent), engine_(pEngine), playback_(pPlayback), windowRecording_(pWindowRecording),
      own_(std::move(pEncoder))
{
    end_.setSingleShot(true);
    connect(&end_, &QTimer::timeout, this, [this] {
        qDebug() << "Timed recording: its time is over";
        stop();
    });
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&retry_, &QTimer::timeout, this, &TimedRecording::openOwn);
    connect(engine_, &PlaybackEngine::opened, this, &TimedRecording::onOpened);
    connect(engine_, &PlaybackEngine::openFailed, this, &TimedRecording::onOpenFailed);
    connect(engine_, &PlaybackEngine::tagsChanged, this, &TimedRecording::onTags);
    connect(engine_, &PlaybackEngine::ended, this, &TimedRecording::onEnded);
    // The window's recording of what plays ends with its stream: the time that
    // is left goes on from a stream of its own.
    connect(windowRecording_, &RecordingController::recordingChanged, this, [this](bool pOn) {
        if (!pOn && usesWindow_ && station_) {
            qDebug() << "Timed recording: what played is gone; a stream of its own goes on";
            // Cleared first, because openOwn() returns without doing anything while this is set.
            usesWindow_ = false;
            openOwn();
        }
    });
}

TimedRecording::~TimedRecording()
{
    stop();
}

QString TimedRecording::stationTitle() const
{
    return station_ ? station_->StationTitle : QString();
}

void TimedRecording::start(RadioCL *pStation, qint64 pLengthMs)
{
    stop();
    // Each retry asks the station for its addresses again, so a reference is held until stop()
    // gives it back.
    pStation->retain();
    station_ = pStation;
    encoding_ = encodingOf_ ? encodingOf_(*pStation) : QByteArray();
    endsAt_ = QDateTime::currentDateTime().addMSecs(pLengthMs);
    // QTimer takes an int, so a length above 2147483647 ms (about 24.8 days) is cut to that
    // instead of overflowing.
    end_.start(int(std::min<qint64>(pLengthMs, std::numeric_limits<int>::max())));
    own_.setFolder(folder_);
    own_.setOriginalFormat(original_);
    qDebug() << "Timed recording of" << pStation->StationTitle << "for" << pLengthMs / 1000 << "s";
    if (playback_->station() == pStation && playback_->stream() != 0) {
        usesWindow_ = true;
        // toggle() would stop a recording that already runs, so one the window has going is taken
        // over as it is.
        if (!windowRecording_->isRecording())
            windowRecording_->toggle(playback_->stream(), playback_->trackText());
    } else {
        openOwn();
    }
    emit started();
}

void TimedRecording::stop()
{
    if (!station_)
        return;
    end_.stop();
    retry_.stop();
    if (usesWindow_ && windowRecording_->isRecording())
        windowRecording_->stop();
    usesWindow_ = false;
    closeOwn();
    token_ = 0;
    station_->release();
    station_ = nullptr;
    emit finished();
}

void TimedRecording::openOwn()
{
    if (!station_ || usesWindow_)
        return;
    urlIndex_ = 0;
    tryUrl();
}

// Tries one address per call; an empty one ends the round. With two addresses that both fail,
// index 2 comes back empty, retry_ waits 2000 ms and openOwn() starts again at index 0.
void TimedRecording::tryUrl()
{
    const QString url = station_->GetURL(urlIndex_);
    if (url.isEmpty()) {
        qDebug() << "Timed recording: no address of the station opens; trying again";
        retry_.start();
        return;
    }
    token_ = engine_->newToken();
    engine_->open(token_, url);
}

void TimedRecording::onOpened(quint64 pToken, StreamHandle pStream)
{
    if (pToken == 0 || pToken != token_)
        return;
    token_ = 0;
    if (!station_) {
        engine_->free(pStream);
        return;
    }
    stream_ = pStream;
    title_.clear();
    engine_->watch(stream_);
    int error = 0;
    // Heard by nobody: what plays is what is recorded.
    if (!engine_->play(stream_, &error, 0.0f)) {
        qDebug() << "Timed recording: its stream does not play, error" << error;
        closeOwn();
        retry_.start();
        return;
    }
    // Ogg tags are asked for only when Meta tags are absent; Meta that is present but empty still
    // takes precedence.
    const QByteArray meta = engine_->tags(stream_, StreamTag::Meta);
    title_ = trackText(orNull(meta),
                       meta.isNull() ? orNull(engine_->tags(stream_, StreamTag::Ogg)) : nullptr,
                       QString(), recNum_, encoding_)
                 .title;
    own_.toggle(stream_, title_);
}

void TimedRecording::onOpenFailed(quint64 pToken, int, const QString &pReason)
{
    if (pToken == 0 || pToken != token_)
        return;
    token_ = 0;
    qDebug() << "Timed recording: an address failed:" << pReason;
    ++urlIndex_;
    tryUrl();
}

void TimedRecording::onTags(StreamHandle pStream, const StreamTags &pTags)
{
    if (pStream == 0 || pStream != stream_)
        return;
    // Worked on as a copy and stored only when the title changed, so a repeated tag neither moves
    // recNum_ nor splits the file.
    int recNum = recNum_;
    const QString title =
        trackText(orNull(pTags.meta), pTags.meta.isNull() ? orNull(pTags.ogg) : nullptr, title_,
                  recNum, encoding_)
            .title;
    if (title == title_)
        return;
    recNum_ = recNum;
    title_ = title;
    own_.split(stream_, title_);
}

void TimedRecording::onEnded(StreamHandle pStream, bool)
{
    if (pStream == 0 || pStream != stream_)
        return;
    qDebug() << "Timed recording: its stream ended; opening it again";
    closeOwn();
    retry_.start();
}

// The recording is stopped before its stream is freed, since freeing the stream takes the encoder
// with it. With stream_ at 0, late signals for the old stream are ignored and a second call does
// nothing more.
void TimedRecording::closeOwn()
{
    own_.stop();
    if (stream_)
        engine_->free(stream_);
    stream_ = 0;
}

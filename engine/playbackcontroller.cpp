#include "engine/playbackcontroller.h"

#include <algorithm>

#include <QDebug>

#include "engine/tagtext.h"
#include "engine/trackinfo.h"
#include "stations/radiocl.h"

namespace {

constexpr int kPrebufIntervalMs = 50;
constexpr int kStatusIntervalMs = 100;
// A stream that got no byte for this long when the network changes has lost
// its connection with the change.
constexpr qint64 kNetworkQuietMs = 300;
// A playing stream quiet for twice its longest gap so far (and half a second
// more), at least one second and at most ten, whose buffer has run down to a
// quarter, has stalled: the connection is still up, nothing comes.
constexpr qint64 kShortestStallMs = 1000;
constexpr qint64 kLongestStallMs = 10000;
// A second connection that could not be opened is tried again after this.
constexpr qint64 kStandbyRetryMs = 1000;

// A server that answers 4xx will not change its mind, except 404 for a stream that
// played a moment ago: a streaming server has no mount until its source is back.
bool endsReconnecting(int pHttpStatus)
{
    return pHttpStatus >= 400 && pHttpStatus < 500 && pHttpStatus != 404;
}

const char *orNull(const QByteArray &pBytes)
{
    return pBytes.isNull() ? nullptr : pBytes.constData();
}

} // namespace

PlaybackController::PlaybackController(PlaybackEngine *pEngine, QObject *pParent)
    : QObject(pParent), engine_(pEngine)
{
    prebufTimer_.setInterval(kPrebufIntervalMs);
    statusTimer_.setInterval(kStatusIntervalMs);
    connect(&prebufTimer_, &QTimer::timeout, this, &PlaybackController::prebufTimeout);
    connect(&statusTimer_, &QTimer::timeout, this, &PlaybackController::updateTimeout);
    standbyTimer_.setInterval(kPrebufIntervalMs);
    connect(&standbyTimer_, &QTimer::timeout, this, &PlaybackController::checkStandby);
    reconnectTimer_.setSingleShot(true);
    connect(&reconnectTimer_, &QTimer::timeout, this, &PlaybackController::reconnectTimeout);
    prebufClock_.start();

    connect(engine_, &PlaybackEngine::opened, this, &PlaybackController::onOpened);
    connect(engine_, &PlaybackEngine::openFailed, this, &PlaybackController::onOpenFailed);
    connect(engine_, &PlaybackEngine::playlistFetched, this,
            &PlaybackController::onPlaylistFetched);
    connect(engine_, &PlaybackEngine::tagsChanged, this, &PlaybackController::onTagsChanged);
    connect(engine_, &PlaybackEngine::ended, this, &PlaybackController::onEnded);
    // Checks follow the arriving data, so that playback starts as soon as the
    // buffer is full enough rather than at the next timer tick.
    connect(engine_, &PlaybackEngine::dataArrived, this, [this] {
        if (state_ == State::Buffering)
            checkBuffer();
    });
}

PlaybackController::~PlaybackController()
{
    shutdown();
}

QString PlaybackController::stationTitle() const
{
    return station_ ? station_->StationTitle : QString();
}

int PlaybackController::bufferPercent() const
{
    // A time shift holds more than the buffer: full.
    return positions_.capacity == 0
               ? 0
               : int(std::min<quint64>(100, positions_.buffered * 100 / positions_.capacity));
}

bool PlaybackController::canPause() const
{
    return stream_ && shift_.kept && (state_ == State::Playing || paused_);
}

void PlaybackController::pause()
{
    if (paused_ || !canPause() || state_ != State::Playing)
        return;
    qDebug() << "Pause";
    if (!engine_->pause(stream_))
        return;
    paused_ = true;
    pausedClock_.start();
    emit pausedChanged(true);
}

void PlaybackController::resume()
{
    if (!paused_)
        return;
    qDebug() << "Resume," << behindMs() << "ms behind live";
    behindMs_ += pausedClock_.elapsed();
    paused_ = false;
    int error = 0;
    if (stream_ && !engine_->resume(stream_, &error))
        emit playFailed(error);
    emit pausedChanged(false);
}

void PlaybackController::togglePause()
{
    if (paused_)
        resume();
    else
        pause();
}

quint64 PlaybackController::byteRate() const
{
    return positions_.bitRate / 8;
}

// In time as the listener counts it, so that the place and how far behind
// live it is always agree.
qint64 PlaybackController::keptMs() const
{
    if (!stream_ || !shift_.kept || !playingClock_.isValid())
        return -1;
    qint64 kept = std::min<qint64>(playingClock_.elapsed(), qint64(timeShiftSeconds_) * 1000);
    if (byteRate() > 0 && shift_.start > 0)
        kept = std::min<qint64>(kept,
                                qint64((positions_.downloaded - shift_.start) * 1000 / byteRate()));
    return kept;
}

qint64 PlaybackController::positionMs() const
{
    const qint64 kept = keptMs();
    return kept < 0 ? -1 : std::max<qint64>(0, kept - behindMs());
}

void PlaybackController::jumpToByte(quint64 pByte)
{
    const quint64 from = std::max(shift_.heard, shift_.start);
    // Never right at the newest byte: the sound would run dry at once.
    const quint64 margin = byteRate() * 2;
    const quint64 newest = positions_.downloaded > shift_.start + margin
                               ? positions_.downloaded - margin
                               : shift_.start;
    pByte = std::clamp<quint64>(pByte, shift_.start, newest);
    if (!engine_->jump(stream_, pByte))
        return;
    // Behind by what the move took back (or gave), never ahead of live.
    if (paused_) {
        behindMs_ += pausedClock_.elapsed();
        pausedClock_.start();
    }
    behindMs_ += (qint64(from) - qint64(pByte)) * 1000 / qint64(byteRate());
    behindMs_ = std::max<qint64>(0, behindMs_);
    shift_.heard = pByte;
    emit moved(positionMs());
}

void PlaybackController::moveBy(qint64 pMs)
{
    if (!canPause() || byteRate() == 0)
        return;
    const quint64 from = std::max(shift_.heard, shift_.start);
    const qint64 bytes = pMs * qint64(byteRate()) / 1000;
    qDebug() << "Moving by" << pMs << "ms";
    jumpToByte(quint64(std::max<qint64>(0, qint64(from) + bytes)));
}

void PlaybackController::moveTo(qint64 pMs)
{
    if (!canPause() || byteRate() == 0 || pMs < 0)
        return;
    qDebug() << "Moving to" << pMs << "ms of what is kept";
    moveBy(pMs - positionMs());
}

void PlaybackController::live()
{
    if (!canPause() || byteRate() == 0)
        return;
    qDebug() << "Live";
    jumpToByte(positions_.downloaded); // less the moment it keeps
    behindMs_ = 0;
    if (paused_)
        pausedClock_.start();
}

qint64 PlaybackController::behindMs() const
{
    if (!stream_ || !shift_.kept)
        return 0;
    qint64 behind = behindMs_ + (paused_ ? pausedClock_.elapsed() : 0);
    // Never more than the store keeps (it may keep less than asked, on a
    // full disk), nor than the station has played.
    behind = std::min<qint64>(behind, qint64(timeShiftSeconds_) * 1000);
    if (byteRate() > 0 && shift_.start > 0)
        behind = std::min<qint64>(
            behind, qint64((positions_.downloaded - shift_.start) * 1000 / byteRate()));
    if (playingClock_.isValid())
        behind = std::min(behind, playingClock_.elapsed());
    return behind;
}

void PlaybackController::play(RadioCL *pStation)
{
    if (shutDown_ || !pStation)
        return;
    setStation(pStation);
    website_.clear();
    encoding_ = encodingOf_ ? encodingOf_(*pStation) : QByteArray();
    playAfterSleep_ = false;
    failure_.clear();
    reconnecting_ = false;
    backoff_.reset();
    playlistRepulled_ = false;
    StartPlayback(true);
}

bool PlaybackController::playAgain()
{
    if (!station_)
        return false;
    play(station_);
    return true;
}

void PlaybackController::toggle()
{
    if (isActive())
        stop();
    else
        playAgain();
}

void PlaybackController::stop()
{
    if (shutDown_)
        return;
    qDebug() << "Stopping playback";
    heldUrl_.clear();
    closeStream();
    reconnectTimer_.stop();
    // An open under way goes on: if it succeeds the stream plays.
    attemptStopped_ = openToken_ != 0;
    fetchToken_ = 0;
    reconnecting_ = false;
    backoff_.reset();
    prebuf_.reset();
    setState(State::Idle);
}

void PlaybackController::shutdown()
{
    if (shutDown_)
        return;
    heldUrl_.clear();
    closeStream();
    reconnectTimer_.stop();
    shutDown_ = true;
    openToken_ = 0;
    fetchToken_ = 0;
    for (RadioCL *station : qAsConst(fetches_))
        station->release();
    fetches_.clear();
    setStation(nullptr);
}

// One attempt at the current station: its URLs in turn from the first.
void PlaybackController::StartPlayback(bool pWithDialog)
{
    closeStream();
    reconnectTimer_.stop();
    qDebug() << "Starting playback";
    if (!station_)
        return;
    attemptStopped_ = false;
    fetchToken_ = 0;
    urlIndex_ = 0;
    prebuf_.reset();
    const QString url = station_->GetURL(0);
    // While reconnecting, the lost look stays until a stream opens.
    if (!reconnecting_)
        setState(State::Connecting);
    if (pWithDialog)
        emit connectingStarted(station_->StationTitle, url);
    StartURL(url);
}

void PlaybackController::sleep()
{
    if (shutDown_)
        return;
    playAfterSleep_ = isActive() && station_;
    if (!playAfterSleep_)
        return;
    qDebug() << "Closing the station before the machine sleeps";
    stop();
    // Nothing opened before the sleep plays after it: the wake opens anew.
    openToken_ = 0;
    attemptStopped_ = false;
}

void PlaybackController::wake()
{
    if (shutDown_ || !playAfterSleep_ || !station_)
        return;
    playAfterSleep_ = false;
    qDebug() << "Connecting again after the sleep";
    failure_.clear();
    playlistRepulled_ = false;
    backoff_.reset();
    reconnecting_ = true;
    setState(State::Lost);
    StartPlayback(false);
}

void PlaybackController::networkChanged()
{
    if (shutDown_)
        return;
    if (state_ == State::Lost && !stream_ && reconnectTimer_.isActive()) {
        qDebug() << "The network changed: trying again now";
        reconnectTimer_.stop();
        reconnectTimeout();
        return;
    }
    if (!stream_ || (state_ != State::Playing && state_ != State::Buffering))
        return;
    const qint64 quietMs = prebufClock_.elapsed() - lastGrowthMs_;
    if (quietMs < kNetworkQuietMs)
        return; // bytes still come: this connection survived the change
    qDebug() << "The network changed under a stream that got nothing for" << quietMs << "ms";
    if (state_ == State::Playing) {
        if (!standby_ && !standbyToken_)
            openStandby();
        return;
    }
    closeStream();
    reconnecting_ = true;
    setState(State::Lost);
    StartPlayback(false);
}

qint64 PlaybackController::quietLimitMs() const
{
    return std::clamp(2 * longestGapMs_ + 500, kShortestStallMs, kLongestStallMs);
}

void PlaybackController::openStandby()
{
    qDebug() << "Opening a second connection to" << url_;
    standbyToken_ = engine_->newToken();
    issued_.insert(standbyToken_);
    engine_->open(standbyToken_, url_);
}

void PlaybackController::checkStandby()
{
    const StreamPositions positions = engine_->positions(standby_);
    const StartSample sample{positions.downloaded, positions.capacity, positions.bitRate,
                             prebufClock_.elapsed() - standbyOpenedAtMs_, 0};
    if (PrebufferMonitor::isComplete(startProgress(sample), positions.connected))
        switchToStandby();
}

// The second connection plays on where the first one's buffer is: no
// dialog, no station line in the history, the track as it was.
void PlaybackController::switchToStandby()
{
    standbyTimer_.stop();
    const StreamHandle stalled = stream_;
    qDebug() << "Playing on from the second connection:" << standby_;
    emit streamReplaced(stalled, standby_);
    stream_ = standby_;
    standby_ = 0;
    // The new connection keeps a store of its own, from now.
    if (paused_)
        emit pausedChanged(false);
    paused_ = false;
    behindMs_ = 0;
    playingClock_.start();
    shift_ = engine_->timeShift(stream_);
    lastDownloaded_ = 0;
    lastGrowthMs_ = prebufClock_.elapsed();
    longestGapMs_ = 0;
    positions_ = engine_->positions(stream_);
    engine_->watch(stream_);
    // The new one plays before the old one goes: the output never stops in
    // between (a stop and a start cost PipeWire's server a gap).
    int error = 0;
    if (!engine_->play(stream_, &error))
        emit playFailed(error);
    engine_->free(stalled);
    setState(State::Playing);
    DoMeta(StreamTags{engine_->tags(stream_, StreamTag::Meta),
                      engine_->tags(stream_, StreamTag::Ogg)});
}

void PlaybackController::dropStandby()
{
    standbyTimer_.stop();
    standbyToken_ = 0; // an open under way is freed when it ends
    if (standby_)
        engine_->free(standby_);
    standby_ = 0;
}

void PlaybackController::setEngineReady(bool pReady)
{
    engineReady_ = pReady;
    if (!pReady || heldUrl_.isEmpty())
        return;
    const QString url = heldUrl_;
    heldUrl_.clear();
    StartURL(url);
}

void PlaybackController::StartURL(const QString &pUrl)
{
    prebufTimer_.stop();
    url_ = pUrl;
    if (!engineReady_) {
        qDebug() << "Waiting for the sound server before opening" << pUrl;
        heldUrl_ = pUrl;
        return;
    }
    openToken_ = engine_->newToken();
    issued_.insert(openToken_);
    engine_->open(openToken_, pUrl);
}

void PlaybackController::onOpened(quint64 pToken, StreamHandle pStream)
{
    if (!issued_.remove(pToken))
        return; // another user's open
    if (pToken == standbyToken_) {
        standbyToken_ = 0;
        if (!shutDown_ && stream_ && state_ == State::Playing) {
            standby_ = pStream;
            standbyOpenedAtMs_ = prebufClock_.elapsed();
            standbyTimer_.start();
            checkStandby();
            return;
        }
    }
    if (shutDown_ || pToken != openToken_) {
        qDebug() << "Freeing a stream that is no longer wanted:" << pStream;
        engine_->free(pStream);
        return;
    }
    openToken_ = 0;
    attemptStopped_ = false;
    playlistRepulled_ = false;
    closeStream();
    stream_ = pStream;
    openedAtMs_ = prebufClock_.elapsed();
    lastDownloaded_ = 0;
    lastGrowthMs_ = openedAtMs_;
    longestGapMs_ = 0;
    setState(State::Buffering);
    statusTimer_.start();
    qDebug() << "Starting prepuf timer";
    prebufTimer_.start();
    checkBuffer();
}

void PlaybackController::onOpenFailed(quint64 pToken, int pHttpStatus, const QString &pReason)
{
    if (!issued_.remove(pToken))
        return; // another user's open
    if (pToken == standbyToken_) {
        qDebug() << "The second connection did not open:" << pReason;
        standbyToken_ = 0;
        standbyRetryAtMs_ = prebufClock_.elapsed() + kStandbyRetryMs;
        return;
    }
    if (shutDown_ || pToken != openToken_)
        return;
    openToken_ = 0;
    OnConnectionStartFailed(pHttpStatus, pReason);
}

// The next URL, then the playlist fetched once more, then nothing.
void PlaybackController::OnConnectionStartFailed(int pHttpStatus, const QString &pReason)
{
    qDebug() << "OnConnectionStartFailed";
    if (attemptStopped_ || !station_) {
        attemptStopped_ = false;
        return;
    }
    ++urlIndex_;
    const int count = station_->URLs ? int(station_->URLs->size()) : 0;
    if (urlIndex_ < count) {
        const QString url = station_->GetURL(urlIndex_);
        emit connectingUrl(url);
        qDebug() << "trying " << url;
        StartURL(url);
        return;
    }

    urlIndex_ = 0;
    if (!playlistRepulled_) {
        playlistRepulled_ = true;
        if (!station_->Playlist.isEmpty()) {
            emit connectingUrl(tr("repulling streams from playlist"));
            fetchToken_ = engine_->newToken();
            station_->retain();
            fetches_.insert(fetchToken_, station_);
            engine_->fetchPlaylist(fetchToken_, station_->Playlist);
            return;
        }
    }
    nothingLeftToTry(pHttpStatus, pReason);
}

void PlaybackController::onPlaylistFetched(quint64 pToken, const QStringList &pUrls)
{
    RadioCL *station = fetches_.take(pToken);
    if (!station)
        return;
    // The URLs belong to the station that asked, whatever plays by now.
    if (!pUrls.isEmpty()) {
        qDebug() << "URLs count=" << pUrls.size();
        station->SetURLs(new QStringList(pUrls));
        emit stationUrlsChanged(station);
    }
    station->release();
    if (shutDown_ || pToken != fetchToken_ || !station_)
        return;
    fetchToken_ = 0;
    const QString url = station_->GetURL(0);
    qDebug() << "trying " << url;
    StartURL(url);
}

void PlaybackController::nothingLeftToTry(int pHttpStatus, const QString &pReason)
{
    failure_ = pReason;
    const bool retry = reconnecting_ && !endsReconnecting(pHttpStatus);
    emit connectionFailed(pReason, retry);
    if (retry) {
        scheduleReconnect();
        return;
    }
    stop();
}

void PlaybackController::scheduleReconnect()
{
    setState(State::Lost);
    reconnectTimer_.start(backoff_.nextDelayMs());
}

void PlaybackController::prebufTimeout()
{
    checkBuffer();
}

// Reports the fill and, once enough is there, starts playing; a buffer that
// got no new byte for the stall time is opened once more.
void PlaybackController::checkBuffer()
{
    positions_ = engine_->positions(stream_);
    const StartSample sample{positions_.downloaded, positions_.capacity, positions_.bitRate,
                             prebufClock_.elapsed() - openedAtMs_, prebuf_.longestGapMs()};
    const int progress = startProgress(sample);
    qDebug() << "Buffering progress: " << progress;
    emit bufferProgress(progress);
    switch (prebuf_.tick(positions_.downloaded, progress, positions_.connected,
                         prebufClock_.elapsed())) {
    case PrebufferMonitor::Step::Buffering:
        return;
    case PrebufferMonitor::Step::Stalled:
        restartStalledStream();
        return;
    case PrebufferMonitor::Step::Complete:
        bufferingComplete();
        return;
    }
}

// The buffer stopped growing: the same URL is opened again, once per buffering.
void PlaybackController::restartStalledStream()
{
    qDebug() << "Buffer stalled: opening" << url_ << "again";
    closeStream();
    setState(State::Connecting);
    StartURL(url_);
}

void PlaybackController::bufferingComplete()
{
    prebufTimer_.stop();
    if (station_)
        emit stationStarted(station_->StationTitle);
    emit connectionEstablished();
    failure_.clear();
    prebuf_.reset();
    reconnecting_ = false;
    backoff_.reset();
    publishStationInfo();
    engine_->watch(stream_);
    int error = 0;
    const float gain = startGain_;
    startGain_ = 1.0f;
    if (!engine_->play(stream_, &error, gain))
        emit playFailed(error);
    playingClock_.start();
    shift_ = engine_->timeShift(stream_);
    setState(State::Playing);
}

void PlaybackController::publishStationInfo()
{
    const QByteArray ogg = engine_->tags(stream_, StreamTag::Ogg);
    for (const QString &comment : tagStrings(orNull(ogg)))
        qDebug() << "OGG tags:" << comment;
    QByteArray headers = engine_->tags(stream_, StreamTag::Http);
    if (headers.isNull())
        headers = engine_->tags(stream_, StreamTag::Icy);
    if (headers.isNull()) {
        qDebug() << "No tags";
    } else {
        const QStringList lines = tagStrings(headers.constData(), encoding_);
        for (const QString &line : lines)
            qDebug() << "Broadcast tags:" << line;
        const RadioInfo info = radioInfoFromHeaders(lines, OggQualityMap);
        website_ = info.website;
        emit stationInfo(info.name, info.web, info.genre, info.bitRate);
    }
    DoMeta(StreamTags{engine_->tags(stream_, StreamTag::Meta), ogg});
}

void PlaybackController::onTagsChanged(StreamHandle pStream, const StreamTags &pTags)
{
    if (shutDown_ || pStream == 0 || pStream != stream_ ||
        (state_ != State::Playing && state_ != State::Lost)) {
        qDebug() << "Dropping the tags of a stream that is not playing:" << pStream;
        return;
    }
    DoMeta(pTags);
}

// The track text from the stream's tags; a running recording is split around
// it. Many stations repeat the same title in every block (only StreamUrl
// changes): a text that stays the same is no new track.
void PlaybackController::DoMeta(const StreamTags &pTags)
{
    // A number for an untitled track counts only once the track is new.
    int recNum = m_iRecNum;
    const TrackText track =
        ::trackText(orNull(pTags.meta), pTags.meta.isNull() ? orNull(pTags.ogg) : nullptr, Title,
                    recNum, encoding_);
    if (track.title == Title)
        return;
    m_iRecNum = recNum;
    Title = track.title;
    Song = track.song;
    Artist = track.artist;
    if (shift_.kept)
        shift_.replay = engine_->timeShift(stream_).replay; // heard again, as of now
    emit trackChanged(Title);
}

// A stream that closes takes its track text along: the next stream, of this
// station or another, never shows or writes it under its own name.
void PlaybackController::clearTrack()
{
    Title.clear();
    Song.clear();
    Artist.clear();
}

void PlaybackController::onEnded(StreamHandle pStream, bool pComplete)
{
    if (shutDown_ || pStream == 0 || pStream != stream_)
        return;
    if (pComplete) {
        // A programme that has its end (an HLS playlist that says so) is over:
        // playing it again from its start would repeat it for ever.
        qDebug() << "The stream came to its end";
        stop();
        return;
    }
    if (standby_) {
        qDebug() << "The stalled connection ended: playing on from the second one";
        switchToStandby();
        return;
    }
    qDebug() << "Sync lost. We need to reconnect";
    const quint64 standbyOpen = standbyToken_;
    closeStream();
    reconnecting_ = true;
    if (standbyOpen) {
        // The second connection's open under way is the reconnect.
        setState(State::Lost);
        openToken_ = standbyOpen;
        return;
    }
    scheduleReconnect();
}

void PlaybackController::reconnectTimeout()
{
    qDebug() << "Retry ping";
    // While reconnecting only the first try shows the progress dialog.
    StartPlayback(backoff_.isFirstAttempt());
}

void PlaybackController::updateTimeout()
{
    positions_ = engine_->positions(stream_);
    const TimeShiftState shift = engine_->timeShift(stream_);
    if (shift_.kept && !shift.kept && !shift.failure.isEmpty()) {
        // The store gave up (a full disk): the sound went on live.
        qDebug() << "Time shift ended:" << shift.failure;
        behindMs_ = 0;
        shift_ = shift;
        // Nothing keeps a pause any more: the station plays on, live.
        if (paused_)
            resume();
        emit timeShiftFailed(shift.failure);
    }
    if (shift.gapMs > shift_.gapMs && shift_.kept) {
        // The connection broke while behind and came back: live moved on
        // meanwhile without the stream, so it is that much less behind.
        qDebug() << "Connected again after" << shift.gapMs - shift_.gapMs << "ms";
        if (paused_) {
            behindMs_ += pausedClock_.elapsed();
            pausedClock_.start();
        }
        behindMs_ = std::max<qint64>(0, behindMs_ - qint64(shift.gapMs - shift_.gapMs));
    }
    if (shift.skipped > shift_.skipped && !paused_) {
        // Paused longer than the store keeps: it played on from the oldest.
        behindMs_ = std::min<qint64>(behindMs_, qint64(timeShiftSeconds_) * 1000);
    }
    shift_ = shift;
    const qint64 now = prebufClock_.elapsed();
    if (positions_.downloaded != lastDownloaded_) {
        // What the link does teaches how long it may keep quiet.
        if (lastDownloaded_ != 0)
            longestGapMs_ = std::max(longestGapMs_, now - lastGrowthMs_);
        lastDownloaded_ = positions_.downloaded;
        lastGrowthMs_ = now;
        if (standby_ || standbyToken_) {
            qDebug() << "Bytes come again: the second connection goes";
            dropStandby();
        }
    } else if (state_ == State::Playing && !paused_ && positions_.connected && !standby_ &&
               !standbyToken_ && now >= standbyRetryAtMs_ && now - lastGrowthMs_ > quietLimitMs() &&
               positions_.buffered * 4 < positions_.capacity) {
        qDebug() << "No byte for" << now - lastGrowthMs_ << "ms";
        openStandby();
    }
    // The library brings the sound output back by itself; meanwhile the
    // player shows that it is lost.
    const bool outputConnected = engine_->outputConnected();
    if (state_ == State::Playing && !outputConnected) {
        qDebug() << "Sound output lost";
        failure_ = tr("Sound output lost"); // the tray says why nothing is heard
        setState(State::Lost);
    } else if (state_ == State::Lost && stream_ && outputConnected) {
        qDebug() << "Sound output back";
        failure_.clear();
        setState(State::Playing);
    }
    emit statusTick();
}

void PlaybackController::closeStream()
{
    dropStandby();
    prebufTimer_.stop();
    statusTimer_.stop();
    const StreamHandle stream = stream_;
    const bool wasPaused = paused_;
    paused_ = false;
    behindMs_ = 0;
    playingClock_.invalidate();
    shift_ = TimeShiftState();
    if (wasPaused)
        emit pausedChanged(false);
    // A recording ends with the title it was named after.
    if (stream)
        emit streamClosing(stream);
    clearTrack();
    if (!stream)
        return;
    stream_ = 0;
    positions_ = StreamPositions();
    qDebug() << "clickOff";
    engine_->free(stream);
}

void PlaybackController::setStation(RadioCL *pStation)
{
    if (pStation == station_)
        return;
    if (pStation)
        pStation->retain();
    RadioCL *previous = station_;
    station_ = pStation;
    if (previous)
        previous->release();
}

void PlaybackController::setState(State pState)
{
    state_ = pState;
    emit stateChanged(pState);
}

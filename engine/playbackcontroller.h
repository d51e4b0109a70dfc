// Playback of one station at a time: its stream URLs tried in turn with one
// playlist re-fetch per pick, pre-buffering, playing, and reconnecting with
// growing pauses after a lost connection.
#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include "engine/playbackengine.h"
#include "engine/prebuffer.h"
#include "engine/reconnectbackoff.h"

class RadioCL;

// One explicit state machine, no widgets: it tells the window what to show
// through its signals. Main thread only.
//
// Every open carries a token of the attempt that asked for it; a completion
// that is no longer wanted is freed and never shown. Track syncs carry their
// stream and are dropped unless it is the playing one. A playlist re-fetch
// gives its URLs to the station that asked for it.
class PlaybackController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaybackController)
public:
    enum class State
    {
        Idle,       // nothing plays; an open left running by Stop may still start playing
        Connecting, // opening a stream URL or re-fetching the playlist
        Buffering,  // a stream is open and fills its buffer
        Playing,
        Lost // the connection ended (no stream; retried after a pause) or the
             // sound output is gone (the stream stays and resumes by itself)
    };
    Q_ENUM(State)

    // pEngine must outlive the controller.
    explicit PlaybackController(PlaybackEngine *pEngine, QObject *pParent = nullptr);
    ~PlaybackController() override;

    // A new pick: the latest wins. The station need not be in the tree; it is
    // retained while playback holds it (a record nobody else retained is then
    // deleted by playback).
    void play(RadioCL *pStation);
    // The last picked station once more; false when there is none.
    bool playAgain();
    // Stop while anything is under way, otherwise play the last station again.
    void toggle();
    // Back to Idle. A stream URL being opened is left running and plays if it
    // opens; retries after a lost connection end.
    void stop();
    // Stops for good, before the audio library goes: no signal after this.
    void shutdown();
    // The machine goes to sleep: whatever plays is closed (a recording ends
    // with it). When it wakes, that station connects again at once, as after
    // a lost connection: without the dialog, tried until it plays or Stop.
    void sleep();
    void wake();
    // The machine's network changed (a new default route, an address): a
    // playing stream that gets nothing gets a second connection at once (see
    // below), a buffering one is opened again, and a retry that waits for its
    // pause goes now.
    void networkChanged();

    // Pausing live radio: a stream that keeps a time shift stops its sound and
    // receives on; resume() plays on from where it paused. Stop ends it all.
    bool canPause() const;
    bool isPaused() const { return paused_; }
    void pause();
    void resume();
    // Pause while it plays, else resume.
    void togglePause();
    // How far behind live the sound is: the time paused, at most what the
    // time shift keeps. 0 while live.
    qint64 behindMs() const;
    // Moves the sound pMs later (negative: earlier) within what is kept,
    // paused or not; live() goes to the newest sound.
    void moveBy(qint64 pMs);
    void live();
    // Where the sound is within what is kept, from its oldest moment, and
    // how much that is; -1 without a time shift.
    qint64 positionMs() const;
    qint64 keptMs() const;
    // Plays on from this place of what is kept (as positionMs() counts).
    void moveTo(qint64 pMs);
    // The track that changes now was heard before (after a move back): the
    // history has it already.
    bool hearingAgain() const { return shift_.replay; }
    // Streams opened from now on keep this much (0: none).
    void setTimeShiftSeconds(int pSeconds) { timeShiftSeconds_ = pSeconds; }
    // Why the playing stream's time shift ended, once; empty while it goes on.
    QString timeShiftFailure() const { return shift_.failure; }
    // The next stream that starts playing begins at this channel volume (an
    // alarm rises from silence); the one after at full volume again.
    void setStartGain(float pGain) { startGain_ = pGain; }
    // The encoding of a station's titles and stream header texts (empty:
    // Automatic), asked for when a station starts.
    using TitleEncodingOf = std::function<QByteArray(const RadioCL &)>;
    void setTitleEncodingOf(TitleEncodingOf pEncodingOf) { encodingOf_ = std::move(pEncodingOf); }
    QByteArray titleEncoding() const { return encoding_; }
    // Until the engine has started (the sound server may come late), an attempt
    // shows as connecting and opens nothing; it opens once the engine is there.
    void setEngineReady(bool pReady);

    State state() const { return state_; }
    // The play button reads "Stop": anything but Idle.
    bool isActive() const { return state_ != State::Idle; }
    bool isPlaying() const { return state_ == State::Playing; }
    // Lost with the stream still open: only the sound output is gone.
    bool soundOutputLost() const { return state_ == State::Lost && stream_ != 0; }
    // The stream being played or buffered, 0 = none.
    StreamHandle stream() const { return stream_; }
    // The station picked last (also while Idle), or null.
    RadioCL *station() const { return station_; }
    QString stationTitle() const;
    // The stream URL being tried or played.
    QString streamUrl() const { return url_; }
    // The station's web address from its stream's headers (icy-url), once told.
    QString stationWebsite() const { return website_; }
    QString trackText() const { return Title; }
    // The current track as artist and song, when the text has both.
    QString song() const { return Song; }
    QString artist() const { return Artist; }
    // Why the last attempt of this pick failed (shown while reconnecting);
    // empty once a stream plays or another pick starts.
    QString failureReason() const { return failure_; }
    // Sampled on every status tick while a stream is open.
    StreamPositions positions() const { return positions_; }
    // What is downloaded and not yet decoded, in percent of the buffer; 0 when unknown.
    int bufferPercent() const;
    // How long a buffering stream may get no new byte before it is opened
    // again; the library's connect time-out unless a test shortens it.
    void setStallTimeoutMs(int pMs) { prebuf_.setStallMs(pMs); }

signals:
    void stateChanged(PlaybackController::State pState);
    // A start the user sees: the progress dialog opens with the station's
    // title and first address.
    void connectingStarted(const QString &pTitle, const QString &pUrl);
    // The address now tried, or "repulling streams from playlist".
    void connectingUrl(const QString &pText);
    void bufferProgress(int pPerMille);
    // Buffering completed; the station entry of the history comes first.
    void stationStarted(const QString &pTitle);
    void connectionEstablished();
    // Nothing left to try for this attempt; pReason is the last failure's.
    // pWillRetry: a lost connection is tried again after a pause (state Lost
    // follows); otherwise playback ends (state Idle follows).
    void connectionFailed(const QString &pReason, bool pWillRetry);
    void stationInfo(const QString &pName, const QString &pWeb, const QString &pGenre,
                     const QString &pBitRate);
    // A new track is heard; a running recording follows it into a file of its own.
    void trackChanged(const QString &pTrack);
    // The open stream is about to be freed (stop, restart, reconnect, another
    // station): a recording must end now.
    void streamClosing(StreamHandle pStream);
    // The open stream had stalled and gives way to a second connection to the
    // same station, which plays on from now: a recording goes on, in a file
    // of its own, on pTo. pFrom is freed right after.
    void streamReplaced(StreamHandle pFrom, StreamHandle pTo);
    void playFailed(int pErrorCode);
    // A re-fetch gave the station new stream URLs: the station list is saved.
    void stationUrlsChanged(RadioCL *pStation);
    // Every 100 ms while a stream is open.
    void statusTick();
    void pausedChanged(bool pPaused);
    // The sound moved within what is kept (a recording must end: it was cut).
    void moved(qint64 pPositionMs);
    // The playing stream's time shift ended (a full disk); it plays on live.
    void timeShiftFailed(const QString &pReason);

private:
    void StartPlayback(bool pWithDialog);
    void StartURL(const QString &pUrl);
    void OnConnectionStartFailed(int pHttpStatus, const QString &pReason);
    void prebufTimeout();
    void reconnectTimeout();
    void updateTimeout();

    void onOpened(quint64 pToken, StreamHandle pStream);
    void onOpenFailed(quint64 pToken, int pHttpStatus, const QString &pReason);
    void onPlaylistFetched(quint64 pToken, const QStringList &pUrls);
    void onTagsChanged(StreamHandle pStream, const StreamTags &pTags);
    void onEnded(StreamHandle pStream, bool pComplete);

    // A playing stream whose connection stays up but gets no byte for longer
    // than its link ever kept quiet, while its buffer runs down, gets a second
    // connection to the same station; the first plays on from its buffer, and
    // once the second has buffered it takes over.
    void openStandby();
    void checkStandby();
    void switchToStandby();
    void dropStandby();
    qint64 quietLimitMs() const;

    void checkBuffer();
    void bufferingComplete();
    void restartStalledStream();
    void publishStationInfo();
    void DoMeta(const StreamTags &pTags);
    void clearTrack();
    void nothingLeftToTry(int pHttpStatus, const QString &pReason);
    void scheduleReconnect();
    void closeStream();
    void setStation(RadioCL *pStation);
    void setState(State pState);

    PlaybackEngine *engine_;
    State state_ = State::Idle;
    RadioCL *station_ = nullptr; // retained
    StreamHandle stream_ = 0;
    QString url_;
    QString website_;
    // The track heard now (empty before the stream names one), as text and as
    // artist and song; m_iRecNum numbers the tracks that carry no title.
    QString Title;
    QString Song;
    QString Artist;
    int m_iRecNum = 0;
    QString failure_;
    StreamPositions positions_;

    QSet<quint64> issued_;  // the opens of ours under way: another user's answers are theirs
    quint64 openToken_ = 0; // the open whose result is wanted, 0 = none
    // Set when an attempt runs on after Stop: its success still plays, a
    // failure ends it quietly.
    bool attemptStopped_ = false;
    quint64 fetchToken_ = 0;            // the re-fetch whose result is to be tried
    QHash<quint64, RadioCL *> fetches_; // every re-fetch under way and its station (retained)
    int urlIndex_ = -1;
    bool playlistRepulled_ = false;
    bool reconnecting_ = false; // the pick lost its connection: try again until Stop
    bool shutDown_ = false;
    bool engineReady_ = true;
    float startGain_ = 1.0f;
    int timeShiftSeconds_ = 0;
    TimeShiftState shift_; // the open stream's, as of the last tick
    bool paused_ = false;
    QElapsedTimer pausedClock_; // since the pause began
    qint64 behindMs_ = 0;       // paused before, in all
    quint64 byteRate() const;
    void jumpToByte(quint64 pByte);
    QElapsedTimer playingClock_; // since the stream began playing
    TitleEncodingOf encodingOf_;
    QByteArray encoding_;         // of the station that plays
    bool playAfterSleep_ = false; // something played when the machine went to sleep
    quint64 lastDownloaded_ = 0;  // the open stream's download position at its last growth
    qint64 lastGrowthMs_ = 0;     // when it grew, on prebufClock_
    qint64 longestGapMs_ = 0;     // the longest it went without a byte, once it had its first
    StreamHandle standby_ = 0;    // a second connection to the playing station, buffering
    quint64 standbyToken_ = 0;    // the open of the second connection under way, 0 = none
    qint64 standbyRetryAtMs_ = 0; // after a failed open of it, not before then
    qint64 standbyOpenedAtMs_ = 0;
    qint64 openedAtMs_ = 0; // when the open stream opened, on prebufClock_
    QString heldUrl_;       // the address an attempt waits to open until the engine is ready
    ReconnectBackoff backoff_;
    PrebufferMonitor prebuf_;
    QElapsedTimer prebufClock_; // the pre-buffer monitor's clock

    QTimer prebufTimer_;    // 50 ms while a stream buffers
    QTimer statusTimer_;    // 100 ms while a stream is open
    QTimer reconnectTimer_; // single shot: the next try after a lost connection
    QTimer standbyTimer_;   // 50 ms while the second connection buffers
};

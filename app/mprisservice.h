// Publishes the player on the session bus as an MPRIS2 media player, so that the
// desktop's media controls, media keys and tools like playerctl see and drive it.
#pragma once

#include <functional>

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>

class MprisBusObject;

// Main thread only. The player tells it what to publish through the setters; what
// the desktop asks for arrives as the *Requested signals for the player to carry out.
// Without a session bus it does nothing but keep the state.
class MprisService : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(MprisService)
public:
    static constexpr char kServiceName[] = "org.mpris.MediaPlayer2.wavoria";
    static constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";

    explicit MprisService(QObject *pParent = nullptr);
    ~MprisService() override;

    // Registers the service; false, with one trace line, when the bus is not there
    // or the name is taken.
    bool start(const QDBusConnection &pBus = QDBusConnection::sessionBus());
    bool isRegistered() const { return registered; }

    // What the player is doing, as the desktop sees it.
    enum class Activity
    {
        Stopped,
        Starting, // connecting, buffering, reconnecting, or no sound output: no sound
                  // yet, but Stop works and Play has nothing to start
        Playing,  // sound plays
        Paused,   // a station paused, receiving on
    };
    Activity activity() const { return currentActivity; }
    QString playbackStatus() const;
    double volume() const { return currentVolume; }
    bool canPlay() const { return playable; }
    bool canGoNext() const { return hasNext; }
    bool canPause() const { return pausable; }
    bool canGoPrevious() const { return hasPrevious; }
    QVariantMap metadata() const;

    // What the desktop asks. A request that cannot have an effect (Play while
    // playing, Next with no next station...) is dropped here.
    void play();
    void stop();
    void playPause();
    void pause();
    // Microseconds, as the desktop counts them: a move by pOffset, and a move
    // to pPosition of the track now shown (another track's is dropped).
    void seek(qlonglong pOffset);
    void setPosition(const QDBusObjectPath &pTrack, qlonglong pPosition);
    // Where the sound is within what is kept, microseconds; 0 without.
    qlonglong position() const { return positionOf ? positionOf() : 0; }
    void setPositionSource(std::function<qlonglong()> pSource) { positionOf = std::move(pSource); }
    void next();
    void previous();
    void requestVolume(double pVolume);

public slots:
    // PlaybackStatus says "Playing" only while sound plays, "Paused" while a
    // station is paused, "Stopped" otherwise.
    void setActivity(Activity pActivity);
    // True while the station that plays (or is paused) can pause.
    void setCanPause(bool pCanPause);
    // A new station has no track text until its stream tells one.
    void setStation(const QString &pName);
    void setStreamUrl(const QString &pUrl);
    void setTrackText(const QString &pText);
    // The station's logo as a file URL, shown instead of the player's icon
    // while it is set (an empty URL: the player's icon again).
    void setStationArt(const QUrl &pUrl);
    // 0 to 1, the output volume the slider shows.
    void setVolume(double pVolume);
    // True while there is a station to play, the current or the last one (also while
    // it plays): clients show the metadata only of a player that can play.
    void setCanPlay(bool pCanPlay);
    void setCanGoNext(bool pCanGoNext);
    void setCanGoPrevious(bool pCanGoPrevious);

signals:
    void raiseRequested();
    void quitRequested();
    void playRequested();
    void stopRequested();
    void playPauseRequested();
    void pauseRequested();
    void seekRequested(qint64 pOffsetMs);
    void positionRequested(qint64 pPositionMs);
    // The sound moved (microseconds): sent to the desktop as Seeked.
    void seeked(qlonglong pPosition);
    void nextRequested();
    void previousRequested();
    void volumeRequested(double pVolume);

private:
    void metadataChanged();
    void setFlag(bool &pFlag, bool pValue, const QString &pName);
    void playerPropertyChanged(const QString &pName, const QVariant &pValue);

    QDBusConnection bus{QString()};
    MprisBusObject *busObject = nullptr; // child of this
    bool registered = false;

    Activity currentActivity = Activity::Stopped;
    QString station;
    QString streamUrl;
    QString trackText;
    double currentVolume = 0.5;
    bool playable = false;
    bool hasNext = false;
    bool hasPrevious = false;
    bool pausable = false;
    std::function<qlonglong()> positionOf;
    QUrl artUrl;
    QUrl stationArt;
    quint64 trackNumber = 0; // counts the tracks the desktop has been told of
};

/*
 * Holds the state that desktop media controls see and turns their calls into signals for the
 * player. A request method checks the state and emits, but changes nothing itself; the result
 * comes back through the setters, which store a new value and announce it on the bus. start() puts
 * the object on the bus, and until it succeeds changes are stored without being sent. The track
 * number links the published metadata to later position requests.
 */
#include "app/mprisservice.h"

#include <QDBusMessage>
#include <QDebug>

#include "app/mprisadaptors.h"
#include "app/mprisart.h"
#include "app/mprisbusobject.h"
#include "app/mprismetadata.h"

namespace {
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
} // namespace

MprisService::MprisService(QObject *pParent) : QObject(pParent)
{
    // The bus object and both adaptors are children of this service, which deletes them.
    busObject =
        new MprisBusObject({new MprisRootAdaptor(this), new MprisPlayerAdaptor(this)}, this);
}

MprisService::~MprisService()
{
    // The name goes first, so that clients never find it with no object behind it.
    if (registered) {
        bus.unregisterService(QLatin1String(kServiceName));
        bus.unregisterObject(QLatin1String(kObjectPath));
    }
}

bool MprisService::start(const QDBusConnection &pBus)
{
    // A repeated call keeps the first registration, even when it is given another connection.
    if (registered)
        return true;
    if (!pBus.isConnected()) {
        qDebug() << "No session bus, desktop media controls are off:" << pBus.lastError().message();
        return false;
    }
    QDBusConnection connection = pBus;
    // The object comes before the name: a client that reacts to the new name can query it at once.
    if (!connection.registerVirtualObject(QLatin1String(kObjectPath), busObject)) {
        qDebug() << "Desktop media controls are off: the object path is taken";
        return false;
    }
    if (!connection.registerService(QLatin1String(kServiceName))) {
        qDebug() << "Desktop media controls are off:" << kServiceName << "is taken";
        // Undoes the first step, so a failed start leaves nothing behind and can be tried again.
        connection.unregisterObject(QLatin1String(kObjectPath));
        return false;
    }
    // Set only after both registrations: the destructor and playerPropertyChanged take registered
    // to mean that bus can be used.
    bus = connection;
    registered = true;
    artUrl = mprisArtUrl();
    qDebug() << "Desktop media controls on the session bus as" << kServiceName;
    return true;
}

QVariantMap MprisService::metadata() const
{
    MprisTrack track;
    track.station = station;
    track.trackText = trackText;
    track.streamUrl = streamUrl;
    track.artUrl = stationArt.isValid() ? stationArt : artUrl;
    // setPosition builds the same path to compare with, so both must change together.
    track.trackId = QStringLiteral("/org/wavoria/Wavoria/Track/") + QString::number(trackNumber);
    return mprisMetadata(track);
}

void MprisService::play()
{
    // Paused resumes even when playable is false; a stopped player needs it to be true. In any
    // other activity the call does nothing.
    if (currentActivity == Activity::Paused)
        emit playPauseRequested(); // goes on from where it paused
    else if (currentActivity == Activity::Stopped && playable)
        emit playRequested();
}

void MprisService::stop()
{
    if (currentActivity != Activity::Stopped)
        emit stopRequested();
}

void MprisService::playPause()
{
    if (currentActivity != Activity::Stopped || playable)
        emit playPauseRequested();
}

void MprisService::pause()
{
    if (currentActivity == Activity::Playing && pausable)
        emit pauseRequested();
}

void MprisService::seek(qlonglong pOffset)
{
    // Microseconds become milliseconds: 5000000 gives 5000. The division rounds toward zero, so
    // -1500 gives -1.
    if (pausable && currentActivity != Activity::Stopped)
        emit seekRequested(pOffset / 1000);
}

void MprisService::setPosition(const QDBusObjectPath &pTrack, qlonglong pPosition)
{
    const QString shown =
        QStringLiteral("/org/wavoria/Wavoria/Track/") + QString::number(trackNumber);
    // A request for an earlier track is dropped: once track 8 is shown, a path ending in 7 no
    // longer matches.
    if (pausable && currentActivity != Activity::Stopped && pTrack.path() == shown &&
        pPosition >= 0)
        emit positionRequested(pPosition / 1000);
}

void MprisService::next()
{
    if (hasNext)
        emit nextRequested();
}

void MprisService::previous()
{
    if (hasPrevious)
        emit previousRequested();
}

// 1.4 goes out as 1.0 and -0.2 as 0.0; NaN fails both comparisons and so reaches the last value.
void MprisService::requestVolume(double pVolume)
{
    // The slider has no room above full volume; NaN counts as silence.
    emit volumeRequested(pVolume > 1.0 ? 1.0 : pVolume >= 0.0 ? pVolume : 0.0);
}

QString MprisService::playbackStatus() const
{
    switch (currentActivity) {
    case Activity::Playing:
        return QStringLiteral("Playing");
    case Activity::Paused:
        return QStringLiteral("Paused");
    default:
        return QStringLiteral("Stopped");
    }
}

void MprisService::setActivity(Activity pActivity)
{
    if (currentActivity == pActivity)
        return;
    // Taken before the change and compared as text, because activities other than Playing and
    // Paused share "Stopped". A move between two of those is stored but not announced.
    const QString before = playbackStatus();
    currentActivity = pActivity;
    if (playbackStatus() != before)
        playerPropertyChanged(QStringLiteral("PlaybackStatus"), playbackStatus());
}

void MprisService::setStation(const QString &pName)
{
    // The same name still goes on when a track text is present, so that the old text is cleared.
    if (station == pName && trackText.isEmpty())
        return;
    station = pName;
    trackText.clear();
    metadataChanged();
}

void MprisService::setStationArt(const QUrl &pUrl)
{
    if (stationArt == pUrl)
        return;
    stationArt = pUrl;
    metadataChanged();
}

void MprisService::setStreamUrl(const QString &pUrl)
{
    if (streamUrl == pUrl)
        return;
    streamUrl = pUrl;
    metadataChanged();
}

void MprisService::setTrackText(const QString &pText)
{
    if (trackText == pText)
        return;
    trackText = pText;
    metadataChanged();
}

void MprisService::setVolume(double pVolume)
{
    // qFuzzyCompare works relative to its operands and is no use near 0; adding 1 to both makes
    // silence comparable.
    if (qFuzzyCompare(1.0 + currentVolume, 1.0 + pVolume))
        return;
    currentVolume = pVolume;
    playerPropertyChanged(QStringLiteral("Volume"), currentVolume);
}

void MprisService::setCanPlay(bool pCanPlay)
{
    setFlag(playable, pCanPlay, QStringLiteral("CanPlay"));
}

void MprisService::setCanPause(bool pCanPause)
{
    setFlag(pausable, pCanPause, QStringLiteral("CanPause"));
}

void MprisService::setCanGoNext(bool pCanGoNext)
{
    setFlag(hasNext, pCanGoNext, QStringLiteral("CanGoNext"));
}

void MprisService::setCanGoPrevious(bool pCanGoPrevious)
{
    setFlag(hasPrevious, pCanGoPrevious, QStringLiteral("CanGoPrevious"));
}

// pFlag refers to the member itself. It is stored before the announcement, and an equal value
// sends nothing.
void MprisService::setFlag(bool &pFlag, bool pValue, const QString &pName)
{
    if (pFlag == pValue)
        return;
    pFlag = pValue;
    playerPropertyChanged(pName, pValue);
}

// Every change of what is shown is a new track for the desktop.
void MprisService::metadataChanged()
{
    // Raised before metadata() is called, so the map sent carries the new track path.
    ++trackNumber;
    playerPropertyChanged(QStringLiteral("Metadata"), metadata());
}

void MprisService::playerPropertyChanged(const QString &pName, const QVariant &pValue)
{
    // The callers have stored the value already, so a client can still read it after a later
    // start().
    if (!registered)
        return;
    // Qt does not send this signal for adaptor properties by itself, so it is built by hand.
    QDBusMessage signal = QDBusMessage::createSignal(
        QLatin1String(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last list would name properties changed without their value; it is empty because the
    // value is sent along.
    signal << kPlayerInterface << QVariantMap{{pName, pValue}} << QStringList();
    bus.send(signal);
}

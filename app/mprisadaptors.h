// The two D-Bus interfaces of an MPRIS2 player, over MprisService.
#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QStringList>
#include <QVariantMap>

// The name is enough, since the adaptors hold only pointers. What the bus offers comes from the
// property entries, slots and signal below, so their spelling, capitals included, must match the
// MPRIS interfaces.
class MprisService;

// org.mpris.MediaPlayer2: who the player is, Raise and Quit.
class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRootAdaptor(MprisService *pService);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    // Tells clients not to look for the optional TrackList interface.
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    // Both lists are empty in keeping with OpenUri, which does nothing.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    void Quit();

private:
    // Not owned: it is this adaptor's parent and deletes it.
    MprisService *service;
};

// org.mpris.MediaPlayer2.Player: live radio, paused and moved within what the
// station keeps (its time shift, whose oldest moment is position 0).
class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MprisPlayerAdaptor(MprisService *pService);

    QString playbackStatus() const;
    // Serves Rate, MinimumRate and MaximumRate, so clients see normal speed as the only choice.
    double rate() const { return 1.0; }
    // Rate is writable in the interface, so a write is accepted and has no effect.
    void setRate(double) {}
    QVariantMap metadata() const;
    double volume() const;
    void setVolume(double pVolume);
    qlonglong position() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;
    // Constant, because it says whether the player can be controlled at all; the other flags tell
    // what is possible at the moment.
    bool canControl() const { return true; }

public slots:
    void Next();
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    // Relative and in microseconds; a negative offset goes back. SetPosition takes an absolute
    // position and names the track it is meant for.
    void Seek(qlonglong pOffset);
    void SetPosition(const QDBusObjectPath &pTrack, qlonglong pPosition);
    void OpenUri(const QString &) {}

signals:
    // Tells clients of a jump, which they cannot work out from the time that has passed.
    void Seeked(qlonglong pPosition);

private:
    MprisService *service;
};

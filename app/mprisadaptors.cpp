/*
 * Passes property reads and method calls from the bus on to MprisService; the adaptors keep no
 * player state of their own. Raise and Quit emit the service's signals directly, while the
 * playback calls go through its methods, which check whether the request fits the current state.
 */
#include "app/mprisadaptors.h"

#include "app/identity.h"
#include "app/mprisservice.h"

// The parent attaches the adaptor to the service for Qt D-Bus and also owns it.
MprisRootAdaptor::MprisRootAdaptor(MprisService *pService)
    : QDBusAbstractAdaptor(pService), service(pService)
{}

QString MprisRootAdaptor::identity() const
{
    return QString::fromLatin1(identity::kApplicationName);
}

// The name of the installed .desktop file, without its extension.
QString MprisRootAdaptor::desktopEntry() const
{
    return QStringLiteral("wavoria");
}

void MprisRootAdaptor::Raise()
{
    emit service->raiseRequested();
}

void MprisRootAdaptor::Quit()
{
    emit service->quitRequested();
}

MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *pService)
    : QDBusAbstractAdaptor(pService), service(pService)
{
    // Joins signal to signal, the one path here that leads from the service to the bus.
    connect(service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
}

qlonglong MprisPlayerAdaptor::position() const
{
    return service->position();
}

bool MprisPlayerAdaptor::canSeek() const
{
    // Seeking has no flag of its own: what can be paused can also be moved within.
    return service->canPause();
}

void MprisPlayerAdaptor::Seek(qlonglong pOffset)
{
    service->seek(pOffset);
}

void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &pTrack, qlonglong pPosition)
{
    service->setPosition(pTrack, pPosition);
}

QString MprisPlayerAdaptor::playbackStatus() const
{
    return service->playbackStatus();
}

QVariantMap MprisPlayerAdaptor::metadata() const
{
    return service->metadata();
}

double MprisPlayerAdaptor::volume() const
{
    return service->volume();
}

void MprisPlayerAdaptor::setVolume(double pVolume)
{
    // Only a request: the stored volume changes when the player calls the service's own setVolume.
    service->requestVolume(pVolume);
}

bool MprisPlayerAdaptor::canGoNext() const
{
    return service->canGoNext();
}

bool MprisPlayerAdaptor::canGoPrevious() const
{
    return service->canGoPrevious();
}

bool MprisPlayerAdaptor::canPlay() const
{
    return service->canPlay();
}

void MprisPlayerAdaptor::Next()
{
    service->next();
}

void MprisPlayerAdaptor::Previous()
{
    service->previous();
}

bool MprisPlayerAdaptor::canPause() const
{
    return service->canPause();
}

void MprisPlayerAdaptor::Pause()
{
    service->pause();
}

void MprisPlayerAdaptor::PlayPause()
{
    service->playPause();
}

void MprisPlayerAdaptor::Stop()
{
    service->stop();
}

void MprisPlayerAdaptor::Play()
{
    service->play();
}

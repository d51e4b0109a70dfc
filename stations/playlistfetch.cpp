#include "stations/playlistfetch.h"

#include <QDebug>
#include <QFile>
#include <QMetaMethod>

#include "stations/playlistdownload.h"
#include "stations/playlistparse.h"
#include "stations/radiocl.h"

namespace {
const char kNewRadioTitle[] = "New radio";
}

PlaylistFetch::PlaylistFetch(QObject *pParent) : QObject(pParent) {}

PlaylistFetch::~PlaylistFetch() = default;

void PlaylistFetch::start(const QUrl &pUrl)
{
    if (state != State::Idle) {
        qWarning() << "PlaylistFetch started twice" << pUrl;
        return;
    }
    address = pUrl;
    state = State::Running;
    if (address.isLocalFile()) {
        readLocalFile();
        return;
    }
    qDebug() << "Getting playlist from " << address.toDisplayString();
    download = new PlaylistDownload(this);
    connect(download, &PlaylistDownload::finished, this, &PlaylistFetch::downloaded);
    download->start(address);
}

void PlaylistFetch::abort()
{
    if (state != State::Running && state != State::Reporting)
        return;
    qDebug() << "Playlist fetch cancelled" << address;
    result.reset();
    if (state == State::Running)
        conclude(nullptr, tr("Cancelled"));
    else
        failure = tr("Cancelled");
}

void PlaylistFetch::readLocalFile()
{
    const QString fileName = address.toLocalFile();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = fileName.mid(dot + 1);
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            qDebug() << "Unable to open" << fileName;
            conclude(nullptr, tr("Cannot open %1: %2").arg(fileName, file.errorString()));
            return;
        }
    }
    if (extension != QLatin1String("pls") && extension != QLatin1String("m3u")) {
        qDebug() << "Parse works with pls and m3u only";
        conclude(nullptr, tr("Only .pls and .m3u playlists can be read"));
        return;
    }
    qDebug() << "Dropped content is acceptable";
    conclude(extension == QLatin1String("pls") ? parsePlsFile(fileName) : parseM3UFile(fileName),
             tr("Cannot read %1").arg(fileName));
}

void PlaylistFetch::downloaded(const FetchedPlaylist &pFetched)
{
    download->deleteLater();
    download = nullptr;
    switch (pFetched.kind) {
    case FetchedPlaylist::Kind::AudioStream: {
        // The user gave a stream, not a playlist: it becomes the station's only stream.
        qDebug() << "Address is an audio stream, title" << pFetched.streamTitle;
        const QString title = pFetched.streamTitle.isEmpty() ? QString::fromLatin1(kNewRadioTitle)
                                                             : pFetched.streamTitle;
        conclude(new RadioCL(title, new QStringList{address.toString()}), QString());
        return;
    }
    case FetchedPlaylist::Kind::Document:
        conclude(parsePlaylistBody(pFetched.body), tr("The playlist is empty"));
        return;
    case FetchedPlaylist::Kind::Failed:
        conclude(nullptr, pFetched.failure);
        return;
    }
}

void PlaylistFetch::conclude(RadioCL *pRadio, const QString &pFailure)
{
    result.reset(pRadio);
    if (pRadio)
        pRadio->Playlist = address.toString();
    failure = pRadio ? QString() : pFailure;
    delete download; // only an abort leaves one running
    download = nullptr;
    state = State::Reporting;
    QMetaObject::invokeMethod(this, &PlaylistFetch::report, Qt::QueuedConnection);
}

void PlaylistFetch::report()
{
    state = State::Done;
    RadioCL *radio = result.release();
    if (!isSignalConnected(QMetaMethod::fromSignal(&PlaylistFetch::finished))) {
        delete radio;
        return;
    }
    if (!radio)
        qDebug() << "Playlist fetch failed:" << address << failure;
    emit finished(radio, failure);
}

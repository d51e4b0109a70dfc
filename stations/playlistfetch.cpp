/*
 * Turns an address into a new station record, reading a local file directly and leaving other
 * addresses to PlaylistDownload. Both routes end in conclude(), which stores the record or the
 * failure text, enters Reporting and queues report(). Only report() gives the record away and
 * emits finished(), so abort() can still replace a result that waits for the event loop.
 */
#include "stations/playlistfetch.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>

#include "stations/playlistdownload.h"
#include "stations/playlistparse.h"
#include "stations/radiocl.h"
#include "stations/stationlisttext.h"
#include "stations/stationtext.h"

namespace {

// The station that a playlist names, as the tree will hold it; null when it names no
// stream address (a binary file, a web page).
RadioCL *stationFrom(const ParsedPlaylist &pParsed)
{
    auto urls = std::make_unique<QStringList>();
    for (const QString &entry : pParsed.urls) {
        // The check runs on the text as stationText() returns it, so what is tested is what enters
        // the list.
        const QString url = stationText(entry);
        if (isStreamAddress(url))
            urls->append(url);
    }
    qDebug() << urls->size() << "stream addresses of" << pParsed.urls.size() << "entries";
    if (urls->isEmpty())
        return nullptr;
    return new RadioCL(pParsed.title, urls.release());
}

QString megabytes(qint64 pBytes)
{
    // Counts 1 << 20 bytes as one MB: 4194304 gives "4" and 1572864 gives "1.5".
    return QString::number(double(pBytes) / (1 << 20));
}

} // namespace

PlaylistFetch::PlaylistFetch(QObject *pParent) : QObject(pParent) {}

PlaylistFetch::~PlaylistFetch() = default;

void PlaylistFetch::start(const QUrl &pUrl)
{
    // The state never returns to Idle, so a second call is refused even after the first fetch is
    // done.
    if (state != State::Idle) {
        qWarning() << "PlaylistFetch started twice" << pUrl;
        return;
    }
    address = pUrl;
    // Set before either route starts, since readLocalFile() reaches conclude() at once and moves
    // the state on to Reporting.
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
    // While Running no report() is queued yet, so conclude() has to do it. In Reporting one is
    // already on its way, and a second would emit finished() twice.
    if (state == State::Running)
        conclude(nullptr, tr("Cancelled"));
    else
        failure = tr("Cancelled");
}

void PlaylistFetch::readLocalFile()
{
    const QString fileName = address.toLocalFile();
    // "/music/a.pls" gives "pls". Without a dot the index is -1, and mid(0) takes the whole path,
    // which matches neither extension.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString extension = fileName.mid(dot + 1);
    const QFileInfo info(fileName);
    // Not even opened: reading a named pipe would wait for a writer.
    if (info.exists() && !info.isFile()) {
        conclude(nullptr, tr("%1 is not a playlist file").arg(fileName));
        return;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open" << fileName;
        conclude(nullptr, tr("Cannot open %1: %2").arg(fileName, file.errorString()));
        return;
    }
    if (extension != QLatin1String("pls") && extension != QLatin1String("m3u")) {
        qDebug() << "Parse works with pls and m3u only";
        conclude(nullptr, tr("Only .pls and .m3u playlists can be read"));
        return;
    }
    const qint64 maxBytes = playlistFetchLimits().maxBytes;
    if (file.size() > maxBytes) {
        qDebug() << "Playlist file of" << file.size() << "bytes refused";
        conclude(nullptr, tr("The playlist is larger than %1 MB").arg(megabytes(maxBytes)));
        return;
    }
    qDebug() << "Dropped content is acceptable";
    // Bounded again, in case the file has grown since its size was checked.
    const QByteArray bytes = file.read(maxBytes);
    const ParsedPlaylist parsed =
        extension == QLatin1String("pls") ? parsePls(bytes) : parseM3U(bytes);
    // The failure text is passed either way; conclude() drops it when there is a record.
    conclude(stationFrom(parsed), tr("No stream address in %1").arg(fileName));
}

void PlaylistFetch::downloaded(const FetchedPlaylist &pFetched)
{
    // Deferred, because this runs inside the download's own signal and pFetched refers to its
    // member. Clearing the pointer keeps conclude() from deleting it directly.
    download->deleteLater();
    download = nullptr;
    switch (pFetched.kind) {
    case FetchedPlaylist::Kind::AudioStream:
        // The user gave a stream, not a playlist: it becomes the station's only stream.
        qDebug() << "Address is an audio stream, title" << pFetched.streamTitle;
        conclude(new RadioCL(pFetched.streamTitle, new QStringList{address.toString()}), QString());
        return;
    case FetchedPlaylist::Kind::Document:
        // Tested before parsing, so that a blank body gets its own message.
        if (stationListLines(pFetched.body).join(QString()).trimmed().isEmpty()) {
            conclude(nullptr, tr("The playlist is empty"));
            return;
        }
        conclude(stationFrom(parsePlaylistBody(pFetched.body)),
                 tr("No stream address in the playlist"));
        return;
    case FetchedPlaylist::Kind::Failed:
        conclude(nullptr, pFetched.failure);
        return;
    }
}

void PlaylistFetch::conclude(RadioCL *pRadio, const QString &pFailure)
{
    result.reset(pRadio);
    if (pRadio) {
        // The address given to start(), even if redirects led elsewhere. It is set first, so that
        // normalizeStation() gets the complete record.
        pRadio->Playlist = address.toString();
        normalizeStation(*pRadio);
    }
    failure = pRadio ? QString() : pFailure;
    delete download; // only an abort leaves one running
    download = nullptr;
    state = State::Reporting;
    // If this object is deleted first, the queued call is dropped and result frees the record.
    QMetaObject::invokeMethod(this, &PlaylistFetch::report, Qt::QueuedConnection);
}

void PlaylistFetch::report()
{
    // Changed before the emit, so that abort() called from the receiver's slot does nothing.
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

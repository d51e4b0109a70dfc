/*
 * Runs one GET and sorts the outcome into a playlist document, an audio stream or a failure. The
 * handlers for head, body and deadline note what they find and abort the reply early; the queued
 * replyFinished() then turns those notes and the HTTP status into a result. Where a direct http
 * request brought no status, an IcyProbe may ask the server again in the time left. conclude()
 * settles the result and emits it.
 */
#include "stations/playlistdownload.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>

#include "app/config.h"
#include "stations/icyprobe.h"

namespace {

// Content types that name a playlist although they start with "audio/".
bool isPlaylistType(const QByteArray &pMime)
{
    static const char *const types[] = {"audio/x-scpls",        "audio/scpls",
                                        "audio/x-mpegurl",      "audio/mpegurl",
                                        "audio/x-mpequrl",      "application/vnd.apple.mpegurl",
                                        "application/x-mpegurl"};
    for (const char *type : types) {
        if (pMime == type)
            return true;
    }
    return false;
}

// A stream address instead of a playlist: audio content, or a reply with ICY headers.
bool isAudioStream(const QNetworkReply *pReply)
{
    // Parameters and case are dropped: "Audio/X-MpegURL; charset=utf-8" becomes "audio/x-mpegurl".
    const QByteArray mime =
        pReply->rawHeader("Content-Type").split(';').first().trimmed().toLower();
    // Tested first, because "audio/x-mpegurl" would also match the audio prefix below, and a
    // playlist may come with ICY headers.
    if (isPlaylistType(mime))
        return false;
    if (mime.startsWith("audio/") || mime == "application/ogg")
        return true;
    for (const QByteArray &name : pReply->rawHeaderList()) {
        if (name.toLower().startsWith("icy-"))
            return true;
    }
    return false;
}

int httpStatus(const QNetworkReply *pReply)
{
    // Gives 0 when no HTTP status arrived, since an invalid QVariant converts to 0.
    return pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

} // namespace

PlaylistFetchLimits &playlistFetchLimits()
{
    static PlaylistFetchLimits limits;
    // Returned by reference, so a change reaches downloads created later; an existing one keeps
    // the copy it made when constructed.
    return limits;
}

PlaylistDownload::PlaylistDownload(QObject *pParent) : QObject(pParent)
{
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &PlaylistDownload::timeOut);
}

PlaylistDownload::~PlaylistDownload()
{
    if (reply) {
        // Disconnected first, because abort() emits signals and none may reach an object that is
        // being destroyed.
        reply->disconnect(this);
        reply->abort();
    }
}

void PlaylistDownload::start(const QUrl &pUrl)
{
    manager = new QNetworkAccessManager(this);
    if (!Proxy.isEmpty()) {
        manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, Proxy, ProxyPort.toUShort(),
                                        ProxyUser, ProxyPass));
    }
    QNetworkRequest request(pUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    // Uncompressed only: the size limit counts what arrives, and a compressed body
    // could inflate to far more (Qt decompresses only what it asked for itself).
    request.setRawHeader("Accept-Encoding", "identity");
    reply = manager->get(request);
    // Keeps Qt from buffering a fast endless reply faster than it is read below.
    reply->setReadBufferSize(64 * 1024);
    connect(reply, &QNetworkReply::metaDataChanged, this, &PlaylistDownload::readHead);
    connect(reply, &QNetworkReply::readyRead, this, &PlaylistDownload::readBody);
    // Queued: the receiver of finished() may delete this download, and so the reply.
    connect(reply, &QNetworkReply::finished, this, &PlaylistDownload::replyFinished,
            Qt::QueuedConnection);
    // Measures what the GET uses up, so that a probe after it gets only the remainder.
    clock.start();
    deadline.start(limits.timeoutMs);
}

void PlaylistDownload::readHead()
{
    const int status = httpStatus(reply);
    if (status >= 200 && status < 300 && isAudioStream(reply)) {
        result.kind = FetchedPlaylist::Kind::AudioStream;
        result.streamTitle = icyHeaderText(reply->rawHeader("icy-name"));
        // A live stream has no end to wait for. The abort finishes the reply, and replyFinished()
        // then finds the kind set above.
        reply->abort();
        return;
    }
    bool known = false;
    // Saves reading a body whose announced length is already over the limit; without a
    // Content-Length, readBody() does the counting.
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (status >= 200 && status < 300 && known && length > limits.maxBytes)
        refuseAsTooLarge();
}

void PlaylistDownload::readBody()
{
    // replyFinished() calls this too, when an abort may already have closed the reply.
    if (result.kind == FetchedPlaylist::Kind::AudioStream || tooLarge || !reply->isOpen())
        return;
    // One byte more than allowed tells a playlist that is too large.
    result.body += reply->read(limits.maxBytes + 1 - result.body.size());
    // With a limit of 4194304 and 4194300 bytes held, at most 5 more are read: a total of 4194305
    // is refused, exactly 4194304 passes.
    if (result.body.size() > limits.maxBytes)
        refuseAsTooLarge();
}

void PlaylistDownload::refuseAsTooLarge()
{
    qDebug() << "Playlist larger than" << limits.maxBytes << "bytes refused";
    tooLarge = true;
    result.body.clear();
    reply->abort();
}

void PlaylistDownload::timeOut()
{
    timedOut = true;
    reply->abort();
}

void PlaylistDownload::replyFinished()
{
    if (done || probe)
        return;
    // A probe started below has its own timer, so this one must not fire any more.
    deadline.stop();
    // Takes in what is still buffered. This can set tooLarge, so the flag is tested only
    // afterwards.
    readBody();
    result.status = httpStatus(reply);
    qDebug() << "Got replay:" << result.status;
    // The three causes of an abort are tested before the status, because an aborted reply may
    // already carry a 200 and would then pass for a complete document.
    if (result.kind == FetchedPlaylist::Kind::AudioStream) {
        conclude(FetchedPlaylist::Kind::AudioStream);
        return;
    }
    if (tooLarge) {
        conclude(FetchedPlaylist::Kind::Failed,
                 tr("The playlist is larger than %1 MB")
                     .arg(QString::number(double(limits.maxBytes) / (1 << 20))));
        return;
    }
    if (timedOut) {
        qDebug() << "Playlist fetch timed out after" << limits.timeoutMs << "ms";
        // Shows at least 1: a limit of 200 ms would otherwise read "0 s", while 15000 gives 15.
        conclude(FetchedPlaylist::Kind::Failed,
                 tr("No answer within %1 s").arg(qMax(1, limits.timeoutMs / 1000)));
        return;
    }
    if (result.status == 0) {
        // Qt gives up on an "ICY 200 OK" status line; such a server is a stream.
        const QNetworkReply::NetworkError error = reply->error();
        // Only these two errors can mean an answer that Qt could not read; a refused connection or
        // an unknown host fails without a probe.
        const bool unreadableAnswer = error == QNetworkReply::RemoteHostClosedError ||
                                      error == QNetworkReply::ProtocolFailure;
        // The probe speaks plain TCP without a proxy, so it cannot stand in for an https or a
        // proxied fetch.
        if (unreadableAnswer && Proxy.isEmpty() && reply->url().scheme() == QLatin1String("http")) {
            probe = new IcyProbe(this);
            // Answered later, outside the socket's signal: the receiver of finished()
            // may delete this download, and with it the probe.
            connect(probe, &IcyProbe::finished, this, [this](const IcyAnswer &pAnswer) {
                QMetaObject::invokeMethod(
                    this, [this, pAnswer] { probeAnswered(pAnswer); }, Qt::QueuedConnection);
            });
            // Asks the address that redirects led to, within the time left: 15000 ms less 4000
            // spent gives 11000, and never less than 1.
            probe->start(reply->url(), qMax(1, limits.timeoutMs - int(clock.elapsed())));
            return;
        }
        conclude(FetchedPlaylist::Kind::Failed, reply->errorString());
        return;
    }
    // A 3xx seen here is a redirect that was not followed, so it fails like 4xx and 5xx.
    if (result.status >= 300) {
        qDebug() << "Playlist fetch failed:" << reply->errorString();
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        // HTTP/2 has no reason phrase; trimmed() removes the space that an empty one leaves.
        conclude(FetchedPlaylist::Kind::Failed,
                 tr("The server answered %1 %2").arg(result.status).arg(reason).trimmed());
        return;
    }
    conclude(FetchedPlaylist::Kind::Document);
}

void PlaylistDownload::probeAnswered(const IcyAnswer &pAnswer)
{
    if (pAnswer.isStream) {
        result.streamTitle = pAnswer.name;
        conclude(FetchedPlaylist::Kind::AudioStream);
    } else {
        // The reply still holds the error of the first attempt, and that is what the user is told.
        conclude(FetchedPlaylist::Kind::Failed, reply->errorString());
    }
}

void PlaylistDownload::conclude(FetchedPlaylist::Kind pKind, const QString &pFailure)
{
    done = true;
    result.kind = pKind;
    // Drops the partial body that an error or an abort may have left.
    if (pKind != FetchedPlaylist::Kind::Document)
        result.body.clear();
    result.failure = pFailure;
    // Must stay the last statement: the receiver may delete this object during the emit.
    emit finished(result);
}

#include "stations/playlistfetch.h"

#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTimer>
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
    const QByteArray mime =
        pReply->rawHeader("Content-Type").split(';').first().trimmed().toLower();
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
    return pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The wait cursor needs a GUI application; command-line users (the benchmark) have none.
class WaitCursor
{
public:
    WaitCursor() : shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    {
        if (shown)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    const bool shown;
};

} // namespace

PlaylistFetchLimits &playlistFetchLimits()
{
    static PlaylistFetchLimits limits;
    return limits;
}

FetchedPlaylist fetchPlaylist(const QUrl &pUrl, QObject *pOwner)
{
    const PlaylistFetchLimits limits = playlistFetchLimits();
    auto *manager = new QNetworkAccessManager(pOwner);
    if (!Proxy.isEmpty()) {
        manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, Proxy, ProxyPort.toUShort(),
                                        ProxyUser, ProxyPass));
    }

    QNetworkRequest request(pUrl);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    QNetworkReply *reply = manager->get(request);
    // Keeps Qt from buffering a fast endless reply faster than it is read below.
    reply->setReadBufferSize(64 * 1024);

    FetchedPlaylist result;
    QElapsedTimer clock;
    clock.start();
    bool cutOff = false;
    bool timedOut = false;
    auto readBody = [&] {
        if (result.kind == FetchedPlaylist::Kind::AudioStream || cutOff || !reply->isOpen())
            return;
        result.body += reply->read(limits.maxBytes - result.body.size());
        if (result.body.size() >= limits.maxBytes && !reply->isFinished()) {
            qDebug() << "Playlist reply cut off at" << limits.maxBytes << "bytes";
            cutOff = true;
            reply->abort();
        }
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const int status = httpStatus(reply);
        if (status >= 200 && status < 300 && isAudioStream(reply)) {
            result.kind = FetchedPlaylist::Kind::AudioStream;
            result.streamTitle = icyHeaderText(reply->rawHeader("icy-name"));
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, readBody);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) {
        WaitCursor waitCursor;
        deadline.start(limits.timeoutMs);
        loop.exec();
    }
    deadline.stop();
    readBody();
    // The handlers above refer to this frame; nothing may reach them after it.
    reply->disconnect();
    if (!reply->isFinished()) {
        // The loop was told to quit from outside (the application is exiting).
        reply->abort();
        return result;
    }

    result.status = httpStatus(reply);
    qDebug() << "Got replay:" << result.status;
    if (result.kind == FetchedPlaylist::Kind::AudioStream)
        return result;
    result.kind = FetchedPlaylist::Kind::Failed;
    if (timedOut) {
        qDebug() << "Playlist fetch timed out after" << limits.timeoutMs << "ms";
        return result;
    }
    if (result.status == 0) {
        // Qt gives up on an "ICY 200 OK" status line; such a server is a stream.
        const QNetworkReply::NetworkError error = reply->error();
        const bool unreadableAnswer = error == QNetworkReply::RemoteHostClosedError ||
                                      error == QNetworkReply::ProtocolFailure;
        if (unreadableAnswer && Proxy.isEmpty() && reply->url().scheme() == QLatin1String("http")) {
            const IcyAnswer icy =
                probeIcyServer(reply->url(), qMax(1, limits.timeoutMs - int(clock.elapsed())));
            if (icy.isStream) {
                result.kind = FetchedPlaylist::Kind::AudioStream;
                result.streamTitle = icy.name;
            }
        }
        return result;
    }
    if (result.status >= 300) {
        qDebug() << "Playlist fetch failed:" << reply->errorString();
        return result;
    }
    result.kind = FetchedPlaylist::Kind::Document;
    return result;
}

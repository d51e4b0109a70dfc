/*
 * Carries out one GET to the directory under limits of time and size, and reports it once through
 * finished. The constructor starts the transfer; readBody() then passes successful data to a
 * reader, if one is set, or collects it. A limit that is passed or a reader that refuses goes
 * through stop(), which notes the reason and aborts, so that normal and early ends meet in
 * complete(). That method chooses the error text and decides whether another server is worth a
 * try.
 */
#include "online/stationdirectoryrequest.h"

#include <QCoreApplication>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QUrl>

#include "app/config.h"
#include "app/identity.h"

namespace {

QString requestError(const char *pText)
{
    return QCoreApplication::translate("StationDirectory", pText);
}

} // namespace

QByteArray DirectoryRequest::userAgent()
{
    return QByteArray("Wavoria/") + identity::kVersion;
}

// Sends at once. The proxy is set on the shared manager, so it applies to whatever that manager
// sends next, and the configured values are read anew for each request.
DirectoryRequest::DirectoryRequest(QNetworkAccessManager *pManager, const QUrl &pUrl,
                                   QObject *pParent)
    : QObject(pParent)
{
    // Only the configuration decides about a proxy, never the environment.
    pManager->setProxy(Proxy.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy)
                                       : QNetworkProxy(QNetworkProxy::HttpProxy, Proxy,
                                                       ProxyPort.toUShort(), ProxyUser, ProxyPass));
    QNetworkRequest request(pUrl);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent());
    request.setRawHeader("Accept", "application/json");
    // Uncompressed only: the size limits count what arrives, and a compressed body
    // could inflate to far more (Qt decompresses only what it asked for itself).
    request.setRawHeader("Accept-Encoding", "identity");
    // A redirect may lead from http to https but not back.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    // A chain of redirects that goes in circles ends with an error instead of running until the
    // deadline.
    request.setMaximumRedirectsAllowed(5);
    reply = pManager->get(request);
    // The reply now belongs to this object and is deleted with it.
    reply->setParent(this);
    connect(reply, &QNetworkReply::metaDataChanged, this, &DirectoryRequest::checkLength);
    connect(reply, &QNetworkReply::readyRead, this, &DirectoryRequest::readBody);
    connect(reply, &QNetworkReply::finished, this, &DirectoryRequest::complete);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] { stop(Stop::TimedOut); });
    // Started once and not renewed when data arrives, so it limits the whole transfer; a server
    // that sends a byte now and then does not extend it.
    deadline.start(kTimeoutMs);
}

DirectoryRequest::~DirectoryRequest()
{
    // Nobody listens any more: the abort must not report anything.
    reply->disconnect(this);
    reply->abort();
}

void DirectoryRequest::checkLength()
{
    // A missing length reads as 0 and passes; readBody() then counts the bytes that really arrive.
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxBytes)
        stop(Stop::TooLarge);
}

// To be set before the first data arrives, that is, right after construction. With a reader the
// collected body stays empty.
void DirectoryRequest::setBodyReader(BodyReader pReader)
{
    reader = std::move(pReader);
}

void DirectoryRequest::readBody()
{
    if (stopped != Stop::None)
        return;
    const QByteArray piece = reply->readAll();
    received += piece.size();
    // Counted before the piece is used, so the limit holds for bodies with and without a reader.
    if (received > kMaxBytes) {
        stop(Stop::TooLarge);
        return;
    }
    // The reader sees successful answers only. The HTML page of a 503 would make it refuse the
    // body, and that would hide the status that sends the search to another server.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!reader)
        body += piece;
    else if (status >= 200 && status < 300 && !reader(piece))
        stop(Stop::Rejected);
}

void DirectoryRequest::stop(Stop pWhy)
{
    if (stopped != Stop::None || reply->isFinished())
        return;
    // Set before the abort, because complete() runs inside that call and reads the reason. The
    // first reason stands.
    stopped = pWhy;
    reply->abort(); // emits finished, which completes the request
}

void DirectoryRequest::complete()
{
    deadline.stop();
    // Fetches what arrived since the last readyRead; after a stop it returns at once.
    readBody();
    reply->disconnect(this);

    DirectoryReply result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString host = reply->url().host();
    // The stop reasons come before the reply's own error: an abort leaves an error there too, and
    // it would read as a directory that could not be reached.
    if (stopped == Stop::Rejected) {
        // The reader knows what was wrong with the body.
    } else if (stopped == Stop::TimedOut) {
        result.error = requestError(QT_TRANSLATE_NOOP(
                                        "StationDirectory",
                                        "The station directory did not answer within %1 seconds."))
                           .arg(kTimeoutMs / 1000);
    } else if (stopped == Stop::TooLarge) {
        result.error =
            requestError(QT_TRANSLATE_NOOP("StationDirectory",
                                           "The station directory's answer is larger than %1 MiB; "
                                           "the search was stopped."))
                .arg(kMaxBytes / (1024 * 1024));
    } else if (status >= 400) {
        const QString phrase =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
        // HTTP/2 sends no reason phrase, so the text is "503 Service Unavailable" or just "503".
        const QString code = phrase.isEmpty() ? QString::number(status)
                                              : QString::number(status) + QLatin1Char(' ') + phrase;
        result.error =
            requestError(
                QT_TRANSLATE_NOOP("StationDirectory",
                                  "The station directory %1 answered with an error (HTTP %2)."))
                .arg(host, code);
        // A 503 is this server's trouble, and another may do better; a 404 concerns the request
        // itself and would likely be repeated elsewhere.
        result.tryAnotherServer = status >= 500;
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error =
            requestError(QT_TRANSLATE_NOOP("StationDirectory",
                                           "The station directory %1 could not be reached (%2)."))
                .arg(host, reply->errorString());
        // Status 0 means that no HTTP answer came at all, as with an unknown host or a refused
        // connection. A transfer that breaks off after a 200 is not tried elsewhere.
        result.tryAnotherServer = status == 0;
    } else {
        result.body = body;
    }
    if (!result.error.isEmpty())
        qDebug() << "Station directory request failed:" << reply->url().toString() << result.error;
    body.clear();
    // The result lives only during this call, so a slot has to copy what it wants to keep. Slots
    // must delete the request with deleteLater(), since methods of this object may still be
    // running.
    emit finished(result);
}

#include "online/onlinerequest.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

QNetworkReply *sendOnlineRequest(QNetworkAccessManager *pManager, const QUrl &pUrl,
                                 const QByteArray &pUserAgent, qint64 pMaxBytes, int pTimeoutMs)
{
    QNetworkRequest request(pUrl);
    request.setRawHeader("User-Agent", pUserAgent);
    // Uncompressed only: the size limits count what arrives, and a compressed body
    // could inflate to far more (Qt decompresses only what it asked for itself).
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(pTimeoutMs);
    QNetworkReply *reply = pManager->get(request);
    // No more than the limit is held before it is read: the transfer waits
    // for the reader rather than filling memory.
    reply->setReadBufferSize(pMaxBytes + 1);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, pMaxBytes](qint64 pReceived, qint64 pTotal) {
                         if (pReceived > pMaxBytes || pTotal > pMaxBytes)
                             reply->abort();
                     });
    // A declared length over the limit ends it before anything is held.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, pMaxBytes] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > pMaxBytes)
            reply->abort();
    });
    return reply;
}

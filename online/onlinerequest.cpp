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
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, pMaxBytes](qint64 pReceived) {
                         if (pReceived > pMaxBytes)
                             reply->abort();
                     });
    return reply;
}

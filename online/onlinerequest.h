// What the version check and the usage ping send alike.
#pragma once

#include <QByteArray>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Sends a GET to pUrl with the given user agent. A time limit keeps a silent server
// from holding the request open, redirects are followed only where they stay as safe,
// and an answer longer than pMaxBytes is cut off (the reply then finishes with an error).
// pTimeoutMs: how long the transfer may stand still.
QNetworkReply *sendOnlineRequest(QNetworkAccessManager *pManager, const QUrl &pUrl,
                                 const QByteArray &pUserAgent, qint64 pMaxBytes,
                                 int pTimeoutMs = 30000);

/*
 * Sends a small GET on a repeating timer while a stream is open, and only logs the size of the
 * answer. followStream() starts and stops the timer, each timeout runs send(), and the manager's
 * finished signal brings the reply to pingReply().
 */
#include "online/usageping.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include "app/identity.h"
#include "online/onlinerequest.h"
#include "online/servicehost.h"

namespace {

// The answer is only traced; a long one is not read on.
constexpr qint64 kMaxReplyBytes = 64 * 1024;

} // namespace

UsagePing::UsagePing(QObject *pParent) : QObject(pParent), manager(new QNetworkAccessManager(this))
{
    applyConfiguredProxy(manager);
    connect(manager, &QNetworkAccessManager::finished, this, &UsagePing::pingReply);
    timer.setInterval(defaultIntervalMs);
    connect(&timer, &QTimer::timeout, this, &UsagePing::send);
}

void UsagePing::followStream(quint32 pStream)
{
    // The same stream reported again must not restart the timer: that would push the next ping
    // back by a whole interval.
    if (pStream == stream)
        return;
    stream = pStream;
    if (pStream)
        timer.start();
    else
        timer.stop();
}

void UsagePing::send()
{
    if (pingUrl.isEmpty())
        return;
    qDebug() << "Pinging radio: " << pingUrl;
    sendOnlineRequest(manager, QUrl(pingUrl, QUrl::TolerantMode),
                      QByteArray("WavoriaPingMac") + identity::kVersion, kMaxReplyBytes);
}

void UsagePing::pingReply(QNetworkReply *pNetRepl)
{
    pNetRepl->deleteLater();
    qDebug() << "pingRepl length=" << pNetRepl->size();
}

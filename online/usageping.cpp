/*
 * Sends the ping as a GET and traces only the size of what comes back. The interval is kept here
 * too, but the timer that uses it belongs to the caller.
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

constexpr int kPingIntervalMs = 60000;
// The answer is only traced; a long one is not read on.
constexpr qint64 kMaxReplyBytes = 64 * 1024;
// Zero or less means that the real interval applies.
int testIntervalMs = 0; // main thread only

} // namespace

int usagePingIntervalMs()
{
    return testIntervalMs > 0 ? testIntervalMs : kPingIntervalMs;
}

void setUsagePingIntervalMsForTest(int pMs)
{
    testIntervalMs = pMs;
}

UsagePing::UsagePing(QObject *pParent) : QObject(pParent), manager(new QNetworkAccessManager(this))
{
    applyConfiguredProxy(manager);
    connect(manager, &QNetworkAccessManager::finished, this, &UsagePing::pingReply);
}

void UsagePing::send(const QString &pPingURL)
{
    if (pPingURL.isEmpty())
        return;
    qDebug() << "Pinging radio: " << pPingURL;
    sendOnlineRequest(manager, QUrl(pPingURL, QUrl::TolerantMode),
                      QByteArray("WavoriaPingMac") + identity::kVersion, kMaxReplyBytes);
}

void UsagePing::pingReply(QNetworkReply *pNetRepl)
{
    // The manager does not delete its replies, and this runs inside the reply's own signal, so the
    // deletion waits for the event loop.
    pNetRepl->deleteLater();
    qDebug() << "pingRepl length=" << pNetRepl->size();
}

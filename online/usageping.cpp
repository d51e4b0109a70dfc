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
    timer_.setInterval(defaultIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &UsagePing::send);
}

void UsagePing::followStream(quint32 pStream)
{
    if (pStream == stream_)
        return;
    stream_ = pStream;
    if (pStream)
        timer_.start();
    else
        timer_.stop();
}

void UsagePing::send()
{
    if (url_.isEmpty())
        return;
    qDebug() << "Pinging radio: " << url_;
    sendOnlineRequest(manager, QUrl(url_, QUrl::TolerantMode),
                      QByteArray("WavoriaPingMac") + identity::kVersion, kMaxReplyBytes);
}

void UsagePing::pingReply(QNetworkReply *pNetRepl)
{
    pNetRepl->deleteLater();
    qDebug() << "pingRepl length=" << pNetRepl->size();
}

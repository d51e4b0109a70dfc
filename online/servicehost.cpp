/*
 * Turns the configured server value into the addresses the two services use, and hands a
 * configured proxy to a network manager. An empty base URL is the one sign for "off":
 * serviceBaseUrl() returns it for an empty or refused value, and both address builders pass it on
 * as an empty result.
 */
#include "online/servicehost.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

#include "app/config.h"

namespace {

const char kVersionPath[] = "/wavoria/mac_lastversion.txt";
const char kPingPath[] = "/ping/ping.php";

} // namespace

QUrl serviceBaseUrl(const QString &pConfigured)
{
    if (pConfigured.isEmpty()) {
        qDebug() << "Online services are off";
        return {};
    }
    QUrl base(pConfigured, QUrl::StrictMode);
    const bool plain =
        base.isValid() &&
        (base.scheme() == QLatin1String("http") || base.scheme() == QLatin1String("https")) &&
        !base.host().isEmpty() && base.userInfo().isEmpty() &&
        (base.path().isEmpty() || base.path() == QLatin1String("/")) && !base.hasQuery() &&
        !base.hasFragment();
    if (!plain) {
        // Anything else could send the requests somewhere the user did not mean.
        qDebug() << "Online services are off, servicehost is not an http address:" << pConfigured;
        return {};
    }
    base.setPath(QString());
    return base;
}

QUrl versionCheckUrl(const QUrl &pBase)
{
    if (pBase.isEmpty())
        return {};
    QUrl url(pBase);
    url.setPath(QLatin1String(kVersionPath));
    return url;
}

QString usagePingUrl(const QUrl &pBase, const QString &pRadioUID)
{
    if (pBase.isEmpty())
        return {};
    return pBase.toString() + QLatin1String(kPingPath) + QLatin1String("?ID=") + pRadioUID +
           QLatin1String("&PLATFORM=WIN");
}

void applyConfiguredProxy(QNetworkAccessManager *pManager)
{
    if (Proxy.isEmpty())
        return;
    pManager->setProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, Proxy, ProxyPort.toUShort(), ProxyUser, ProxyPass));
}

// Where the version check and the usage ping go: the maker's server, or the one
// the configuration names ("servicehost": scheme, host and optional port).
#pragma once

#include <QString>
#include <QUrl>

class QNetworkAccessManager;

// The server's base address from the configured value; an empty value, or one that
// is not a plain http/https address, gives an empty URL: both services are off.
QUrl serviceBaseUrl(const QString &pConfigured);

// Empty while the services are off.
QUrl versionCheckUrl(const QUrl &pBase);
QString usagePingUrl(const QUrl &pBase, const QString &pRadioUID);

// Gives the manager the configured HTTP proxy with its credentials, if one is set.
void applyConfiguredProxy(QNetworkAccessManager *pManager);

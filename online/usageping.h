// The usage ping: while a station plays, the installation id and the platform
// tag go to the maker's server once a minute. Nothing about stations or tracks.
#pragma once

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// How long the ping timer waits, after playback starts and between pings.
int usagePingIntervalMs();
// For tests only: a shorter interval for the very same timer; 0 restores the real one.
void setUsagePingIntervalMsForTest(int pMs);

// Main thread only.
class UsagePing final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(UsagePing)
public:
    explicit UsagePing(QObject *pParent = nullptr);

    // Sends one GET to pPingURL; an empty address (services off) sends nothing.
    void send(const QString &pPingURL);

private slots:
    void pingReply(QNetworkReply *pNetRepl);

private:
    QNetworkAccessManager *manager; // child of this
};

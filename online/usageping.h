// The usage ping: while a station plays, the installation id and the platform
// tag go to the maker's server once a minute. Nothing about stations or tracks.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

// Main thread only.
class UsagePing final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(UsagePing)
public:
    static constexpr int defaultIntervalMs = 60000;

    explicit UsagePing(QObject *pParent = nullptr);

    // Where the pings go; empty (the services are off): nothing is sent.
    void setUrl(const QString &pPingURL) { pingUrl = pPingURL; }
    // How long after a stream opened the first ping goes, and between pings.
    void setIntervalMs(int pMs) { timer.setInterval(pMs); }
    int intervalMs() const { return timer.interval(); }
    // The stream that is open now, 0 for none: pings go while one is open,
    // counted from when it opened.
    void followStream(quint32 pStream);
    // Sends one GET now.
    void send();

private slots:
    void pingReply(QNetworkReply *pNetRepl);

private:
    QNetworkAccessManager *manager; // child of this
    QString pingUrl;
    quint32 stream = 0; // the open one, 0 = none
    QTimer timer;       // runs while a stream is open
};

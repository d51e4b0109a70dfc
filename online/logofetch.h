// Station logos: fetched in the background from the addresses a station
// offers (an image, or a web page with its icon links and /favicon.ico),
// bounded in what they read and what they decode, scaled once and kept in
// the cache folder under a name made from the station's key.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include "widgets/logoimage.h"

class QNetworkAccessManager;
class QNetworkReply;

// The icon links of a web page, best first (apple-touch-icon, then icon),
// resolved against pPage; only http and https addresses.
QList<QUrl> iconLinks(const QByteArray &pHtml, const QUrl &pPage);

// Main thread only.
class LogoFetch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(LogoFetch)
public:
    static constexpr qint64 largestAnswer = 1024 * 1024;
    static constexpr int logoSide = 64;
    static constexpr int atOnce = 3;

    LogoFetch(QString pCacheFolder, QByteArray pUserAgent, QObject *pParent = nullptr);
    ~LogoFetch() override;

    // Its own network access, for the configured proxy.
    QNetworkAccessManager *network() const { return network_; }
    // How long a server may keep still before its answer is given up.
    void setTimeoutMs(int pMs) { timeoutMs_ = pMs; }
    // The cached logo of a station key; empty when there is none.
    QString cachedFile(const QString &pKey) const;
    // Looks for the logo of pKey: pImage first (a directory's favicon, may be
    // empty), then the web page pPage (its icon links, then /favicon.ico).
    // A key looked for already, or with a logo, is not looked for again.
    void fetch(const QString &pKey, const QUrl &pImage, const QUrl &pPage);
    // A logo of the user's own (an image file), for pKey; empty when it went
    // well, else why not.
    QString useFile(const QString &pKey, const QString &pFile);

signals:
    void logoReady(const QString &pKey, const QString &pFile);
    // Every address of pKey was tried: it has no logo this time.
    void logoMissing(const QString &pKey);

private:
    struct Candidate
    {
        QUrl url;
        bool page = false; // a web page to read icon links from
    };
    struct Job
    {
        QString key;
        QList<Candidate> candidates;
    };
    void startNext();
    void answered(QNetworkReply *pReply);
    QString store(const QString &pKey, const QImage &pLogo, QString *pWhy);

    QNetworkAccessManager *network_; // child of this
    QString folder_;
    QByteArray userAgent_;
    QList<Job> waiting_;
    QHash<QNetworkReply *, Job> running_; // each reply a child of the network
    QSet<QString> asked_;
    int timeoutMs_ = 15000;
};

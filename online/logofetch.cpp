/*
 * Looks for a station's logo by trying a list of addresses in turn and stores the first usable
 * image as a PNG. fetch() queues a job, startNext() sends requests while fewer than atOnce are
 * running, and answered() takes the job back, then either stores the logo or goes on to the next
 * address. A web page yields no logo itself but adds its icon links to the job. useFile() goes
 * round the queue but shares the decoding and storing.
 */
#include "online/logofetch.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSaveFile>

#include "online/onlinerequest.h"

namespace {

// Applied to the addresses given, to links found in pages and to where a reply ended up after
// redirects.
bool webAddress(const QUrl &pUrl)
{
    return pUrl.isValid() && !pUrl.host().isEmpty() &&
           (pUrl.scheme() == QLatin1String("http") || pUrl.scheme() == QLatin1String("https"));
}

// Finds the value in double quotes, single quotes or bare. pName goes into the pattern unescaped,
// so it must hold no special characters.
QString attribute(const QString &pTag, const QString &pName)
{
    const QRegularExpression pattern(
        QStringLiteral("\\b%1\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))").arg(pName),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(pTag);
    if (!match.hasMatch())
        return QString();
    for (int group = 1; group <= 3; ++group) {
        // A group that took no part starts at -1, so a quoted but empty value still counts as
        // found.
        if (match.capturedStart(group) >= 0)
            return match.captured(group);
    }
    return QString();
}

} // namespace

QList<QUrl> iconLinks(const QByteArray &pHtml, const QUrl &pPage)
{
    QList<QUrl> touch;
    QList<QUrl> icons;
    // The head is enough; a page is read no further than this.
    const QString html = QString::fromUtf8(pHtml.left(256 * 1024));
    static const QRegularExpression link(QStringLiteral("<link\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = link.globalMatch(html); it.hasNext();) {
        const QString tag = it.next().captured(0);
        // rel is a list of words: "shortcut icon" matches by its second word, while "mask-icon"
        // does not match "icon".
        const QStringList rel =
            attribute(tag, QStringLiteral("rel")).toLower().split(QLatin1Char(' '));
        const QUrl href = pPage.resolved(QUrl(attribute(tag, QStringLiteral("href")).trimmed()));
        if (!webAddress(href))
            continue;
        if (rel.contains(QLatin1String("apple-touch-icon")) ||
            rel.contains(QLatin1String("apple-touch-icon-precomposed")))
            touch << href;
        else if (rel.contains(QLatin1String("icon")))
            icons << href;
    }
    return touch + icons;
}

LogoFetch::LogoFetch(QString pCacheFolder, QByteArray pUserAgent, QObject *pParent)
    : QObject(pParent), network_(new QNetworkAccessManager(this)), folder_(std::move(pCacheFolder)),
      userAgent_(std::move(pUserAgent))
{}

// From here on no reply may call answered(), which uses members about to be destroyed.
LogoFetch::~LogoFetch()
{
    // The replies go with the network, after this.
    for (auto it = running_.cbegin(); it != running_.cend(); ++it)
        it.key()->disconnect(this);
}

QString LogoFetch::cachedFile(const QString &pKey) const
{
    if (pKey.isEmpty())
        return QString();
    // store() builds the same name; the two must change together or stored logos are no longer
    // found. The hash makes any key, whatever its characters or length, a file name of 40 hex
    // digits.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(pKey.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString file = QDir(folder_).filePath(name + QStringLiteral(".png"));
    return QFile::exists(file) ? file : QString();
}

void LogoFetch::fetch(const QString &pKey, const QUrl &pImage, const QUrl &pPage)
{
    if (pKey.isEmpty() || asked_.contains(pKey) || !cachedFile(pKey).isEmpty())
        return;
    // Never taken out again, so a key gets one search in this object's life, whatever comes of it.
    asked_.insert(pKey);
    Job job{pKey, {}};
    if (webAddress(pImage))
        job.candidates << Candidate{pImage, false};
    if (webAddress(pPage)) {
        job.candidates << Candidate{pPage, true};
        // The leading slash replaces the page's whole path: a page at /radio/live.html leads to
        // /favicon.ico on the same host.
        job.candidates << Candidate{pPage.resolved(QUrl(QStringLiteral("/favicon.ico"))), false};
    }
    if (job.candidates.isEmpty())
        return;
    waiting_ << job;
    startNext();
}

void LogoFetch::startNext()
{
    while (running_.size() < atOnce && !waiting_.isEmpty()) {
        Job job = waiting_.takeFirst();
        if (job.candidates.isEmpty()) {
            qDebug() << "No logo for" << job.key;
            emit logoMissing(job.key);
            continue;
        }
        // Stays first in the job while the request runs; answered() takes it off.
        const Candidate next = job.candidates.first();
        QNetworkReply *reply =
            sendOnlineRequest(network_, next.url, userAgent_, largestAnswer, timeoutMs_);
        // Keyed by reply, since several run at once and may finish in any order.
        running_.insert(reply, job);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { answered(reply); });
    }
}

void LogoFetch::answered(QNetworkReply *pReply)
{
    // Deleted later, as this runs inside the reply's own signal.
    pReply->deleteLater();
    // Taking the job out also frees its place for startNext().
    Job job = running_.take(pReply);
    const Candidate tried = job.candidates.takeFirst();
    // Redirects are followed only where they stay as safe; a file or another
    // scheme at the end is no answer of ours.
    const QByteArray body = pReply->error() == QNetworkReply::NoError && webAddress(pReply->url())
                                ? pReply->readAll()
                                : QByteArray();
    if (body.isEmpty() || body.size() > largestAnswer) {
        qDebug() << "Logo of" << job.key << "not at" << tried.url.toString() << ":"
                 << pReply->errorString();
    } else if (tried.page) {
        // Its icon links go first, before /favicon.ico.
        const QList<QUrl> links = iconLinks(body, pReply->url());
        // Prepending from the last to the first keeps the order: links A and B before /favicon.ico
        // are tried as A, B, /favicon.ico. They are not marked as pages, so one page never leads
        // to another.
        for (int i = links.size() - 1; i >= 0; --i)
            job.candidates.prepend(Candidate{links.at(i), false});
    } else {
        QString why;
        const QImage logo = decodeLogo(body, logoSide, &why);
        QString file;
        if (!logo.isNull())
            file = store(job.key, logo, &why);
        if (!file.isEmpty()) {
            qDebug() << "Logo of" << job.key << "from" << tried.url.toString();
            // The job's remaining addresses are dropped with it.
            emit logoReady(job.key, file);
            startNext();
            return;
        }
        qDebug() << "Logo of" << job.key << "at" << tried.url.toString() << "refused:" << why;
    }
    // Back to the front, so a search under way goes on before new ones start.
    if (!job.candidates.isEmpty())
        waiting_.prepend(job);
    else {
        qDebug() << "No logo for" << job.key;
        emit logoMissing(job.key);
    }
    startNext();
}

QString LogoFetch::store(const QString &pKey, const QImage &pLogo, QString *pWhy)
{
    QDir().mkpath(folder_);
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(pKey.toUtf8(), QCryptographicHash::Sha1).toHex());
    const QString file = QDir(folder_).filePath(name + QStringLiteral(".png"));
    QSaveFile out(file);
    // The file appears under its name only with commit(), so cachedFile() never finds a
    // half-written logo.
    if (!out.open(QIODevice::WriteOnly) || !pLogo.save(&out, "PNG") || !out.commit()) {
        *pWhy = out.errorString();
        return QString();
    }
    return file;
}

QString LogoFetch::useFile(const QString &pKey, const QString &pFile)
{
    QFile file(pFile);
    // Checked before reading, so a huge file is not loaded. The limit is 8 times 1 MiB, and the
    // shift by 20 turns bytes into the 8 shown. A file that does not exist has size 0 and fails at
    // open() instead.
    if (file.size() > largestAnswer * 8)
        return tr("the file is larger than %1 MiB").arg((largestAnswer * 8) >> 20);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    QString why;
    const QImage logo = decodeLogo(file.readAll(), logoSide, &why);
    if (logo.isNull())
        return why;
    // Replaces a logo already cached for this key. A later fetch() of the key finds this file and
    // asks no server.
    const QString stored = store(pKey, logo, &why);
    if (stored.isEmpty())
        return why;
    emit logoReady(pKey, stored);
    return QString();
}

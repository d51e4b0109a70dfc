#include "online/versioncheck.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include "app/identity.h"
#include "online/onlinerequest.h"
#include "online/servicehost.h"

namespace {

// A version text is a few bytes; a longer answer is not one.
constexpr qint64 kMaxReplyBytes = 1024;

// The text of a reply ends at its first NUL, if any.
QByteArray upToNul(const QByteArray &pBytes)
{
    const int nul = pBytes.indexOf('\0');
    return nul < 0 ? pBytes : pBytes.left(nul);
}

} // namespace

int versionNumber(const QByteArray &pText)
{
    QByteArray digits = upToNul(pText);
    digits.replace('.', QByteArray());
    bool ok = false;
    const int number = digits.trimmed().toInt(&ok);
    return ok ? number : 0;
}

VersionCheck::VersionCheck(QObject *pParent)
    : QObject(pParent), manager(new QNetworkAccessManager(this))
{
    applyConfiguredProxy(manager);
    connect(manager, &QNetworkAccessManager::finished, this, &VersionCheck::CheckNewVersionReply);
}

void VersionCheck::CheckNewVersion(const QUrl &pUrl)
{
    if (pUrl.isEmpty())
        return;
    qDebug() << "Checking for new version";
    sendOnlineRequest(manager, pUrl, QByteArray("WavoriaMacVerCheck ") + identity::kVersion,
                      kMaxReplyBytes);
}

void VersionCheck::CheckNewVersionReply(QNetworkReply *pRepl)
{
    pRepl->deleteLater();
    qDebug() << "MainWindow::CheckNewVersionReply";
    // An error page is no version, whatever its text: only a successful answer counts.
    const QByteArray body =
        pRepl->error() == QNetworkReply::NoError ? pRepl->read(kMaxReplyBytes) : QByteArray();
    const QByteArray text = upToNul(body);
    qDebug() << "Version reply=" << QString::fromUtf8(text);
    const int own = versionNumber(identity::kVersion);
    const int latest = versionNumber(text);
    qDebug() << "ThisVer=" << own << " LastVer=" << latest;
    if (latest <= own)
        return;
    qDebug() << "new version available for download";
    emit newVersionAvailable(QString::fromUtf8(text).trimmed());
}

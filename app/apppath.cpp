#include "app/apppath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString AppPath;

QString appPathFromArgv0(const QByteArray &pArgv0, const QString &pFallbackDir)
{
    const QString path = QString::fromLatin1(pArgv0);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // "./wavoria" has its last slash at 1, so "." is made absolute; "wavoria" has none.
    if (slash < 0) {
        QString dir = pFallbackDir;
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
        return dir;
    }
    // Absolute once: a start as "./wavoria" must not depend on a later working folder.
    const QString dir = QDir(slash == 0 ? QStringLiteral("/") : path.left(slash)).absolutePath();
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

QString writableAppPath(const QString &pDir)
{
    const QFileInfo info(pDir);
    // An installed copy (its data beside it in ../share/wavoria) keeps the
    // user's files in the user's folder, also when root runs it.
    const bool installed = QFileInfo::exists(pDir + QStringLiteral("../share/wavoria"));
    if (!installed && (!info.exists() || info.isWritable()))
        return pDir;
    QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataDir);
    if (!dataDir.endsWith(QLatin1Char('/')))
        dataDir += QLatin1Char('/');
    return dataDir;
}

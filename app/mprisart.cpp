/*
 * Gives desktop media controls a file URL for the icon. It tries the installed icon first, then an
 * earlier copy in the cache folder, and last writes a new copy from the built-in resource.
 */
#include "app/mprisart.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

QUrl mprisArtUrl()
{
    const QString installed =
        QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                               QStringLiteral("icons/hicolor/256x256/apps/wavoria.png"));
    if (!installed.isEmpty())
        return QUrl::fromLocalFile(installed);

    // Started from the build folder: the desktop cannot read our resources.
    QFile icon(QStringLiteral(":/images/wavoria_256x256.png"));
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const QString path = dir + QStringLiteral("/wavoria.png");
    // Equal size counts as the same icon. A missing file has size 0, so the second test keeps it
    // from matching an unreadable resource.
    if (QFileInfo(path).size() == icon.size() && icon.size() > 0)
        return QUrl::fromLocalFile(path);
    // QSaveFile puts the file in place only at commit(), so a failed write leaves no partial icon.
    QSaveFile copy(path);
    if (!icon.open(QIODevice::ReadOnly) || !QDir().mkpath(dir) ||
        !copy.open(QIODevice::WriteOnly) || copy.write(icon.readAll()) != icon.size() ||
        !copy.commit()) {
        qDebug() << "No icon file for the desktop's media controls:" << path;
        return QUrl();
    }
    return QUrl::fromLocalFile(path);
}

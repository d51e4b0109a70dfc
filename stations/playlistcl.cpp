/*
 * Reads at most maxBytes of a local file, hands the bytes to the parser for its format and wraps
 * the outcome in a new record for the caller.
 */
#include "stations/playlistcl.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

#include "stations/playlistdownload.h"
#include "stations/playlistparse.h"
#include "stations/radiocl.h"

PlaylistCL::PlaylistCL(QObject *pParent) : QObject(pParent) {}

PlaylistCL::~PlaylistCL() = default;

RadioCL *PlaylistCL::ParsePls(const QString &pPath)
{
    QFile file(pPath);
    // An unopened file is parsed as empty bytes, so a record comes back even then.
    const ParsedPlaylist parsed = parsePls(
        file.open(QIODevice::ReadOnly) ? file.read(playlistFetchLimits().maxBytes) : QByteArray());
    return new RadioCL(parsed.title, pPath, new QStringList(parsed.urls));
}

RadioCL *PlaylistCL::ParseM3U(const QString &pPath)
{
    QFile file(pPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open " << pPath;
        return nullptr;
    }
    const ParsedPlaylist parsed = parseM3U(file.read(playlistFetchLimits().maxBytes));
    // The M3U parser fills no title, so a translated placeholder stands in.
    return new RadioCL(QCoreApplication::translate("MainWindow", "New radio"), pPath,
                       new QStringList(parsed.urls));
}

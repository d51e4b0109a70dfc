#include "stations/playlistcl.h"

#include <QEventLoop>
#include <QUrl>

#include "stations/playlistfetch.h"
#include "stations/playlistparse.h"
#include "stations/radiocl.h"

PlaylistCL::PlaylistCL(QObject *pParent) : QObject(pParent) {}

PlaylistCL::~PlaylistCL() = default;

RadioCL *PlaylistCL::Parse(const QUrl &pUrl)
{
    RadioCL *radio = nullptr;
    QEventLoop loop;
    PlaylistFetch fetch;
    connect(&fetch, &PlaylistFetch::finished, &loop, [&](RadioCL *pRadio, const QString &) {
        radio = pRadio;
        loop.quit();
    });
    fetch.start(pUrl);
    loop.exec();
    return radio;
}

RadioCL *PlaylistCL::ParsePls(const QString &pPath)
{
    return parsePlsFile(pPath);
}

RadioCL *PlaylistCL::ParseM3U(const QString &pPath)
{
    return parseM3UFile(pPath);
}

// Downloads one playlist over HTTP while the caller waits in a local event loop.
#pragma once

#include <QByteArray>
#include <QString>

class QObject;
class QUrl;

struct PlaylistFetchLimits
{
    int timeoutMs = 15000;         // the whole fetch, from the request to the last byte
    qint64 maxBytes = 1024 * 1024; // reading stops here; the rest of the reply is dropped
    int maxRedirects = 5;          // only redirects that do not lower security
};

// Process-wide; tests shorten the time-out. Main thread only.
PlaylistFetchLimits &playlistFetchLimits();

struct FetchedPlaylist
{
    enum class Kind
    {
        Failed,     // no answer, an error status, a redirect not followed, or the time-out
        Document,   // a body to parse as a playlist
        AudioStream // the address is a stream itself (audio content or an ICY answer)
    };
    Kind kind = Kind::Failed;
    int status = 0;
    QByteArray body;     // Document only, at most maxBytes
    QString streamTitle; // AudioStream only: the icy-name header, empty when there is none
};

// Sends a GET through the configured proxy (the Proxy* globals) and returns when the
// reply is complete, failed or cut off. The network objects are children of pOwner.
// GUI events go on being handled meanwhile; a wait cursor shows for the time of it.
FetchedPlaylist fetchPlaylist(const QUrl &pUrl, QObject *pOwner);

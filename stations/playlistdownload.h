// Downloads one playlist over HTTP(S) without blocking, through the configured proxy,
// within time and size limits, and recognises a stream that answers in its place.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class IcyProbe;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;
struct IcyAnswer;

struct PlaylistFetchLimits
{
    int timeoutMs = 15000;             // the whole fetch, from the request to the last byte
    qint64 maxBytes = 4 * 1024 * 1024; // a larger playlist is refused, local or remote
    int maxRedirects = 5;              // only redirects that do not lower security
};

// Process-wide; tests shorten the time-out. Main thread only.
PlaylistFetchLimits &playlistFetchLimits();

struct FetchedPlaylist
{
    enum class Kind
    {
        Failed,     // no answer, an error status, a redirect not followed, the time-out, or
                    // a body larger than maxBytes
        Document,   // a body to parse as a playlist
        AudioStream // the address is a stream itself (audio content or an ICY answer)
    };
    Kind kind = Kind::Failed;
    int status = 0;
    QByteArray body;     // Document only, at most maxBytes
    QString streamTitle; // AudioStream only: the icy-name header, empty when there is none
    QString failure;     // Failed only: why, in a few words for the user
};

// One GET; the network objects are children of the download. Main thread only.
class PlaylistDownload : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaylistDownload)
public:
    explicit PlaylistDownload(QObject *pParent = nullptr);
    ~PlaylistDownload() override;

    // Sends the request; finished() follows once, never from within start(). Deleting
    // the download before that ends it silently.
    void start(const QUrl &pUrl);

signals:
    void finished(const FetchedPlaylist &pResult);

private:
    void readHead();
    void readBody();
    void refuseAsTooLarge();
    void replyFinished();
    void timeOut();
    void probeAnswered(const IcyAnswer &pAnswer);
    void conclude(FetchedPlaylist::Kind pKind, const QString &pFailure = QString());

    const PlaylistFetchLimits limits = playlistFetchLimits();
    QNetworkAccessManager *manager = nullptr; // child
    QNetworkReply *reply = nullptr;           // child of manager
    IcyProbe *probe = nullptr;                // child, while an ICY server is asked
    QTimer deadline;                          // single shot
    QElapsedTimer clock;
    FetchedPlaylist result;
    bool tooLarge = false;
    bool timedOut = false;
    bool done = false;
};

// Fetching a playlist without blocking: a web address (http, https) or a local
// "file:" URL becomes a new station record.
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QUrl>

class PlaylistDownload;
class RadioCL;
struct FetchedPlaylist;

// One fetch per object:
//
//     auto *fetch = new PlaylistFetch(owner);
//     connect(fetch, &PlaylistFetch::finished, owner, [fetch](RadioCL *pRadio, QString pWhy) {
//         fetch->deleteLater();
//         ... // take pRadio over, or show pWhy when it is null
//     });
//     fetch->start(url);
//
// start() returns at once; finished() follows exactly once, always from the event loop
// (never from within start() or abort()). The owner may delete the object at any time,
// also from its slot on finished(): a fetch deleted before it reported ends silently
// and frees what it had fetched. Remote fetches go through the configured proxy and
// within playlistFetchLimits(). Main thread only.
class PlaylistFetch : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaylistFetch)
public:
    explicit PlaylistFetch(QObject *pParent = nullptr);
    ~PlaylistFetch() override;

    // Call once.
    void start(const QUrl &pUrl);
    // finished() then reports null and "Cancelled", unless it has been emitted already.
    void abort();

    QUrl url() const { return address; }
    // From start() until finished() has been emitted.
    bool isRunning() const { return state == State::Running || state == State::Reporting; }

signals:
    // pRadio: a new record that the receiver takes over, its Playlist the fetched
    // address; or null, and pFailure says why in a few words for the user. Connect one
    // receiver: without any, the record is freed.
    void finished(RadioCL *pRadio, const QString &pFailure);

private:
    enum class State
    {
        Idle,
        Running,
        Reporting, // the result waits for the event loop
        Done
    };

    void readLocalFile();
    void downloaded(const FetchedPlaylist &pFetched);
    void conclude(RadioCL *pRadio, const QString &pFailure);
    void report();

    QUrl address;
    State state = State::Idle;
    PlaylistDownload *download = nullptr; // child, while the download runs
    std::unique_ptr<RadioCL> result;      // until finished() hands it over
    QString failure;
};

// The playlists of one drop, fetched side by side and handed on in drop order.
#pragma once

#include <memory>
#include <vector>

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class PlaylistFetch;
class RadioCL;

// Starts one PlaylistFetch per address at once. Each result is handed on as soon as
// every address before it has been handled, so stations arrive in the order of the
// addresses whatever the order in which the servers answer. Deletes itself after the
// last one; deleting it earlier ends the fetches still running. Main thread only.
class PlaylistImport : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaylistImport)
public:
    explicit PlaylistImport(QObject *pParent = nullptr);
    ~PlaylistImport() override;

    // Call once; an empty list finishes at once (from the event loop).
    void start(const QList<QUrl> &pUrls);

signals:
    // The receiver takes pRadio over.
    void stationFetched(RadioCL *pRadio);
    void fetchFailed(const QUrl &pUrl, const QString &pFailure);
    void finished();

private:
    struct Entry
    {
        QUrl url;
        PlaylistFetch *fetch = nullptr; // child, until it reported
        std::unique_ptr<RadioCL> radio;
        QString failure;
        bool done = false;
    };

    void fetched(std::size_t pEntry, RadioCL *pRadio, const QString &pFailure);
    void handOn();

    std::vector<Entry> entries;
    std::size_t next = 0; // the first entry not handed on yet
};

/*
 * Starts a PlaylistFetch for each address and keeps the results in entries, at the index bound
 * into that fetch's callback. fetched() files a result and calls handOn(), which emits the
 * unbroken run of completed entries from next onwards. If entry 1 answers before entry 0, nothing
 * is emitted; once 0 is done, both go out in turn.
 */
#include "stations/playlistimport.h"

#include <QPointer>

#include "stations/playlistfetch.h"
#include "stations/radiocl.h"

PlaylistImport::PlaylistImport(QObject *pParent) : QObject(pParent) {}

PlaylistImport::~PlaylistImport() = default;

void PlaylistImport::start(const QList<QUrl> &pUrls)
{
    entries.resize(std::size_t(pUrls.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry &entry = entries[i];
        entry.url = pUrls.at(int(i));
        entry.fetch = new PlaylistFetch(this);
        connect(
            entry.fetch, &PlaylistFetch::finished, this,
            [this, i](RadioCL *pRadio, const QString &pFailure) { fetched(i, pRadio, pFailure); });
        entry.fetch->start(entry.url);
    }
    if (entries.empty())
        QMetaObject::invokeMethod(this, &PlaylistImport::handOn, Qt::QueuedConnection);
}

void PlaylistImport::fetched(std::size_t pEntry, RadioCL *pRadio, const QString &pFailure)
{
    Entry &entry = entries[pEntry];
    entry.fetch->deleteLater();
    entry.fetch = nullptr;
    entry.radio.reset(pRadio);
    entry.failure = pFailure;
    entry.done = true;
    handOn();
}

void PlaylistImport::handOn()
{
    // A receiver may delete this import from its slot.
    const QPointer<PlaylistImport> self(this);
    while (next < entries.size() && entries[next].done) {
        // next moves on before the emit, so a handOn() nested in a receiver's slot cannot hand out
        // the same entry twice.
        Entry &entry = entries[next++];
        if (entry.radio)
            emit stationFetched(entry.radio.release());
        else
            emit fetchFailed(entry.url, entry.failure);
        if (!self)
            return;
    }
    if (next == entries.size()) {
        emit finished();
        deleteLater();
    }
}

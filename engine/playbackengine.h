// What playback control needs of the audio library, as one small interface:
// BassEngine wraps our C API and the connection worker; tests use a fake.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include "audio/audiolib.h"

struct StreamPositions
{
    quint64 downloaded = 0; // bytes since the stream opened
    quint64 capacity = 0;   // size of the download buffer, 0 = unknown
    quint64 buffered = 0;   // downloaded and not yet decoded
    bool connected = false; // the server connection lasts
};

// Tag texts copied out of the library; a null array stands for a tag the stream
// does not carry. Lists are NUL-terminated strings ended by an empty one.
struct StreamTags
{
    QByteArray meta; // the latest Shoutcast metadata text
    QByteArray ogg;  // Vorbis/Opus comments
};

// Every call and every signal on the main thread. Results of work done on other
// threads (opens, syncs, fetches) arrive as signals, queued, and carry the token
// or the stream they belong to.
class PlaybackEngine : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlaybackEngine)
public:
    using QObject::QObject;

    // Opens pUrl off the main thread; answered by opened() or openFailed().
    virtual void open(quint64 pToken, const QString &pUrl) = 0;
    // Stops and frees a stream; harmless on 0 or a stream that is gone.
    virtual void free(HSTREAM pStream) = 0;
    virtual StreamPositions positions(HSTREAM pStream) const = 0;
    // A copy of one tag (BASS_TAG_*), null when the stream has none.
    virtual QByteArray tags(HSTREAM pStream, DWORD pType) const = 0;
    // From now on metadata changes and the end of pStream are reported.
    virtual void watch(HSTREAM pStream) = 0;
    // Starts pStream at full channel volume; false with the library's error code.
    virtual bool play(HSTREAM pStream, int *pError) = 0;
    // False while the sound output has lost the sound server.
    virtual bool outputConnected() const = 0;
    // The device volume, 0 to 1; negative when it cannot be read.
    virtual float volume() const = 0;
    virtual void setVolume(float pVolume) = 0;
    // Fetches and reads a PLS or M3U playlist; answered by playlistFetched().
    virtual void fetchPlaylist(quint64 pToken, const QString &pUrl) = 0;

signals:
    void opened(quint64 pToken, HSTREAM pStream);
    // pHttpStatus is 0 when the failure came without one; pReason is short English.
    void openFailed(quint64 pToken, int pHttpStatus, const QString &pReason);
    // Some stream received data: pre-buffering may have made progress.
    void dataArrived();
    void tagsChanged(HSTREAM pStream, const StreamTags &pTags);
    // pComplete: the stream came to its own end (a finished programme) rather
    // than losing its connection.
    void ended(HSTREAM pStream, bool pComplete);
    // The playlist's stream URLs; empty when it could not be read or held none.
    void playlistFetched(quint64 pToken, const QStringList &pUrls);
};

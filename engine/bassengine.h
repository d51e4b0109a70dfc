// The audio library behind the playback engine interface.
#pragma once

#include <mutex>
#include <vector>

#include "engine/connectionworker.h"
#include "engine/playbackengine.h"

// Our C API, the connection worker for the blocking opens, and the library's
// callbacks. What those learn on their threads is queued under a mutex of our
// own, and one wake-up per batch brings it to the main thread, in order. Lives
// on the main thread and must outlive every stream it opened (free the library
// first).
class BassEngine final : public PlaybackEngine
{
    Q_OBJECT
    Q_DISABLE_COPY(BassEngine)
public:
    explicit BassEngine(QObject *pParent = nullptr);
    ~BassEngine() override;

    void open(quint64 pToken, const QString &pUrl) override;
    void free(HSTREAM pStream) override;
    StreamPositions positions(HSTREAM pStream) const override;
    QByteArray tags(HSTREAM pStream, DWORD pType) const override;
    void watch(HSTREAM pStream) override;
    bool play(HSTREAM pStream, int *pError) override;
    bool outputConnected() const override;
    float volume() const override;
    void setVolume(float pVolume) override;
    void fetchPlaylist(quint64 pToken, const QString &pUrl) override;

    // Returns once no open is under way; before the library is freed.
    void waitForOpens() { worker_.waitForDone(); }

private:
    struct Event
    {
        enum class Kind
        {
            Opened,
            OpenFailed,
            Data,
            Tags,
            Ended
        };
        Kind kind;
        OpenResult open;
        HSTREAM stream = 0;
        StreamTags tags;
        bool complete = false; // Ended: the stream came to its own end
    };

    static void DownloadProc(const void *pBuffer, DWORD pLength, void *pUser);
    static void MetaSync(HSYNC pHandle, DWORD pChannel, DWORD pData, void *pUser);
    static void EndSync(HSYNC pHandle, DWORD pChannel, DWORD pData, void *pUser);
    // Any thread.
    void post(Event pEvent);
    // Main thread: emits what was posted.
    Q_INVOKABLE void deliver();

    std::mutex eventsMutex_;
    std::vector<Event> events_; // guarded by eventsMutex_
    bool dataPending_ = false;  // a data notice waits in events_; guarded by eventsMutex_
    ConnectionWorker worker_;   // after the queue: its threads post into it
};

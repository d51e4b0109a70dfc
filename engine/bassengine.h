// The audio library behind the playback engine interface.
#pragma once

#include <atomic>

#include "engine/connectionworker.h"
#include "engine/playbackengine.h"

// Our C API, the connection worker for the blocking opens, and the library's
// callbacks, which run on its threads and only post to this object. Lives on
// the main thread and must outlive every stream it opened (free the library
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
    static void DownloadProc(const void *pBuffer, DWORD pLength, void *pUser);
    static void MetaSync(HSYNC pHandle, DWORD pChannel, DWORD pData, void *pUser);
    static void EndSync(HSYNC pHandle, DWORD pChannel, DWORD pData, void *pUser);
    void onOpenFailed(quint64 pToken, int pErrorCode, int pHttpStatus, const QString &pReason);

    ConnectionWorker worker_;
    // At most one data notice waits in the queue; set by the library's
    // network threads, cleared on the main thread.
    std::atomic<bool> dataNoticePending_{false};
};

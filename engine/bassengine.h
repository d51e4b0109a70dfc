// The audio library behind the playback engine interface. Only the library's
// own layer includes this; the program gets it from libraryengine.h.
#pragma once

#include <mutex>
#include <vector>

#include "audio/audiolib.h"
#include "engine/audiosession.h"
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

    bool versionMatches() const override { return AudioSession::versionMatches(); }
    bool start(const EngineNetwork &pNetwork, int *pError) override;
    void configureNetwork(int pConnectTimeoutMs) override;
    void shutdown() override;
    int lastError() const override { return AudioSession::lastError(); }

    void open(quint64 pToken, const QString &pUrl) override;
    void free(StreamHandle pStream) override;
    StreamPositions positions(StreamHandle pStream) const override;
    QByteArray tags(StreamHandle pStream, StreamTag pTag) const override;
    void watch(StreamHandle pStream) override;
    bool play(StreamHandle pStream, int *pError, float pGain = 1.0f) override;
    StreamHandle startChime() override;
    void setStreamGain(StreamHandle pStream, float pGain) override;
    void setLoudness(StreamHandle pStream, float pTargetLufs, float pLearnedLufs) override;
    void configureTimeShift(int pSeconds, const QString &pDir) override;
    bool pause(StreamHandle pStream) override;
    bool resume(StreamHandle pStream, int *pError) override;
    TimeShiftState timeShift(StreamHandle pStream) const override;
    bool jump(StreamHandle pStream, quint64 pPosition) override;
    StreamLoudness loudness(StreamHandle pStream) const override;
    bool outputConnected() const override;
    float volume() const override;
    void setVolume(float pVolume) override;
    bool outputMuted() const override;
    void setOutputMuted(bool pMuted) override;
    quint32 outputDeviceChanges() const override;
    QVector<OutputDevice> outputDevices() const override;
    void setOutputDevice(const QString &pName) override;
    void fetchPlaylist(quint64 pToken, const QString &pUrl) override;

    quint32 level(StreamHandle pStream) const override { return AudioSession::level(pStream); }
    bool fft(StreamHandle pStream, float *pBins) const override
    {
        return AudioSession::fft(pStream, pBins);
    }
    int waveform(StreamHandle pStream, int pFrames, std::vector<float> *pSamples) const override
    {
        return AudioSession::waveform(pStream, pFrames, pSamples);
    }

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
    AudioSession session_;      // main thread
    ConnectionWorker worker_;   // after the queue: its threads post into it
};

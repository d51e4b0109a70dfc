// A playback engine for tests: it records what it is asked to do, and the
// test decides when and how each open and fetch ends and what a stream plays.
#pragma once

#include <algorithm>
#include <functional>

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVector>

#include "engine/basserrors.h"
#include "engine/playbackengine.h"

class FakeEngine final : public PlaybackEngine
{
public:
    // "start", "network 15000", "shutdown", "open a1", "free 1", "watch 1",
    // "play 1", "fetch a.pls", "volume 0.3", "fft 1", "wave 1".
    mutable QStringList calls;
    bool output = true;
    float deviceVolume = 0.5f;
    bool serverMuted = false;
    quint32 deviceChanges = 0;
    QVector<OutputDevice> devices;
    QString chosenDevice;
    StreamLoudness measured; // what loudness() answers for every stream
    TimeShiftState shift;    // what timeShift() answers for every stream
    bool refuseStart = false;
    EngineNetwork network; // as start() was given it

    bool versionMatches() const override { return true; }
    bool start(const EngineNetwork &pNetwork, int *pError) override
    {
        calls << "start";
        network = pNetwork;
        // The error table comes with the library, as the real engine fills it.
        fillBassErrorMap(BassErrorMap);
        *pError = refuseStart ? 3 : 0;
        return !refuseStart;
    }
    void configureNetwork(int pConnectTimeoutMs) override
    {
        calls << QString("network %1").arg(pConnectTimeoutMs);
    }
    void shutdown() override
    {
        calls << "shutdown";
        if (onShutdown)
            onShutdown();
    }
    std::function<void()> onShutdown; // for a test of the one who shuts it down
    int lastError() const override { return 0; }

    void open(quint64 pToken, const QString &pUrl) override
    {
        calls << "open " + pUrl;
        opens << Pending{pToken, pUrl};
    }
    void free(StreamHandle pStream) override
    {
        if (pStream)
            calls << QString("free %1").arg(pStream);
    }
    StreamPositions positions(StreamHandle pStream) const override
    {
        return positionsOf.value(pStream);
    }
    QByteArray tags(StreamHandle pStream, StreamTag pTag) const override
    {
        return tagsOf.value(pStream).value(pTag);
    }
    void watch(StreamHandle pStream) override { calls << QString("watch %1").arg(pStream); }
    bool play(StreamHandle pStream, int *pError, float pGain = 1.0f) override
    {
        calls << (pGain == 1.0f ? QString("play %1").arg(pStream)
                                : QString("play %1 at %2").arg(pStream).arg(double(pGain)));
        *pError = 0;
        return true;
    }
    StreamHandle startChime() override
    {
        calls << "chime";
        return chimeStream;
    }
    StreamHandle chimeStream = 900;
    void setStreamGain(StreamHandle pStream, float pGain) override
    {
        calls << QString("gain %1 %2").arg(pStream).arg(double(pGain), 0, 'f', 2);
    }
    bool outputConnected() const override { return output; }
    float volume() const override { return deviceVolume; }
    void setVolume(float pVolume) override
    {
        calls << QString("volume %1").arg(double(pVolume));
        deviceVolume = pVolume;
    }
    void setLoudness(StreamHandle pStream, float pTargetLufs, float pLearnedLufs) override
    {
        calls << QString("loudness %1 %2 %3").arg(pStream).arg(pTargetLufs).arg(pLearnedLufs);
    }
    StreamLoudness loudness(StreamHandle) const override { return measured; }
    void configureTimeShift(int pSeconds, const QString &) override
    {
        calls << QString("timeshift %1").arg(pSeconds);
    }
    bool pause(StreamHandle pStream) override
    {
        calls << QString("pause %1").arg(pStream);
        return true;
    }
    bool resume(StreamHandle pStream, int *) override
    {
        calls << QString("resume %1").arg(pStream);
        return true;
    }
    TimeShiftState timeShift(StreamHandle) const override { return shift; }
    bool jump(StreamHandle pStream, quint64 pPosition) override
    {
        calls << QString("jump %1 %2").arg(pStream).arg(pPosition);
        return true;
    }
    bool outputMuted() const override { return serverMuted; }
    void setOutputMuted(bool pMuted) override { serverMuted = pMuted; }
    quint32 outputDeviceChanges() const override { return deviceChanges; }
    QVector<OutputDevice> outputDevices() const override { return devices; }
    void setOutputDevice(const QString &pName) override { chosenDevice = pName; }
    void fetchPlaylist(quint64 pToken, const QString &pUrl) override
    {
        calls << "fetch " + pUrl;
        fetches << Pending{pToken, pUrl};
    }

    // What a stream plays: its level (packed as the library packs it), its FFT
    // and its waveform's samples and channels; a stream without them plays
    // nothing that can be read.
    quint32 level(StreamHandle pStream) const override
    {
        return levelOf.value(pStream, 0xFFFFFFFFu);
    }
    bool fft(StreamHandle pStream, float *pBins) const override
    {
        calls << QString("fft %1").arg(pStream);
        const QVector<float> bins = fftOf.value(pStream);
        std::fill(pBins, pBins + fftBins, 0.0f);
        std::copy_n(bins.begin(), std::min(int(bins.size()), int(fftBins)), pBins);
        return !bins.isEmpty();
    }
    int waveform(StreamHandle pStream, int pFrames, std::vector<float> *pSamples) const override
    {
        calls << QString("wave %1").arg(pStream);
        const int channels = channelsOf.value(pStream);
        pSamples->assign(size_t(channels) * 2 * size_t(pFrames), 0.0f);
        const QVector<float> samples = waveOf.value(pStream);
        std::copy_n(samples.begin(), std::min(samples.size(), int(pSamples->size())),
                    pSamples->begin());
        return channels;
    }

    // Ends the oldest open of pUrl with a new stream and returns it; the stream
    // carries an icy-name header and a title that are both its URL.
    StreamHandle succeed(const QString &pUrl)
    {
        const Pending open = take(opens, pUrl);
        const StreamHandle stream = nextStream++;
        positionsOf[stream] = StreamPositions{0, 80000, 0, true};
        tagsOf[stream][StreamTag::Http] = "icy-name:" + pUrl.toUtf8() + '\0' + '\0';
        tagsOf[stream][StreamTag::Meta] = "StreamTitle='" + pUrl.toUtf8() + "';";
        emit opened(open.token, stream);
        return stream;
    }
    void fail(const QString &pUrl, int pHttpStatus)
    {
        const Pending open = take(opens, pUrl);
        emit openFailed(open.token, pHttpStatus,
                        pHttpStatus ? QString("HTTP %1").arg(pHttpStatus) : "refused");
    }
    void fetched(const QString &pUrl, const QStringList &pUrls)
    {
        const Pending fetch = take(fetches, pUrl);
        emit playlistFetched(fetch.token, pUrls);
    }
    // The stream's buffer at pPerMille of its 80000 bytes; the news arrives
    // as data does.
    void fill(StreamHandle pStream, int pPerMille)
    {
        positionsOf[pStream].downloaded = quint64(pPerMille) * 80;
        emit dataArrived();
    }

    QHash<StreamHandle, StreamPositions> positionsOf;
    QHash<StreamHandle, QMap<StreamTag, QByteArray>> tagsOf;
    QHash<StreamHandle, quint32> levelOf;
    QHash<StreamHandle, QVector<float>> fftOf;
    QHash<StreamHandle, QVector<float>> waveOf;
    QHash<StreamHandle, int> channelsOf;

private:
    struct Pending
    {
        quint64 token = 0;
        QString url;
    };
    static Pending take(QList<Pending> &pList, const QString &pUrl)
    {
        for (int i = 0; i < pList.size(); ++i)
            if (pList[i].url == pUrl)
                return pList.takeAt(i);
        qFatal("nothing under way for %s", qPrintable(pUrl));
        return {};
    }

    QList<Pending> opens;
    QList<Pending> fetches;
    StreamHandle nextStream = 1;
};

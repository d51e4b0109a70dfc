// A playback engine for tests: it records what it is asked to do, and the
// test decides when and how each open and fetch ends.
#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include "engine/playbackengine.h"

class FakeEngine final : public PlaybackEngine
{
public:
    // "open a1", "free 1", "watch 1", "play 1", "fetch a.pls", "volume 0.3".
    QStringList calls;
    bool output = true;
    float deviceVolume = 0.5f;

    void open(quint64 pToken, const QString &pUrl) override
    {
        calls << "open " + pUrl;
        opens << Pending{pToken, pUrl};
    }
    void free(HSTREAM pStream) override
    {
        if (pStream)
            calls << QString("free %1").arg(pStream);
    }
    StreamPositions positions(HSTREAM pStream) const override { return positionsOf.value(pStream); }
    QByteArray tags(HSTREAM pStream, DWORD pType) const override
    {
        return tagsOf.value(pStream).value(pType);
    }
    void watch(HSTREAM pStream) override { calls << QString("watch %1").arg(pStream); }
    bool play(HSTREAM pStream, int *pError) override
    {
        calls << QString("play %1").arg(pStream);
        *pError = 0;
        return true;
    }
    bool outputConnected() const override { return output; }
    float volume() const override { return deviceVolume; }
    void setVolume(float pVolume) override
    {
        calls << QString("volume %1").arg(double(pVolume));
        deviceVolume = pVolume;
    }
    void fetchPlaylist(quint64 pToken, const QString &pUrl) override
    {
        calls << "fetch " + pUrl;
        fetches << Pending{pToken, pUrl};
    }

    // Ends the oldest open of pUrl with a new stream and returns it; the stream
    // carries an icy-name header and a title that are both its URL.
    HSTREAM succeed(const QString &pUrl)
    {
        const Pending open = take(opens, pUrl);
        const HSTREAM stream = nextStream++;
        positionsOf[stream] = StreamPositions{0, 80000, 0, true};
        tagsOf[stream][BASS_TAG_HTTP] = "icy-name:" + pUrl.toUtf8() + '\0' + '\0';
        tagsOf[stream][BASS_TAG_META] = "StreamTitle='" + pUrl.toUtf8() + "';";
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
    void fill(HSTREAM pStream, int pPerMille)
    {
        positionsOf[pStream].downloaded = quint64(pPerMille) * 80;
        emit dataArrived();
    }

    QHash<HSTREAM, StreamPositions> positionsOf;
    QHash<HSTREAM, QHash<DWORD, QByteArray>> tagsOf;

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
    HSTREAM nextStream = 1;
};

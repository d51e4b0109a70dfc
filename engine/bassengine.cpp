#include "engine/bassengine.h"

#include <memory>

#include <QDebug>
#include <QUrl>

#include "engine/basserrors.h"
#include "engine/libraryengine.h"
#include "stations/playlistfetch.h"
#include "stations/radiocl.h"

namespace {

// A list tag is NUL-terminated strings ended by an empty one: the copy keeps
// the final empty string.
DWORD tagType(StreamTag pTag)
{
    switch (pTag) {
    case StreamTag::Meta:
        return BASS_TAG_META;
    case StreamTag::Ogg:
        return BASS_TAG_OGG;
    case StreamTag::Http:
        return BASS_TAG_HTTP;
    case StreamTag::Icy:
        break;
    }
    return BASS_TAG_ICY;
}

QByteArray copyTag(const char *pTag, DWORD pType)
{
    if (!pTag)
        return QByteArray();
    if (pType == BASS_TAG_META)
        return QByteArray(pTag);
    const char *end = pTag;
    while (*end)
        end += qstrlen(end) + 1;
    return QByteArray(pTag, int(end - pTag) + 1);
}

StreamTags trackTags(DWORD pChannel)
{
    return StreamTags{copyTag(BASS_ChannelGetTags(pChannel, BASS_TAG_META), BASS_TAG_META),
                      copyTag(BASS_ChannelGetTags(pChannel, BASS_TAG_OGG), BASS_TAG_OGG)};
}

quint64 filePosition(HSTREAM pStream, DWORD pMode)
{
    const QWORD position = BASS_StreamGetFilePosition(pStream, pMode);
    return position == QWORD(-1) ? 0 : position;
}

} // namespace

BassEngine::BassEngine(QObject *pParent)
    : PlaybackEngine(pParent), worker_(&BassEngine::DownloadProc, this, [this](OpenResult pResult) {
          const Event::Kind kind = pResult.stream ? Event::Kind::Opened : Event::Kind::OpenFailed;
          post(Event{kind, std::move(pResult), 0, {}});
      })
{}

BassEngine::~BassEngine()
{
    worker_.waitForDone();
}

bool BassEngine::start(const EngineNetwork &pNetwork, int *pError)
{
    return session_.start(pNetwork, pError);
}

void BassEngine::configureNetwork(int pConnectTimeoutMs)
{
    session_.configureNetwork(pConnectTimeoutMs);
}

void BassEngine::shutdown()
{
    // An open still under way must end before the library goes.
    worker_.waitForDone();
    session_.free();
}

void BassEngine::open(quint64 pToken, const QString &pUrl)
{
    worker_.open(pToken, pUrl.toLocal8Bit());
}

void BassEngine::post(Event pEvent)
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> lock(eventsMutex_);
        if (pEvent.kind == Event::Kind::Data) {
            if (dataPending_)
                return;
            dataPending_ = true;
        }
        wake = events_.empty();
        events_.push_back(std::move(pEvent));
    }
    // Woken by name: Qt then makes the event itself, and nothing that our code
    // allocated here crosses to the main thread outside eventsMutex_.
    if (wake)
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

void BassEngine::deliver()
{
    std::vector<Event> batch;
    {
        const std::lock_guard<std::mutex> lock(eventsMutex_);
        batch.swap(events_);
        dataPending_ = false;
    }
    for (const Event &event : batch) {
        switch (event.kind) {
        case Event::Kind::Opened:
            emit opened(event.open.token, event.open.stream);
            break;
        case Event::Kind::OpenFailed: {
            QString reason = QString::fromStdString(event.open.reason);
            if (reason.isEmpty())
                reason = BassErrorMap.value(event.open.errorCode);
            if (reason.isEmpty())
                reason = QStringLiteral("error code %1").arg(event.open.errorCode);
            emit openFailed(event.open.token, event.open.httpStatus, reason);
            break;
        }
        case Event::Kind::Data:
            emit dataArrived();
            break;
        case Event::Kind::Tags:
            emit tagsChanged(event.stream, event.tags);
            break;
        case Event::Kind::Ended:
            emit ended(event.stream, event.complete);
            break;
        }
    }
}

void BassEngine::free(StreamHandle pStream)
{
    if (pStream)
        BASS_StreamFree(pStream);
}

StreamPositions BassEngine::positions(StreamHandle pStream) const
{
    StreamPositions positions;
    if (!pStream)
        return positions;
    positions.downloaded = filePosition(pStream, BASS_FILEPOS_DOWNLOAD);
    positions.capacity = filePosition(pStream, BASS_FILEPOS_END);
    positions.buffered = filePosition(pStream, BASS_FILEPOS_BUFFER);
    positions.connected = filePosition(pStream, BASS_FILEPOS_CONNECTED) != 0;
    float kbits = 0.0f;
    if (BASS_ChannelGetAttribute(pStream, BASS_ATTRIB_BITRATE, &kbits) && kbits > 0.0f)
        positions.bitRate = quint64(kbits * 1000.0f);
    return positions;
}

QByteArray BassEngine::tags(StreamHandle pStream, StreamTag pTag) const
{
    const DWORD type = tagType(pTag);
    return copyTag(BASS_ChannelGetTags(pStream, type), type);
}

void BassEngine::watch(StreamHandle pStream)
{
    BASS_ChannelSetSync(pStream, BASS_SYNC_META, 0, &BassEngine::MetaSync, this);
    BASS_ChannelSetSync(pStream, BASS_SYNC_OGG_CHANGE, 0, &BassEngine::MetaSync, this);
    BASS_ChannelSetSync(pStream, BASS_SYNC_END, 0, &BassEngine::EndSync, this);
}

bool BassEngine::play(StreamHandle pStream, int *pError)
{
    const bool played = BASS_ChannelPlay(pStream, FALSE);
    if (!played)
        *pError = BASS_ErrorGetCode();
    // The audible volume is the device's.
    BASS_ChannelSetAttribute(pStream, BASS_ATTRIB_VOL, 1.0f);
    return played;
}

void BassEngine::setStreamGain(StreamHandle pStream, float pGain)
{
    if (pStream)
        BASS_ChannelSetAttribute(pStream, BASS_ATTRIB_VOL, pGain);
}

bool BassEngine::outputConnected() const
{
    return BASS_OutputConnected();
}

float BassEngine::volume() const
{
    return BASS_GetVolume();
}

void BassEngine::setVolume(float pVolume)
{
    BASS_SetVolume(pVolume);
}

void BassEngine::fetchPlaylist(quint64 pToken, const QString &pUrl)
{
    auto *fetch = new PlaylistFetch(this);
    connect(fetch, &PlaylistFetch::finished, this,
            [this, fetch, pToken](RadioCL *pRadio, const QString &pFailure) {
                fetch->deleteLater();
                const std::unique_ptr<RadioCL> radio(pRadio);
                QStringList urls;
                if (radio && radio->URLs)
                    urls = *radio->URLs;
                else
                    qDebug() << "Playlist not read:" << pFailure;
                emit playlistFetched(pToken, urls);
            });
    fetch->start(QUrl(pUrl, QUrl::TolerantMode));
}

void BassEngine::DownloadProc(const void *, DWORD, void *pUser)
{
    static_cast<BassEngine *>(pUser)->post(Event{Event::Kind::Data, {}, 0, {}});
}

// The tags are copied here, on the library's sync thread: the stream is not
// freed while its sync runs.
void BassEngine::MetaSync(HSYNC, DWORD pChannel, DWORD, void *pUser)
{
    static_cast<BassEngine *>(pUser)->post(
        Event{Event::Kind::Tags, {}, pChannel, trackTags(pChannel)});
}

void BassEngine::EndSync(HSYNC, DWORD pChannel, DWORD pData, void *pUser)
{
    qDebug() << "EndSync" << pData;
    Event event{Event::Kind::Ended, {}, pChannel, {}};
    event.complete = pData == 1;
    static_cast<BassEngine *>(pUser)->post(event);
}

std::unique_ptr<PlaybackEngine> createLibraryEngine()
{
    return std::make_unique<BassEngine>();
}

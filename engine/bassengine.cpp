/*
 * Implements the playback engine on top of the audio library. Calls from the program go straight
 * to the library, while stream opens run on a worker and answer later by token. The open results,
 * download blocks, tag changes and stream ends all pass through post() into one queue guarded by
 * eventsMutex_, and deliver() turns them into signals on the engine's own thread. shutdown() waits
 * for the worker before it frees the library.
 */
#include "engine/bassengine.h"

#include <atomic>
#include <cmath>
#include <memory>

#include <QDebug>
#include <QFile>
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
    // There is no default case, so a compiler can warn when a new tag kind is not handled; Icy
    // leaves the switch for the return below it.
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
    // Meta is a single string. The walk below would step over its terminator and read whatever
    // follows.
    if (pType == BASS_TAG_META)
        return QByteArray(pTag);
    const char *end = pTag;
    // Each step skips one string and its terminator. For "a", "bc" and the closing empty string,
    // end stops at offset 5 and 6 bytes are copied.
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
    // The library reports failure as all bits set. Turned into 0, it cannot pass for a huge
    // position, and the connected test in positions() reads it as not connected.
    return position == QWORD(-1) ? 0 : position;
}

} // namespace

BassEngine::BassEngine(QObject *pParent)
    : PlaybackEngine(pParent), worker_(&BassEngine::DownloadProc, this, [this](OpenResult pResult) {
          // Read before pResult is moved into the event. A zero stream handle is what marks an
          // open as failed.
          const Event::Kind kind = pResult.stream ? Event::Kind::Opened : Event::Kind::OpenFailed;
          post(Event{kind, std::move(pResult), 0, {}});
      })
{}

BassEngine::~BassEngine()
{
    // The worker's callback posts to this object, so it must have finished before the members go.
    // The library itself is freed in shutdown(), not here.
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

// Queues an event from whichever thread it happens on. Data events carry nothing but the fact that
// something arrived, so one waiting in the queue stands for all that follow: Data, Tags, Data
// before the next delivery leave two events and one wake-up.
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
        // Only the event that finds the queue empty schedules a delivery. None is left behind,
        // because deliver() takes the whole queue under the same lock: an event posted after that
        // finds it empty again and schedules the next delivery.
        wake = events_.empty();
        events_.push_back(std::move(pEvent));
    }
    // Woken by name: Qt then makes the event itself, and nothing that our code
    // allocated here crosses to the main thread outside eventsMutex_.
    if (wake)
        QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

// Empties the queue in one swap and emits in the order of posting. The signals go out after the
// lock is released, so a slot may call back into the engine, and library threads can go on posting
// meanwhile.
void BassEngine::deliver()
{
    std::vector<Event> batch;
    {
        const std::lock_guard<std::mutex> lock(eventsMutex_);
        batch.swap(events_);
        // Cleared together with the swap: data that arrives from here on needs an event of its
        // own.
        dataPending_ = false;
    }
    for (const Event &event : batch) {
        switch (event.kind) {
        case Event::Kind::Opened:
            emit opened(event.open.token, event.open.stream);
            break;
        case Event::Kind::OpenFailed: {
            // The worker's own text comes first, then the error table's, and last the bare number,
            // so a code 7 missing from the table reads "error code 7".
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
    // The library gives kilobits per second: 128 becomes 128000. A rate that is unknown or zero
    // leaves the default in place.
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
    // Title changes come as Meta in some streams and as a new Ogg section in others. Both go to
    // MetaSync, which copies both kinds of tag, so the receiver need not know which one fired.
    BASS_ChannelSetSync(pStream, BASS_SYNC_META, 0, &BassEngine::MetaSync, this);
    BASS_ChannelSetSync(pStream, BASS_SYNC_OGG_CHANGE, 0, &BassEngine::MetaSync, this);
    BASS_ChannelSetSync(pStream, BASS_SYNC_END, 0, &BassEngine::EndSync, this);
}

// Starts a stream at the given gain. The gain is set before the channel plays, so a stream meant
// to rise from silence is not heard at full volume first. pError is written only on failure.
bool BassEngine::play(StreamHandle pStream, int *pError, float pGain)
{
    // The audible volume is the device's; the channel's is for fades.
    BASS_ChannelSetAttribute(pStream, BASS_ATTRIB_VOL, pGain);
    const bool played = BASS_ChannelPlay(pStream, FALSE);
    if (!played)
        *pError = BASS_ErrorGetCode();
    return played;
}

namespace {

constexpr int kChimeRate = 44100;
constexpr double kChimePeriodSeconds = 3.0;

// A soft two-note bell, struck again every three seconds: float stereo
// frames, counted from its first.
DWORD chimeFrames(HSTREAM, void *pBuffer, DWORD pLength, void *pUser)
{
    auto *frame = static_cast<std::atomic<quint64> *>(pUser);
    auto *out = static_cast<float *>(pBuffer);
    // A frame is two floats, 8 bytes, so a request for 4096 bytes is 512 frames.
    const DWORD frames = pLength / (2 * sizeof(float));
    const double tau = 0.7;
    for (DWORD i = 0; i < frames; ++i) {
        const double t = double(frame->fetch_add(1, std::memory_order_relaxed)) / kChimeRate;
        // Position within the current strike: frame 154350 is at 3.5 s, which is 0.5 s into the
        // second period, where only the first note sounds.
        const double inPeriod = std::fmod(t, kChimePeriodSeconds);
        double sample = 0.0;
        // The notes start 0.0 s and 0.6 s into the period. Each is a sine with a weaker octave
        // above it that fades to about 37 % every 0.7 s. A note peaks below 0.2 * 1.3 = 0.26, so
        // the two together stay under 0.52 and cannot clip.
        for (const auto &[start, hz] : {std::pair{0.0, 880.0}, std::pair{0.6, 660.0}}) {
            const double since = inPeriod - start;
            if (since >= 0.0)
                sample +=
                    0.2 * std::exp(-since / tau) *
                    (std::sin(2 * M_PI * hz * since) + 0.3 * std::sin(2 * M_PI * 2 * hz * since));
        }
        out[2 * i] = out[2 * i + 1] = float(sample);
    }
    // No end is ever signalled, so the chime goes on until its stream is freed.
    return frames * 2 * sizeof(float);
}

} // namespace

// Creates and starts the bell stream, and returns 0 when either step fails. The caller owns the
// handle and ends the chime with free().
StreamHandle BassEngine::startChime()
{
    // Read on the chime's own thread: it lives as long as the program.
    static std::atomic<quint64> frame{0};
    // Starts the bell at its first note. The counter is shared by all chimes, so one must be freed
    // before the next is started.
    frame = 0;
    const HSTREAM chime = BASS_StreamCreate(kChimeRate, 2, BASS_SAMPLE_FLOAT, &chimeFrames, &frame);
    if (!chime || !BASS_ChannelPlay(chime, FALSE)) {
        // The error code is read before the stream is freed, since another library call may
        // replace it.
        qDebug() << "No chime, error" << BASS_ErrorGetCode();
        if (chime)
            BASS_StreamFree(chime);
        return 0;
    }
    return chime;
}

void BassEngine::setStreamGain(StreamHandle pStream, float pGain)
{
    if (pStream)
        BASS_ChannelSetAttribute(pStream, BASS_ATTRIB_VOL, pGain);
}

void BassEngine::configureTimeShift(int pSeconds, const QString &pDir)
{
    BASS_SetConfigPtr(BASS_CONFIG_TIMESHIFT_PATH, QFile::encodeName(pDir).constData());
    // A negative length is raised to 0 first; cast directly, -1 would become 4294967295 seconds.
    BASS_SetConfig(BASS_CONFIG_TIMESHIFT, DWORD(qMax(0, pSeconds)));
}

bool BassEngine::pause(StreamHandle pStream)
{
    return pStream && BASS_ChannelPause(pStream);
}

bool BassEngine::resume(StreamHandle pStream, int *pError)
{
    // FALSE asks for no restart, so a paused stream goes on from where it stopped.
    const bool played = BASS_ChannelPlay(pStream, FALSE);
    if (!played)
        *pError = BASS_ErrorGetCode();
    return played;
}

TimeShiftState BassEngine::timeShift(StreamHandle pStream) const
{
    TimeShiftState state;
    if (!pStream)
        return state;
    // Compared with 1 rather than tested for non-zero, because a failed reading has all bits set
    // and would count as true.
    state.kept = BASS_StreamGetFilePosition(pStream, BASS_FILEPOS_SHIFTING) == 1;
    state.start = BASS_StreamGetFilePosition(pStream, BASS_FILEPOS_SHIFT_START);
    state.read = BASS_StreamGetFilePosition(pStream, BASS_FILEPOS_SHIFT_READ);
    state.skipped = BASS_StreamGetFilePosition(pStream, BASS_FILEPOS_SHIFT_SKIPPED);
    state.heard = BASS_StreamGetFilePosition(pStream, BASS_FILEPOS_SHIFT_HEARD);
    state.replay = BASS_StreamGetFilePosition(pStream, BASS_FILEPOS_SHIFT_REPLAY) == 1;
    state.gapMs = BASS_StreamGetFilePosition(pStream, BASS_FILEPOS_SHIFT_GAP);
    if (const char *failure = BASS_StreamGetShiftError(pStream))
        state.failure = QString::fromLocal8Bit(failure);
    return state;
}

bool BassEngine::jump(StreamHandle pStream, quint64 pPosition)
{
    return pStream && BASS_ChannelSetPosition(pStream, pPosition, BASS_POS_SHIFT);
}

void BassEngine::setLoudness(StreamHandle pStream, float pTargetLufs, float pLearnedLufs)
{
    if (!pStream)
        return;
    BASS_ChannelSetAttribute(pStream, BASS_ATTRIB_LOUDNESS_LEARNED, pLearnedLufs);
    BASS_ChannelSetAttribute(pStream, BASS_ATTRIB_LOUDNESS_TARGET, pTargetLufs);
}

StreamLoudness BassEngine::loudness(StreamHandle pStream) const
{
    StreamLoudness loudness;
    if (!pStream)
        return loudness;
    BASS_ChannelGetAttribute(pStream, BASS_ATTRIB_LOUDNESS, &loudness.measuredLufs);
    BASS_ChannelGetAttribute(pStream, BASS_ATTRIB_LOUDNESS_TIME, &loudness.seconds);
    BASS_ChannelGetAttribute(pStream, BASS_ATTRIB_LOUDNESS_GAIN, &loudness.gainDb);
    return loudness;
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

bool BassEngine::outputMuted() const
{
    return BASS_GetOutputMute();
}

void BassEngine::setOutputMuted(bool pMuted)
{
    BASS_SetOutputMute(pMuted ? TRUE : FALSE);
}

quint32 BassEngine::outputDeviceChanges() const
{
    return BASS_GetDeviceChanges();
}

QVector<OutputDevice> BassEngine::outputDevices() const
{
    QVector<OutputDevice> devices;
    BASS_DEVICEINFO info;
    // The device count is not asked for: the walk ends at the first index the library refuses.
    for (DWORD i = 0; BASS_GetDeviceInfo(i, &info); ++i) {
        OutputDevice device;
        // The names cross over here: the library's driver string becomes our name, and its
        // readable name becomes our description.
        device.name = QString::fromUtf8(info.driver);
        device.description = QString::fromUtf8(info.name);
        device.isDefault = (info.flags & BASS_DEVICE_DEFAULT) != 0;
        device.current = (info.flags & BASS_DEVICE_INIT) != 0;
        devices << device;
    }
    return devices;
}

void BassEngine::setOutputDevice(const QString &pName)
{
    BASS_SetOutputDevice(pName.toUtf8().constData());
}

// Reads a playlist in the background and answers with playlistFetched() and the same token. A
// failure is answered too, with an empty list, so a caller waiting on the token is not left
// hanging.
void BassEngine::fetchPlaylist(quint64 pToken, const QString &pUrl)
{
    auto *fetch = new PlaylistFetch(this);
    connect(fetch, &PlaylistFetch::finished, this,
            [this, fetch, pToken](RadioCL *pRadio, const QString &pFailure) {
                // Deleted later, not at once, because this runs inside the fetch object's own
                // signal.
                fetch->deleteLater();
                // The handler owns the station it is given, so the addresses are copied out before
                // it goes at the end of the scope.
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
    // The block's contents are ignored; only its arrival is reported. Blocks may come quickly, and
    // post() folds them into one waiting event.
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
    // Only the value 1 marks the stream as played to its proper end; any other is passed on as
    // incomplete.
    event.complete = pData == 1;
    static_cast<BassEngine *>(pUser)->post(event);
}

std::unique_ptr<PlaybackEngine> createLibraryEngine()
{
    return std::make_unique<BassEngine>();
}

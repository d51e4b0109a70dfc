#include "audio/stream.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

extern "C" {
#include <libavutil/time.h>
}

#include "audio/config.h"
#include "audio/debuglog.h"
#include "audio/icymetadata.h"
#include "audio/pulseoutput.h"
#include "audio/streamopener.h"
#include "audio/streamsource.h"
#include "audio/syncdispatcher.h"

namespace audio {

namespace {

constexpr int bufferSeconds = 5; // download buffer size in seconds of the bit rate
constexpr size_t minBuffer = 32 * 1024;
constexpr size_t maxBuffer = 2 * 1024 * 1024;
constexpr int64_t fallbackBitRate = 320000; // until the real bit rate is known
constexpr int64_t defaultBitRate = 128000;  // when the stream never says
constexpr double playbackRingSeconds = 0.4;
// A time shift shorter than this is not worth a file.
constexpr uint64_t minTimeShiftSeconds = 60;
// After an underrun, playback goes on once this much is buffered again.
constexpr int refillSeconds = 2;

std::atomic<HSYNC> nextSyncHandle{1};
// The stream whose download callback runs on this thread, if any.
thread_local const Stream *inDownloadOf = nullptr;

size_t bufferFor(int64_t bitsPerSecond)
{
    // 128 kbit/s gives 128000 / 8 * 5 = 80000 bytes; 32 kbit/s would give 20000 and is raised to
    // 32768. A negative rate is taken as 0 before the cast, which would turn it into a huge size.
    const int64_t bytes = bitsPerSecond / 8 * bufferSeconds;
    return std::clamp(static_cast<size_t>(std::max<int64_t>(bytes, 0)), minBuffer, maxBuffer);
}

} // namespace

Stream::Stream(DWORD handle, DWORD flags, const StreamServices &services)
    : handle_(handle), flags_(flags), services_(services)
{
    originalTap_->setBytesAhead([this](size_t max) { return timeline_.bytesAhead(max); });
}

Stream::~Stream()
{
    close();
    join();
    // A recording may outlast the stream.
    originalTap_->setBytesAhead(nullptr);
}

std::unique_ptr<Stream> Stream::create(DWORD handle, const std::string &url, DWORD flags,
                                       DOWNLOADPROC *proc, void *user,
                                       const StreamServices &services, int *error)
{
    std::unique_ptr<Stream> stream(new Stream(handle, flags, services));
    stream->url_ = url;
    stream->downloadProc_ = proc;
    stream->downloadUser_ = user;
    if (stream->connect(url, error) != 0)
        return nullptr;

    const NetConfig config = netConfig();
    const int64_t announced = stream->connection_->declaredBitRate();
    stream->buffer_ =
        std::make_shared<DownloadBuffer>(bufferFor(announced > 0 ? announced : fallbackBitRate));
    const int rate = services.output->rate();
    stream->source_ = std::make_shared<PlaybackSource>(
        static_cast<size_t>(rate * playbackRingSeconds) * PulseOutput::channels);
    stream->source_->input = stream->buffer_;
    stream->decoder_ =
        std::make_unique<Decoder>(*stream->buffer_, *stream->source_, rate, stream->abort_);
    stream->decoder_->setTimeline(&stream->timeline_);

    const auto &lines = stream->connection_->headerLines();
    stream->tags_.setList(stream->connection_->isIcy() ? BASS_TAG_ICY : BASS_TAG_HTTP, lines);
    stream->startNetwork();

    const int64_t deadline = av_gettime_relative() + int64_t(config.timeoutMs) * 1000;
    const std::string contentType =
        stream->connection_->header("Content-Type").value_or(std::string());
    if (const int err = stream->decoder_->open(contentType, deadline)) {
        *error = err;
        return nullptr; // the destructor stops the network thread
    }
    if (stream->decoder_->isOgg())
        stream->tags_.setList(BASS_TAG_OGG, stream->decoder_->comments());
    stream->decoder_->setPcmTap(stream->pcmTap_.get());
    stream->originalTap_->setFormat(OriginalTap::formatForDemuxer(stream->decoder_->formatName()));

    // The buffer holds a few seconds of this stream, whatever its bit rate.
    int64_t bitRate = stream->decoder_->bitRate();
    if (bitRate <= 0)
        bitRate = announced > 0 ? announced : 0;
    stream->bitRate_ = bitRate;
    if (bitRate <= 0)
        bitRate = defaultBitRate;
    stream->buffer_->resize(bufferFor(bitRate));
    stream->source_->refillBytes =
        std::min<size_t>(bitRate / 8 * refillSeconds, stream->buffer_->capacity() * 3 / 4);
    stream->source_->ringSampleBytes =
        static_cast<float>(double(bitRate) / 8 / (rate * PulseOutput::channels));
    debugLog("stream %u: bit rate %lld, buffer %zu bytes", handle, static_cast<long long>(bitRate),
             stream->buffer_->capacity());

    if (config.timeShiftSeconds > 0 && !config.timeShiftDir.empty())
        stream->startTimeShift(config, bitRate);
    if (config.prebufPercent > 0)
        stream->buffer_->waitFor(stream->buffer_->capacity() * config.prebufPercent / 100);

    Stream *raw = stream.get();
    stream->decoderThread_ = std::thread([raw] { raw->decoderLoop(); });
    return stream;
}

// The store's file has no name (or loses it at once): it goes with the stream,
// even when the program is killed.
void Stream::startTimeShift(const NetConfig &config, int64_t bitRate)
{
    // The codec's rate: a container's own bytes (HLS segments) make it keep
    // a little less.
    const uint64_t byteRate = uint64_t(bitRate) / 8;
    uint64_t bytes = byteRate * config.timeShiftSeconds;
    struct statvfs disk;
    if (::statvfs(config.timeShiftDir.c_str(), &disk) == 0)
        bytes = std::min<uint64_t>(bytes, uint64_t(disk.f_bavail) * disk.f_frsize / 4);
    if (bytes < byteRate * minTimeShiftSeconds) {
        debugLog("stream %u: no room for a time shift in %s", handle_, config.timeShiftDir.c_str());
        return;
    }
    int fd = ::open(config.timeShiftDir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::string name = config.timeShiftDir + "/wavoria-timeshift-XXXXXX";
        fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.c_str());
    }
    if (fd < 0) {
        debugLog("stream %u: no time shift: %s", handle_, std::strerror(errno));
        return;
    }
    if (buffer_->keepHistory(fd, bytes))
        debugLog("stream %u: time shift of %llu bytes", handle_,
                 static_cast<unsigned long long>(bytes));
}

int Stream::connect(const std::string &url, int *error)
{
    OpenedStream opened;
    *error = openStream(url, netConfig(), abort_, &opened);
    if (*error != 0)
        return -1;
    connection_ = std::move(opened.connection);
    head_ = std::move(opened.head);
    splitter_ = std::make_unique<IcyMetadataSplitter>(IcyMetadataSplitter::parseInterval(
        connection_->header("icy-metaint").value_or(std::string())));
    return 0;
}

void Stream::startNetwork()
{
    // Set before the thread starts, or a connection that ends at once could have its false
    // overwritten by this true.
    connected_ = true;
    networkThread_ = std::thread([this] { networkLoop(); });
}

// On the network thread. close() waits for a call in progress and stops later ones.
void Stream::download(const void *data, DWORD length)
{
    if (!downloadProc_)
        return;
    std::lock_guard<std::mutex> lock(downloadMutex_);
    if (downloadClosed_ || abort_)
        return;
    inDownloadOf = this;
    downloadProc_(data, length, downloadUser_);
    inDownloadOf = nullptr;
}

void Stream::networkLoop()
{
    if (flags_ & BASS_STREAM_STATUS)
        download(tags_.get(connection_->isIcy() ? BASS_TAG_ICY : BASS_TAG_HTTP), 0);
    bool ok = feed(head_.data(), head_.size());
    head_.clear();
    head_.shrink_to_fit();
    std::vector<uint8_t> chunk(16 * 1024);
    for (;;) {
        while (ok && !abort_) {
            const int n = connection_->read(chunk.data(), static_cast<int>(chunk.size()));
            if (n <= 0)
                break;
            ok = feed(chunk.data(), static_cast<size_t>(n));
        }
        if (!ok || abort_ || connection_->complete() || !reconnectBehindLive())
            break;
        ok = feed(head_.data(), head_.size());
        head_.clear();
    }
    complete_ = !abort_ && connection_->complete();
    debugLog("stream %u: %s", handle_, complete_ ? "came to its end" : "connection ended");
    connected_ = false;
    buffer_->finish();
    if (!abort_)
        download(nullptr, 0);
}

// Network thread: a listener behind live (paused, or playing what the time
// shift kept) keeps the place when the connection breaks. The stream connects
// again while that lasts, and what comes next is kept after what came before;
// the time without a connection is missing between them.
bool Stream::reconnectBehindLive()
{
    if (!buffer_->keepsHistory())
        return false;
    // Playing live holds about the buffer's size; behind holds more.
    const uint64_t behindBytes =
        buffer_->capacity() + uint64_t(std::max<int64_t>(bitRate_, 8000)) / 8 * 10;
    const auto behind = [&] {
        return paused_ || buffer_->buffered() > behindBytes;
    };
    if (!behind())
        return false;
    debugLog("stream %u: connection ended behind live: connecting again", handle_);
    connected_ = false;
    const auto lost = std::chrono::steady_clock::now();
    const auto gapSoFar = [&] {
        return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - lost)
                            .count());
    };
    auto pause = std::chrono::milliseconds(500);
    while (!abort_ && behind()) {
        OpenedStream opened;
        if (openStream(url_, netConfig(), abort_, &opened) == 0) {
            {
                std::lock_guard<std::mutex> lock(connectionMutex_);
                connection_ = std::move(opened.connection);
                if (abort_) // closed meanwhile: this one ends too
                    connection_->abort();
            }
            head_ = std::move(opened.head);
            splitter_ = std::make_unique<IcyMetadataSplitter>(IcyMetadataSplitter::parseInterval(
                connection_->header("icy-metaint").value_or(std::string())));
            gapMs_ += gapSoFar();
            connected_ = true;
            debugLog("stream %u: connected again after %llu ms", handle_,
                     static_cast<unsigned long long>(gapMs_.load()));
            return true;
        }
        for (auto waited = std::chrono::milliseconds(0); waited < pause && !abort_;
             waited += std::chrono::milliseconds(100))
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pause = std::min(pause * 2, std::chrono::milliseconds(5000));
    }
    gapMs_ += gapSoFar();
    return false;
}

bool Stream::feed(const uint8_t *data, size_t size)
{
    auto &audio = audioScratch_;
    auto &texts = textScratch_;
    if (size == 0)
        return true;
    download(data, static_cast<DWORD>(size));
    audio.clear();
    texts.clear();
    splitter_->feed(data, size, &audio, &texts);
    // Metadata in the middle of a chunk belongs to the audio after it.
    // With a time shift the reader hands the bytes over as it reads them.
    if (buffer_->keepsHistory())
        timeline_.addReceived(audio.size());
    else
        timeline_.addBytes(audio.data(), audio.size());
    for (const auto &text : texts)
        handleMetadata(text);
    std::string text;
    while (connection_->takeMetadata(&text))
        handleMetadata(text);
    if (audio.empty())
        return true;
    const bool written = buffer_->write(audio.data(), audio.size());
    // What the reader will never come to (dropped by a long pause, or by a
    // store that failed) is never heard: its bytes and titles go.
    if (buffer_->skipped() != skippedSeen_) {
        skippedSeen_ = buffer_->skipped();
        timeline_.dropBytesBefore(buffer_->readPosition());
    }
    if (buffer_->keepsHistory()) {
        const uint64_t keptFrom = buffer_->historyStart();
        timeline_.dropBytesBefore(keptFrom);
        trimTitleLog(keptFrom);
    }
    return written;
}

void Stream::handleMetadata(const std::string &text)
{
    if (hadMetadata_ && text == lastMetadata_)
        return;
    // The first text names the stream from its start: it is there at once.
    const bool first = !hadMetadata_;
    hadMetadata_ = true;
    lastMetadata_ = text;
    if (first)
        tags_.setText(BASS_TAG_META, text);
    fireSync(BASS_SYNC_META, 0, true);
    // Any later text is the stream's once its audio is heard. Kept by its
    // place too, for a jump back in the time shift.
    std::lock_guard<std::mutex> lock(titleLogMutex_);
    const uint64_t at = timeline_.addEventAtByte(titleEvent(text, first));
    titleLog_.push_back(TitleEntry{at, text});
    // Without a time shift only the title in force is of use (the store may
    // begin later, with it).
    if (!buffer_->keepsHistory()) {
        while (titleLog_.size() > 1)
            titleLog_.pop_front();
    }
}

HeardTimeline::Event Stream::titleEvent(const std::string &text, bool first)
{
    return [this, text, first] {
        const bool changed = tags_.setText(BASS_TAG_META, text);
        if (changed && !first) {
            originalTap_->trackChanged();
            pcmTap_->trackChanged();
        }
        if (changed || first)
            fireSync(BASS_SYNC_META, 0);
    };
}

// Network thread: titles of what the time shift no longer keeps go, but the
// one in force at its oldest byte.
void Stream::trimTitleLog(uint64_t keptFrom)
{
    std::lock_guard<std::mutex> lock(titleLogMutex_);
    while (titleLog_.size() > 1 && titleLog_[1].byte <= keptFrom)
        titleLog_.pop_front();
    while (chainLog_.size() > 1 && chainLog_[1].byte <= keptFrom)
        chainLog_.pop_front();
}

// Decoder thread: the title in force where it jumped to plays from there,
// the later ones at their places.
void Stream::jumped(uint64_t bytePos, uint64_t ringSample)
{
    std::lock_guard<std::mutex> lock(titleLogMutex_);
    furthestHeard_ = std::max<uint64_t>(furthestHeard_, timeline_.heardByte());
    const std::string *current = nullptr;
    std::vector<std::pair<uint64_t, HeardTimeline::Event>> later;
    for (const TitleEntry &entry : titleLog_) {
        if (entry.byte <= bytePos)
            current = &entry.text;
        else
            later.emplace_back(entry.byte, titleEvent(entry.text, false));
    }
    // The Ogg chain in force there too; later ones the demuxer finds again.
    const std::vector<std::string> *chain = nullptr;
    for (const ChainEntry &entry : chainLog_) {
        if (entry.byte <= bytePos)
            chain = &entry.comments;
    }
    HeardTimeline::Event title = current ? titleEvent(*current, false) : HeardTimeline::Event();
    HeardTimeline::Event comments = chain ? chainEvent(*chain) : HeardTimeline::Event();
    HeardTimeline::Event inForce;
    if (title || comments)
        inForce = [title, comments] {
            if (comments)
                comments();
            if (title)
                title();
        };
    timeline_.restart(bytePos, ringSample, std::move(later), std::move(inForce));
    debugLog("stream %u: goes on from byte %llu", handle_,
             static_cast<unsigned long long>(bytePos));
}

bool Stream::jump(uint64_t bytePos)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (closed_ || !buffer_->keepsHistory())
        return false;
    decoder_->requestJump(bytePos);
    return true;
}

bool Stream::replaying() const
{
    std::lock_guard<std::mutex> lock(titleLogMutex_);
    return timeline_.heardByte() < furthestHeard_;
}

void Stream::decoderLoop()
{
    decoder_->run(*this);
    if (abort_)
        return;
    source_->inputEnded = true;
    // The end comes when the listener has heard the last samples; until then
    // what is heard still reaches the recordings and the track changes.
    source_->consumed.wait([this] {
        decoder_->catchUp();
        return abort_ || source_->ring.available() == 0;
    });
    if (abort_)
        return;
    decoder_->catchUp();
    timeline_.finish();
    ended_ = true;
    debugLog("stream %u: ended", handle_);
    fireSync(BASS_SYNC_END, complete_ ? 1 : 0);
    if (flags_ & BASS_STREAM_AUTOFREE) {
        // The lock and the check keep the free from being queued after close() has cancelled this
        // handle's calls. The task holds copies and not this, so it does not depend on the stream
        // still being there.
        std::lock_guard<std::mutex> lock(syncMutex_);
        if (!syncsClosed_) {
            const DWORD handle = handle_;
            auto freeHandle = services_.freeHandle;
            services_.dispatcher->post(handle, [handle, freeHandle] { freeHandle(handle); });
        }
    }
}

void Stream::oggChainChanged(const std::vector<std::string> &comments, uint64_t ringSample,
                             uint64_t bytePos)
{
    fireSync(BASS_SYNC_OGG_CHANGE, 0, true);
    timeline_.addEventAtSample(ringSample, chainEvent(comments));
    // Kept by its place, for a jump back (read again after one, it is known).
    std::lock_guard<std::mutex> lock(titleLogMutex_);
    if (chainLog_.empty() || chainLog_.back().byte < bytePos)
        chainLog_.push_back(ChainEntry{bytePos, comments});
    if (!buffer_->keepsHistory()) {
        while (chainLog_.size() > 1)
            chainLog_.pop_front();
    }
}

HeardTimeline::Event Stream::chainEvent(const std::vector<std::string> &comments)
{
    return [this, comments] {
        if (tags_.setList(BASS_TAG_OGG, comments)) {
            pcmTap_->trackChanged();
            fireSync(BASS_SYNC_OGG_CHANGE, 0);
        }
    };
}

void Stream::fireSync(DWORD type, DWORD data, bool mixTime)
{
    std::lock_guard<std::mutex> lock(syncMutex_);
    if (syncsClosed_)
        return;
    for (const Sync &sync : syncs_) {
        // The end is heard when it comes: every end sync runs then.
        const bool syncMixTime = (sync.type & BASS_SYNC_MIXTIME) != 0;
        // A BASS_SYNC_META sync with the MIXTIME flag runs on the call with mixTime true, and one
        // without it on the later call.
        if ((sync.type & ~DWORD(BASS_SYNC_MIXTIME)) != type ||
            (type != BASS_SYNC_END && syncMixTime != mixTime))
            continue;
        const DWORD channel = handle_;
        const Sync s = sync;
        services_.dispatcher->post(channel,
                                   [s, channel, data] { s.proc(s.id, channel, data, s.user); });
    }
}

HSYNC Stream::setSync(DWORD type, SYNCPROC *proc, void *user)
{
    std::lock_guard<std::mutex> lock(syncMutex_);
    const HSYNC id = nextSyncHandle++;
    syncs_.push_back(Sync{id, type, proc, user});
    // A stream that already ended still reports it to a new end sync.
    if ((type & ~DWORD(BASS_SYNC_MIXTIME)) == BASS_SYNC_END && ended_) {
        const DWORD channel = handle_;
        const DWORD data = complete_ ? 1 : 0;
        services_.dispatcher->post(
            channel, [id, proc, channel, data, user] { proc(id, channel, data, user); });
    }
    return id;
}

bool Stream::removeSync(HSYNC sync)
{
    std::lock_guard<std::mutex> lock(syncMutex_);
    const auto it =
        std::find_if(syncs_.begin(), syncs_.end(), [sync](const Sync &s) { return s.id == sync; });
    if (it == syncs_.end())
        return false;
    syncs_.erase(it);
    return true;
}

void Stream::close()
{
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (closed_)
            return;
        closed_ = true;
        // No play after this: the source leaves the mix for good.
        if (source_ && services_.output)
            services_.output->remove(source_.get());
    }
    {
        std::lock_guard<std::mutex> lock(syncMutex_);
        syncsClosed_ = true;
    }
    if (services_.dispatcher)
        services_.dispatcher->cancel(handle_);
    abort_ = true;
    {
        std::lock_guard<std::mutex> lock(connectionMutex_);
        if (connection_)
            connection_->abort();
    }
    if (buffer_)
        buffer_->abort();
    if (source_)
        source_->consumed.wake();
    // A download callback freeing its own stream already holds the lock.
    if (inDownloadOf != this) {
        std::lock_guard<std::mutex> lock(downloadMutex_);
        downloadClosed_ = true;
    }
}

void Stream::join()
{
    // Two callers may meet here, such as the destructor and an earlier join(); joinable() leaves
    // nothing for the second. Not for the stream's own threads: a thread cannot join itself.
    std::lock_guard<std::mutex> lock(joinMutex_);
    if (networkThread_.joinable())
        networkThread_.join();
    if (decoderThread_.joinable())
        decoderThread_.join();
}

bool Stream::filePosition(DWORD mode, QWORD *position) const
{
    switch (mode) {
    case BASS_FILEPOS_DOWNLOAD:
        *position = buffer_->downloaded();
        return true;
    case BASS_FILEPOS_END:
        *position = buffer_->capacity();
        return true;
    case BASS_FILEPOS_CONNECTED:
        *position = connected_ ? 1 : 0;
        return true;
    case BASS_FILEPOS_BUFFER:
        *position = buffer_->buffered();
        return true;
    case BASS_FILEPOS_SHIFTING:
        *position = buffer_->keepsHistory() ? 1 : 0;
        return true;
    case BASS_FILEPOS_SHIFT_START:
        *position = buffer_->historyStart();
        return true;
    case BASS_FILEPOS_SHIFT_READ:
        *position = buffer_->readPosition();
        return true;
    case BASS_FILEPOS_SHIFT_SKIPPED:
        *position = buffer_->skipped();
        return true;
    case BASS_FILEPOS_SHIFT_HEARD:
        *position = timeline_.heardByte();
        return true;
    case BASS_FILEPOS_SHIFT_REPLAY:
        *position = replaying() ? 1 : 0;
        return true;
    case BASS_FILEPOS_SHIFT_GAP:
        *position = gapMs_;
        return true;
    default:
        return false;
    }
}

bool Stream::play()
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (closed_)
        return false;
    paused_ = false;
    buffer_->setDropOldest(false);
    services_.output->play(source_);
    return true;
}

bool Stream::stop()
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (closed_)
        return false;
    paused_ = false;
    buffer_->setDropOldest(false);
    services_.output->pause(source_.get());
    return true;
}

bool Stream::pause()
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (closed_)
        return false;
    paused_ = true;
    buffer_->setDropOldest(true);
    services_.output->pause(source_.get());
    return true;
}

DWORD Stream::activeState() const
{
    if (ended_)
        return BASS_ACTIVE_STOPPED;
    if (paused_)
        return BASS_ACTIVE_PAUSED;
    if (!source_->playing)
        return BASS_ACTIVE_STOPPED;
    if (source_->refilling || (source_->starved && source_->ring.available() == 0))
        return BASS_ACTIVE_STALLED;
    return BASS_ACTIVE_PLAYING;
}

int Stream::outputRate() const
{
    return services_.output->rate();
}

const OutputTap *Stream::audibleTap() const
{
    // Null tells the caller that nothing is heard: paused, ended, or no sound server.
    const bool heard = source_->playing && !ended_ && services_.output->connected();
    return heard ? &source_->tap : nullptr;
}

} // namespace audio

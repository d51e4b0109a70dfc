#include "audio/pulseoutput.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <pulse/rtclock.h>

#include "audio/audiolib.h"
#include "audio/debuglog.h"
#include "audio/downloadbuffer.h"

namespace audio {

namespace {

// About 100 ms in the server with refills every 25 ms: low and steady, with
// few wake-ups.
constexpr pa_usec_t targetLatencyUs = 100000;
constexpr pa_usec_t refillUs = 25000;
constexpr pa_usec_t connectTimeoutUs = 5000000;
constexpr pa_usec_t reconnectTimeoutUs = 3000000;
// Pauses between attempts to reach a lost server, doubling up to the limit.
constexpr auto firstRetry = std::chrono::milliseconds(100);
constexpr auto maxRetry = std::chrono::milliseconds(1000);
// The callback mixes in blocks of this many samples, whatever the server asks.
constexpr size_t scratchSamples = 4096;

struct LoopLock
{
    explicit LoopLock(pa_threaded_mainloop *l) : loop(l) { pa_threaded_mainloop_lock(loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop); }
    LoopLock(const LoopLock &) = delete;
    LoopLock &operator=(const LoopLock &) = delete;
    pa_threaded_mainloop *loop;
};

void unref(pa_operation *op)
{
    if (op)
        pa_operation_unref(op);
}

// Whole percent: a value read back is exactly what was set (0.61 stays 0.61)
// and a server value of 61 % reads 0.61, not a truncated 0.60.
float roundPercent(double volume)
{
    return float(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0)) / 100.0f;
}

} // namespace

std::unique_ptr<PulseOutput> PulseOutput::create(int rate, int *error)
{
    std::unique_ptr<PulseOutput> out(new PulseOutput);
    out->rate_ = rate;
    out->scratch_.assign(scratchSamples, 0.0f);
    out->mix_.store(new MixList);
    out->loop_ = pa_threaded_mainloop_new();
    if (!out->loop_ || pa_threaded_mainloop_start(out->loop_) < 0) {
        *error = BASS_ERROR_DRIVER;
        return nullptr;
    }
    {
        LoopLock lock(out->loop_);
        if (!out->open(connectTimeoutUs, false)) {
            *error = BASS_ERROR_DRIVER;
            return nullptr;
        }
    }
    PulseOutput *raw = out.get();
    out->supervisor_ = std::thread([raw] { raw->supervise(); });
    return out;
}

PulseOutput::~PulseOutput()
{
    {
        // Under the mutex, so that the supervisor cannot miss the wake-up.
        std::lock_guard<std::mutex> lock(superviseMutex_);
        stopping_ = true;
    }
    superviseWake_.notify_all();
    if (loop_) {
        // Ends a reconnect attempt that waits for the server.
        LoopLock lock(loop_);
        pa_threaded_mainloop_signal(loop_, 0);
    }
    if (supervisor_.joinable())
        supervisor_.join();
    if (loop_) {
        pa_threaded_mainloop_stop(loop_);
        close();
        pa_threaded_mainloop_free(loop_);
    }
    for (const Retired &r : retired_)
        delete r.list;
    delete mix_.load();
}

// With the main loop locked. Waits (the lock released meanwhile) until the
// stream is ready, the server fails, or timeoutUs passed. A stream opened
// again after a loss gets the cached volume; the first one asks the server.
bool PulseOutput::open(uint64_t timeoutUs, bool restoreVolume)
{
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(loop_);
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Wavoria");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "org.wavoria.player");
    context_ = pa_context_new_with_proplist(api, "Wavoria", props);
    pa_proplist_free(props);
    if (!context_)
        return false;
    pa_context_set_state_callback(context_, &PulseOutput::contextStateCallback, this);
    pa_context_set_subscribe_callback(context_, &PulseOutput::subscribeCallback, this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;

    // A server that accepts but never completes the handshake must not hang
    // us: a timer on the loop gives up.
    openTimedOut_ = false;
    pa_time_event *timer = pa_context_rttime_new(context_, pa_rtclock_now() + timeoutUs,
                                                 &PulseOutput::openTimeout, this);
    struct TimerGuard
    {
        pa_mainloop_api *api;
        pa_time_event *timer;
        ~TimerGuard()
        {
            if (timer)
                api->time_free(timer);
        }
    } timerGuard{api, timer};
    const auto waitUntil = [this](auto done) {
        for (;;) {
            if (done())
                return true;
            if (openTimedOut_ || stopping_)
                return false;
            pa_threaded_mainloop_wait(loop_);
        }
    };

    const bool contextReady = waitUntil([this] {
        const pa_context_state_t state = pa_context_get_state(context_);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (!contextReady || pa_context_get_state(context_) != PA_CONTEXT_READY) {
        debugLog("no sound server: %s", pa_strerror(pa_context_errno(context_)));
        return false;
    }

    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(rate_), channels};
    // No media role: the server then remembers this stream's volume under
    // our application id, not together with every other music player.
    stream_ = pa_stream_new(context_, "Radio", &spec, nullptr);
    if (!stream_)
        return false;
    pa_stream_set_state_callback(stream_, &PulseOutput::streamStateCallback, this);
    pa_stream_set_write_callback(stream_, &PulseOutput::writeCallback, this);
    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(targetLatencyUs, &spec));
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(pa_usec_to_bytes(refillUs, &spec));
    attr.fragsize = static_cast<uint32_t>(-1);
    const bool startCorked = !wantRunning_;
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                      (startCorked ? PA_STREAM_START_CORKED : 0));
    pa_cvolume initial;
    if (restoreVolume)
        initial = volumeFor(volume_);
    // Where the server puts it; placeStream() moves it once the sinks are known
    // (a server that starts again may not have the chosen one).
    pa_stream_set_moved_callback(stream_, &PulseOutput::streamMovedCallback, this);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags,
                                   restoreVolume ? &initial : nullptr, nullptr) < 0)
        return false;
    const bool streamSettled = waitUntil([this] {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (!streamSettled || pa_stream_get_state(stream_) != PA_STREAM_READY)
        return false;

    unref(pa_context_subscribe(context_,
                               static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK_INPUT |
                                                                   PA_SUBSCRIPTION_MASK_SINK |
                                                                   PA_SUBSCRIPTION_MASK_SERVER),
                               nullptr, nullptr));
    pendingVolumeSets_ = 0;
    pendingMuteSets_ = 0;
    sinkQueryInFlight_ = false;
    moveInFlight_ = false;
    querySinks();
    queryServer();
    if (!restoreVolume) {
        volumeAnswered_ = false;
        queryVolume();
        // BASS_GetVolume right after start-up gives the server's value.
        waitUntil([this] { return volumeAnswered_; });
    }
    corked_ = startCorked;
    corkInFlight_ = false;
    streamReady_ = true;
    connected_ = true;
    // Not every server takes the volume a new stream asks for (PipeWire's
    // does not): tell it once more, so that it and the cache agree.
    if (restoreVolume)
        sendVolume(volume_);
    applyCork(); // the mix may have started or stopped while we waited
    placeStream();
    publishDevices();
    return true;
}

// With the main loop locked (or stopped).
void PulseOutput::close()
{
    streamReady_ = false;
    connected_ = false;
    sinks_.clear();
    defaultSink_.clear();
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_moved_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_set_subscribe_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

bool PulseOutput::reconnect()
{
    LoopLock lock(loop_);
    close();
    if (open(reconnectTimeoutUs, true)) {
        debugLog("sound server connected again");
        return true;
    }
    close();
    return false;
}

void PulseOutput::supervise()
{
    std::unique_lock<std::mutex> lock(superviseMutex_);
    for (;;) {
        superviseWake_.wait(lock, [this] { return stopping_ || lost_; });
        if (stopping_)
            return;
        lost_ = false;
        auto pause = firstRetry;
        for (;;) {
            lock.unlock();
            const bool ok = reconnect();
            lock.lock();
            if (ok)
                break;
            if (superviseWake_.wait_for(lock, pause, [this] { return bool(stopping_); }))
                return;
            pause = std::min(pause * 2, maxRetry);
        }
    }
}

// On the loop thread: the working connection broke. An attempt to connect
// notices its own failure, so only a connection that worked is reported.
void PulseOutput::lost()
{
    if (!connected_)
        return;
    debugLog("sound server lost");
    connected_ = false;
    streamReady_ = false;
    {
        std::lock_guard<std::mutex> lock(superviseMutex_);
        lost_ = true;
    }
    superviseWake_.notify_one();
}

void PulseOutput::contextStateCallback(pa_context *context, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    pa_threaded_mainloop_signal(self->loop_, 0);
    if (context == self->context_ && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        self->lost();
}

void PulseOutput::streamStateCallback(pa_stream *stream, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    pa_threaded_mainloop_signal(self->loop_, 0);
    if (stream == self->stream_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        self->lost();
}

void PulseOutput::openTimeout(pa_mainloop_api *, pa_time_event *, const struct timeval *,
                              void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    self->openTimedOut_ = true;
    pa_threaded_mainloop_signal(self->loop_, 0);
}

void PulseOutput::writeCallback(pa_stream *stream, size_t bytes, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    // The server hands out at most one memory block per write: a request
    // larger than that (high output rates) takes several, else the rest is
    // never asked for again and playback never starts.
    constexpr size_t frameBytes = channels * sizeof(float);
    while (bytes >= frameBytes) {
        void *data = nullptr;
        size_t granted = bytes;
        if (pa_stream_begin_write(stream, &data, &granted) < 0 || !data)
            return;
        const size_t samples = std::min(granted, bytes) / frameBytes * channels; // whole frames
        if (samples == 0) {
            pa_stream_cancel_write(stream);
            return;
        }
        self->mix(static_cast<float *>(data), samples);
        if (pa_stream_write(stream, data, samples * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE) <
            0)
            return;
        bytes -= samples * sizeof(float);
    }
}

namespace {

// No more input will come: nothing to wait for after an underrun.
bool refillDone(const PlaybackSource &source)
{
    const DownloadBuffer *input = source.input.get();
    return !input || input->finished() || source.inputEnded.load(std::memory_order_acquire);
}

// After an underrun: enough is buffered again to play on. Decoded samples
// count too: the decoder may have drained the input into the ring.
bool refilled(const PlaybackSource &source)
{
    if (refillDone(source))
        return true;
    const double decoded =
        double(source.ring.available()) * source.ringSampleBytes.load(std::memory_order_relaxed);
    return double(source.input->buffered()) + decoded >=
           double(source.refillBytes.load(std::memory_order_relaxed));
}

} // namespace

// The real-time path: no lock, no allocation, nothing slower than a copy.
void PulseOutput::mix(float *out, size_t samples)
{
    std::fill(out, out + samples, 0.0f);
    mixSeq_.fetch_add(1, std::memory_order_seq_cst);
    const MixList *list = mix_.load(std::memory_order_seq_cst);
    for (const auto &entry : list->sources) {
        PlaybackSource &source = *entry;
        if (!source.playing.load(std::memory_order_acquire))
            continue;
        if (source.refilling.load(std::memory_order_relaxed)) {
            if (!refilled(source)) {
                source.tap.write(nullptr, samples / channels); // silent while refilling
                source.consumed.notify();
                continue;
            }
            source.refilling.store(false, std::memory_order_release);
        }
        const size_t discardTo = source.discardTo.load(std::memory_order_acquire);
        if (source.ring.totalRead() < discardTo)
            source.ring.skip(discardTo - source.ring.totalRead());
        const float gain = source.gain.load(std::memory_order_relaxed);
        bool starved = false;
        bool took = false;
        for (size_t done = 0; done < samples && !starved;) {
            const size_t wanted = std::min(scratch_.size(), samples - done);
            const size_t got = source.ring.read(scratch_.data(), wanted);
            took = took || got > 0;
            applyLoudness(source.loudness, scratch_.data(), got / channels, rate_);
            for (size_t i = 0; i < got; ++i) {
                scratch_[i] *= gain;
                out[done + i] += scratch_[i];
            }
            source.tap.write(scratch_.data(), got / channels);
            starved = got < wanted;
            if (starved) // the rest of this block is silence for this channel
                source.tap.write(nullptr, (samples - done - got) / channels);
            done += wanted;
        }
        source.starved.store(starved, std::memory_order_release);
        // An empty ring before the first whole block is a decoder still starting.
        if (starved && source.sounded && !refillDone(source))
            source.refilling.store(true, std::memory_order_release);
        source.sounded = source.sounded || (took && !starved);
        source.consumed.notify();
    }
    mixSeq_.fetch_add(1, std::memory_order_release);
}

void PulseOutput::play(const std::shared_ptr<PlaybackSource> &source)
{
    std::lock_guard<std::mutex> lock(controlMutex_);
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) {
        sources_.push_back(source);
        publishLocked();
    }
    source->playing.store(true, std::memory_order_release);
    updateCorkLocked();
}

void PulseOutput::pause(PlaybackSource *source)
{
    std::lock_guard<std::mutex> lock(controlMutex_);
    source->playing.store(false, std::memory_order_release);
    updateCorkLocked();
}

void PulseOutput::remove(const PlaybackSource *source)
{
    std::lock_guard<std::mutex> lock(controlMutex_);
    const auto it = std::find_if(sources_.begin(), sources_.end(),
                                 [source](const auto &s) { return s.get() == source; });
    if (it == sources_.end())
        return;
    (*it)->playing.store(false, std::memory_order_release);
    sources_.erase(it);
    publishLocked();
    updateCorkLocked();
}

void PulseOutput::reclaim()
{
    std::lock_guard<std::mutex> lock(controlMutex_);
    reclaimLocked();
}

void PulseOutput::publishLocked()
{
    const MixList *old = mix_.exchange(new MixList{sources_}, std::memory_order_seq_cst);
    retired_.push_back(Retired{old, mixSeq_.load(std::memory_order_seq_cst)});
    reclaimLocked();
}

void PulseOutput::reclaimLocked()
{
    // A list is free once the callback was outside (even count) when it was
    // replaced, or has left the pass it was in since.
    const uint64_t now = mixSeq_.load(std::memory_order_acquire);
    const auto done = [now](const Retired &r) {
        return r.mixSeq % 2 == 0 || r.mixSeq != now;
    };
    for (const Retired &r : retired_) {
        if (done(r))
            delete r.list;
    }
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(), done), retired_.end());
}

// The decision is taken under controlMutex_ and applied under the loop lock,
// so concurrent play and stop calls cannot leave the stream in the wrong state.
void PulseOutput::updateCorkLocked()
{
    const bool anyPlaying = std::any_of(sources_.begin(), sources_.end(), [](const auto &s) {
        return s->playing.load(std::memory_order_acquire);
    });
    LoopLock lock(loop_);
    wantRunning_ = anyPlaying;
    applyCork();
}

// With the main loop locked. Sends the cork change without waiting for it;
// one at a time, so that a burst of plays and stops costs the server one or
// two requests (PipeWire's server, given thousands at once, could leave the
// stream corked after the last of them asked it to play).
void PulseOutput::applyCork()
{
    if (!streamReady_ || corkInFlight_ || corked_ == !wantRunning_)
        return;
    if (wantRunning_) {
        // Drop what an earlier channel left in the server before resuming.
        // Operations run in order, so the flush is done before the uncork.
        unref(pa_stream_flush(stream_, nullptr, nullptr));
    }
    corked_ = !wantRunning_;
    corkInFlight_ = true;
    unref(pa_stream_cork(stream_, corked_ ? 1 : 0, &PulseOutput::corkCallback, this));
}

// On the main loop's thread, with its lock held.
void PulseOutput::corkCallback(pa_stream *stream, int, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (stream != self->stream_)
        return; // a stream that was replaced since
    self->corkInFlight_ = false;
    self->applyCork();
}

void PulseOutput::setVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    LoopLock lock(loop_);
    volume_.store(roundPercent(volume), std::memory_order_release);
    // While the server is away the cache is all there is; a new stream
    // starts with it.
    if (streamReady_)
        sendVolume(volume);
}

// With the main loop locked: sends the volume without waiting for the answer.
void PulseOutput::sendVolume(float volume)
{
    const pa_cvolume cv = volumeFor(volume);
    pa_operation *op = pa_context_set_sink_input_volume(context_, pa_stream_get_index(stream_), &cv,
                                                        &PulseOutput::volumeSetCallback, this);
    if (op) {
        ++pendingVolumeSets_;
        pa_operation_unref(op);
    }
}

// With the main loop locked: keeps the balance the server last reported.
pa_cvolume PulseOutput::volumeFor(float volume) const
{
    const auto raw = static_cast<pa_volume_t>(std::lround(double(volume) * PA_VOLUME_NORM));
    pa_cvolume cv;
    if (volumeKnown_ && serverVolume_.channels == channels &&
        pa_cvolume_max(&serverVolume_) > PA_VOLUME_MUTED) {
        cv = serverVolume_;
        pa_cvolume_scale(&cv, raw);
    } else {
        pa_cvolume_set(&cv, channels, raw);
    }
    return cv;
}

// With the main loop locked.
void PulseOutput::queryVolume()
{
    unref(pa_context_get_sink_input_info(context_, pa_stream_get_index(stream_),
                                         &PulseOutput::sinkInputCallback, this));
}

void PulseOutput::subscribeCallback(pa_context *context, pa_subscription_event_type_t type,
                                    uint32_t index, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (context != self->context_ || !self->streamReady_)
        return;
    switch (type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) {
    case PA_SUBSCRIPTION_EVENT_SINK:
        self->querySinks();
        return;
    case PA_SUBSCRIPTION_EVENT_SERVER:
        self->queryServer();
        return;
    case PA_SUBSCRIPTION_EVENT_SINK_INPUT:
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_CHANGE &&
            index == pa_stream_get_index(self->stream_))
            self->queryVolume();
        return;
    default:
        return;
    }
}

void PulseOutput::sinkInputCallback(pa_context *context, const pa_sink_input_info *info, int eol,
                                    void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (context != self->context_)
        return;
    // A reply sent before our latest change was applied would undo it.
    if (info && self->pendingVolumeSets_ == 0) {
        self->serverVolume_ = info->volume;
        self->volume_.store(roundPercent(double(pa_cvolume_max(&info->volume)) / PA_VOLUME_NORM),
                            std::memory_order_release);
        self->volumeKnown_ = true;
    }
    if (info && self->pendingMuteSets_ == 0)
        self->muted_.store(info->mute != 0, std::memory_order_release);
    if (eol != 0) {
        self->volumeAnswered_ = true;
        pa_threaded_mainloop_signal(self->loop_, 0);
    }
}

void PulseOutput::volumeSetCallback(pa_context *context, int success, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (context != self->context_)
        return;
    if (self->pendingVolumeSets_ > 0)
        --self->pendingVolumeSets_;
    // Refused: ask what the server really has, so the cache is not left wrong.
    if (!success && self->streamReady_)
        self->queryVolume();
}

void PulseOutput::setMuted(bool muted)
{
    LoopLock lock(loop_);
    muted_.store(muted, std::memory_order_release);
    if (!streamReady_)
        return;
    pa_operation *op = pa_context_set_sink_input_mute(
        context_, pa_stream_get_index(stream_), muted ? 1 : 0, &PulseOutput::muteSetCallback, this);
    if (op) {
        ++pendingMuteSets_;
        pa_operation_unref(op);
    }
}

void PulseOutput::muteSetCallback(pa_context *context, int success, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (context != self->context_)
        return;
    if (self->pendingMuteSets_ > 0)
        --self->pendingMuteSets_;
    if (!success && self->streamReady_)
        self->queryVolume();
}

std::vector<PulseOutput::Device> PulseOutput::devices() const
{
    std::lock_guard<std::mutex> lock(devicesMutex_);
    return published_;
}

void PulseOutput::setDevice(const std::string &name)
{
    LoopLock lock(loop_);
    if (wantedSink_ == name)
        return;
    debugLog("output device: %s", name.empty() ? "the server's default" : name.c_str());
    wantedSink_ = name;
    placeStream();
}

// With the main loop locked. One list query at a time; changes while it is
// answered ask again once it is done.
void PulseOutput::querySinks()
{
    if (sinkQueryInFlight_) {
        sinkQueryAgain_ = true;
        return;
    }
    incomingSinks_.clear();
    pa_operation *op =
        pa_context_get_sink_info_list(context_, &PulseOutput::sinkListCallback, this);
    if (op) {
        sinkQueryInFlight_ = true;
        sinkQueryAgain_ = false;
        pa_operation_unref(op);
    }
}

void PulseOutput::sinkListCallback(pa_context *context, const pa_sink_info *info, int eol,
                                   void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (context != self->context_)
        return;
    if (info && eol == 0) {
        self->incomingSinks_.push_back(
            Sink{info->name ? info->name : "", info->description && *info->description
                                                   ? info->description
                                                   : (info->name ? info->name : "")});
        return;
    }
    self->sinkQueryInFlight_ = false;
    if (eol < 0) // failed: the list stays as it was
        return;
    self->sinks_.swap(self->incomingSinks_);
    self->incomingSinks_.clear();
    if (self->sinkQueryAgain_) {
        self->querySinks();
        return;
    }
    self->placeStream();
    self->publishDevices();
}

// With the main loop locked.
void PulseOutput::queryServer()
{
    unref(pa_context_get_server_info(context_, &PulseOutput::serverInfoCallback, this));
}

void PulseOutput::serverInfoCallback(pa_context *context, const pa_server_info *info,
                                     void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (context != self->context_ || !info)
        return;
    self->defaultSink_ = info->default_sink_name ? info->default_sink_name : "";
    self->placeStream();
    self->publishDevices();
}

// With the main loop locked: moves the stream where it belongs, the chosen
// sink while it is there, else the server's default, one move at a time.
void PulseOutput::placeStream()
{
    if (!streamReady_ || moveInFlight_)
        return;
    const auto known = [this](const std::string &name) {
        return !name.empty() && std::any_of(sinks_.begin(), sinks_.end(),
                                            [&name](const Sink &s) { return s.name == name; });
    };
    const std::string &target = known(wantedSink_) ? wantedSink_ : defaultSink_;
    if (!known(target))
        return; // the list or the default is not known yet
    const char *current = pa_stream_get_device_name(stream_);
    if (current && target == current)
        return;
    debugLog("moving the output to %s", target.c_str());
    pa_operation *op = pa_context_move_sink_input_by_name(
        context_, pa_stream_get_index(stream_), target.c_str(), &PulseOutput::moveCallback, this);
    if (op) {
        moveInFlight_ = true;
        pa_operation_unref(op);
    }
}

void PulseOutput::moveCallback(pa_context *context, int success, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (context != self->context_)
        return;
    self->moveInFlight_ = false;
    if (!success) {
        debugLog("the output could not be moved: %s", pa_strerror(pa_context_errno(context)));
        // The sink may have gone meanwhile: the next list or default change
        // places the stream again.
        return;
    }
    self->placeStream();
    self->publishDevices();
}

void PulseOutput::streamMovedCallback(pa_stream *stream, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    if (stream != self->stream_)
        return;
    // The server moved us (a sink went away, a mixer moved us): put the
    // stream back where the user wants it, when that differs.
    self->placeStream();
    self->publishDevices();
}

// With the main loop locked.
void PulseOutput::publishDevices()
{
    const char *current = streamReady_ ? pa_stream_get_device_name(stream_) : nullptr;
    std::vector<Device> list;
    list.reserve(sinks_.size());
    for (const Sink &sink : sinks_)
        list.push_back(Device{sink.name, sink.description, sink.name == defaultSink_,
                              current && sink.name == current});
    std::lock_guard<std::mutex> lock(devicesMutex_);
    const auto same = [](const Device &a, const Device &b) {
        return a.name == b.name && a.description == b.description && a.isDefault == b.isDefault &&
               a.current == b.current;
    };
    if (list.size() == published_.size() &&
        std::equal(list.begin(), list.end(), published_.begin(), same))
        return;
    published_.swap(list);
    deviceChanges_.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace audio

#include "audio/pulseoutput.h"

#include <algorithm>
#include <cmath>

#include <pulse/pulseaudio.h>
#include <pulse/rtclock.h>

#include "audio/audiolib.h"
#include "audio/debuglog.h"

namespace audio {

namespace {

// About 100 ms in the server with refills every 25 ms: low and steady, with
// few wake-ups.
constexpr pa_usec_t targetLatencyUs = 100000;
constexpr pa_usec_t refillUs = 25000;
constexpr pa_usec_t connectTimeoutUs = 5000000;

// Waits for a PulseAudio operation with the main loop locked.
void waitFor(pa_threaded_mainloop *loop, pa_operation *op)
{
    if (!op)
        return;
    while (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(loop);
    pa_operation_unref(op);
}

struct LoopLock
{
    explicit LoopLock(pa_threaded_mainloop *l) : loop(l) { pa_threaded_mainloop_lock(loop); }
    ~LoopLock() { pa_threaded_mainloop_unlock(loop); }
    pa_threaded_mainloop *loop;
};

} // namespace

std::unique_ptr<PulseOutput> PulseOutput::create(int rate, int *error)
{
    std::unique_ptr<PulseOutput> out(new PulseOutput);
    if (!out->connect(rate)) {
        *error = BASS_ERROR_DRIVER;
        return nullptr;
    }
    return out;
}

bool PulseOutput::connect(int rate)
{
    rate_ = rate;
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return false;
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Wavoria");
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "org.wavoria.player");
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(loop_), "Wavoria", props);
    pa_proplist_free(props);
    if (!context_)
        return false;
    pa_context_set_state_callback(context_, &PulseOutput::contextStateCallback, this);
    if (pa_threaded_mainloop_start(loop_) < 0)
        return false;

    LoopLock lock(loop_);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    // A server that accepts but never completes the handshake must not hang
    // start-up: a timer on the loop gives up after a few seconds.
    connectTimedOut_ = false;
    pa_time_event *timer = pa_context_rttime_new(context_, pa_rtclock_now() + connectTimeoutUs,
                                                 &PulseOutput::connectTimeout, this);
    const auto stopTimer = [&] {
        if (timer)
            pa_threaded_mainloop_get_api(loop_)->time_free(timer);
        timer = nullptr;
    };
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(context_);
        if (state == PA_CONTEXT_READY)
            break;
        if (!PA_CONTEXT_IS_GOOD(state) || connectTimedOut_) {
            debugLog("no sound server: %s", pa_strerror(pa_context_errno(context_)));
            stopTimer();
            return false;
        }
        pa_threaded_mainloop_wait(loop_);
    }

    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, static_cast<uint32_t>(rate), channels};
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
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr) < 0)
        return false;
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream_);
        if (state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state) || connectTimedOut_) {
            stopTimer();
            return state == PA_STREAM_READY;
        }
        pa_threaded_mainloop_wait(loop_);
    }
}

void PulseOutput::connectTimeout(pa_mainloop_api *, pa_time_event *, const struct timeval *,
                                 void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    self->connectTimedOut_ = true;
    pa_threaded_mainloop_signal(self->loop_, 0);
}

PulseOutput::~PulseOutput()
{
    if (loop_)
        pa_threaded_mainloop_stop(loop_);
    if (stream_) {
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
    }
    if (context_) {
        pa_context_disconnect(context_);
        pa_context_unref(context_);
    }
    if (loop_)
        pa_threaded_mainloop_free(loop_);
}

void PulseOutput::contextStateCallback(pa_context *, void *userdata)
{
    pa_threaded_mainloop_signal(static_cast<PulseOutput *>(userdata)->loop_, 0);
}

void PulseOutput::streamStateCallback(pa_stream *, void *userdata)
{
    pa_threaded_mainloop_signal(static_cast<PulseOutput *>(userdata)->loop_, 0);
}

void PulseOutput::writeCallback(pa_stream *stream, size_t bytes, void *userdata)
{
    auto *self = static_cast<PulseOutput *>(userdata);
    void *data = nullptr;
    if (pa_stream_begin_write(stream, &data, &bytes) < 0 || !data)
        return;
    const size_t samples = bytes / sizeof(float);
    self->mix(static_cast<float *>(data), samples);
    pa_stream_write(stream, data, samples * sizeof(float), nullptr, 0, PA_SEEK_RELATIVE);
}

void PulseOutput::mix(float *out, size_t samples)
{
    std::fill(out, out + samples, 0.0f);
    const auto sources = std::atomic_load(&sources_);
    if (scratch_.size() < samples)
        scratch_.resize(samples);
    for (const auto &source : *sources) {
        if (!source->playing.load(std::memory_order_acquire))
            continue;
        // Whole frames only, so that left and right never swap.
        const size_t wanted = samples - samples % channels;
        const size_t got = source->ring.read(scratch_.data(), wanted);
        // scratch_ holds what this channel sounds like right now. Levels,
        // spectrum data and an encoder tap it here by copying into a ring of
        // their own; nothing slower than a copy belongs in this callback.
        source->starved.store(got < wanted, std::memory_order_release);
        const float gain = source->gain.load(std::memory_order_relaxed);
        for (size_t i = 0; i < got; ++i)
            out[i] += scratch_[i] * gain;
    }
}

void PulseOutput::addSource(const std::shared_ptr<PlaybackSource> &source)
{
    std::lock_guard<std::mutex> lock(sourcesMutex_);
    auto current = std::atomic_load(&sources_);
    if (std::find(current->begin(), current->end(), source) != current->end())
        return;
    auto next = std::make_shared<SourceList>(*current);
    next->push_back(source);
    std::atomic_store(&sources_, std::shared_ptr<const SourceList>(std::move(next)));
}

void PulseOutput::removeSource(const PlaybackSource *source)
{
    {
        std::lock_guard<std::mutex> lock(sourcesMutex_);
        auto next = std::make_shared<SourceList>(*std::atomic_load(&sources_));
        next->erase(std::remove_if(next->begin(), next->end(),
                                   [source](const auto &s) { return s.get() == source; }),
                    next->end());
        std::atomic_store(&sources_, std::shared_ptr<const SourceList>(std::move(next)));
    }
    updateRunning();
}

void PulseOutput::updateRunning()
{
    const auto sources = std::atomic_load(&sources_);
    const bool anyPlaying = std::any_of(sources->begin(), sources->end(),
                                        [](const auto &s) { return s->playing.load(); });
    LoopLock lock(loop_);
    if (anyPlaying == !corked_)
        return;
    if (anyPlaying) {
        // Drop what an earlier channel left in the server before resuming.
        // Operations run in order, so the flush is done before the uncork.
        if (pa_operation *flush = pa_stream_flush(stream_, nullptr, nullptr))
            pa_operation_unref(flush);
    }
    corked_ = !anyPlaying;
    pa_operation *op = pa_stream_cork(stream_, corked_ ? 1 : 0, nullptr, nullptr);
    if (op)
        pa_operation_unref(op);
}

namespace {

struct VolumeQuery
{
    pa_threaded_mainloop *loop;
    bool done = false;
    bool ok = false;
    pa_volume_t raw = 0;
};

void sinkInputInfo(pa_context *, const pa_sink_input_info *info, int eol, void *userdata)
{
    auto *q = static_cast<VolumeQuery *>(userdata);
    if (info) {
        q->raw = pa_cvolume_avg(&info->volume);
        q->ok = true;
    }
    if (eol != 0) {
        q->done = true;
        pa_threaded_mainloop_signal(q->loop, 0);
    }
}

void successCallback(pa_context *, int success, void *userdata)
{
    auto *q = static_cast<VolumeQuery *>(userdata);
    q->ok = success != 0;
    q->done = true;
    pa_threaded_mainloop_signal(q->loop, 0);
}

} // namespace

bool PulseOutput::setVolume(float volume)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    const auto raw = static_cast<pa_volume_t>(std::lround(double(volume) * PA_VOLUME_NORM));
    pa_cvolume cv;
    pa_cvolume_set(&cv, channels, raw);
    LoopLock lock(loop_);
    if (pa_context_get_state(context_) != PA_CONTEXT_READY)
        return false;
    VolumeQuery q{loop_};
    pa_operation *op = pa_context_set_sink_input_volume(context_, pa_stream_get_index(stream_), &cv,
                                                        successCallback, &q);
    if (!op)
        return false;
    waitFor(loop_, op);
    if (q.ok) {
        lastSetVolume_ = volume;
        lastSetRaw_ = raw;
    }
    return q.ok;
}

float PulseOutput::volume()
{
    LoopLock lock(loop_);
    if (pa_context_get_state(context_) != PA_CONTEXT_READY)
        return -1.0f;
    VolumeQuery q{loop_};
    pa_operation *op =
        pa_context_get_sink_input_info(context_, pa_stream_get_index(stream_), sinkInputInfo, &q);
    if (!op)
        return -1.0f;
    waitFor(loop_, op);
    if (!q.ok)
        return -1.0f;
    if (lastSetVolume_ >= 0.0f && q.raw == lastSetRaw_)
        return lastSetVolume_;
    return std::min(1.0f, float(q.raw) / float(PA_VOLUME_NORM));
}

} // namespace audio

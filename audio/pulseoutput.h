// The PulseAudio output: one playback stream for the whole library, fed by a
// mixer callback on PulseAudio's threaded main loop. The stream's sink-input
// volume is the library's volume (BASS_SetVolume/BASS_GetVolume).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/pcmring.h"

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_mainloop_api;
struct pa_time_event;
struct timeval;

namespace audio {

class PulseOutput
{
public:
    static constexpr int channels = 2;

    // Connects to the default server and opens the stream (corked). Null when
    // no sound server answers; *error is set to a BASS error code.
    static std::unique_ptr<PulseOutput> create(int rate, int *error);
    ~PulseOutput();
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    int rate() const { return rate_; }

    // Adds or removes a channel from the mix; any thread but the output's own.
    void addSource(const std::shared_ptr<PlaybackSource> &source);
    void removeSource(const PlaybackSource *source);
    // Corks the stream while no source plays; call after play/stop changes.
    void updateRunning();

    bool setVolume(float volume);
    float volume(); // < 0 on failure

private:
    PulseOutput() = default;
    bool connect(int rate);
    static void contextStateCallback(pa_context *context, void *userdata);
    static void connectTimeout(pa_mainloop_api *api, pa_time_event *event, const timeval *when,
                               void *userdata);
    static void streamStateCallback(pa_stream *stream, void *userdata);
    static void writeCallback(pa_stream *stream, size_t bytes, void *userdata);
    void mix(float *out, size_t samples);

    using SourceList = std::vector<std::shared_ptr<PlaybackSource>>;

    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    int rate_ = 44100;
    std::mutex sourcesMutex_; // serialises writers of sources_
    // Replaced as a whole by writers; the output callback takes a snapshot
    // with std::atomic_load and never blocks on a writer.
    std::shared_ptr<const SourceList> sources_ = std::make_shared<const SourceList>();
    std::vector<float> scratch_;   // only on the output thread
    bool corked_ = true;           // guarded by the main loop lock
    bool connectTimedOut_ = false; // guarded by the main loop lock
    // Volume last set through us and what the server made of it, so that a
    // value read back is exactly the value set (guarded by the main loop lock).
    float lastSetVolume_ = -1.0f;
    uint32_t lastSetRaw_ = 0;
};

} // namespace audio

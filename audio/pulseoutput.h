// The PulseAudio output: one playback stream for the whole library, fed by a
// mixer callback on PulseAudio's threaded main loop. The stream's sink-input
// volume is the library's volume (BASS_SetVolume/BASS_GetVolume). When the
// sound server goes away, a supervisor thread connects again by itself.
// No public call waits on the server, except create() (bounded by a time-out).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pulse/pulseaudio.h>

#include "audio/pcmring.h"

namespace audio {

class PulseOutput
{
public:
    static constexpr int channels = 2;

    // Connects to the default server and opens the stream (corked). Null when
    // no sound server answers within a few seconds; *error is then set.
    static std::unique_ptr<PulseOutput> create(int rate, int *error);
    ~PulseOutput();
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    int rate() const { return rate_; }

    // The mix; any thread but the output's own. The stream runs (uncorked)
    // while a source in the mix plays.
    void play(const std::shared_ptr<PlaybackSource> &source);
    void pause(PlaybackSource *source);
    void remove(const PlaybackSource *source);
    // Frees mix lists that the output callback has stopped reading.
    void reclaim();

    // The volume is cached: set() updates it at once and tells the server
    // without waiting; the server's changes (ours and others') come back as
    // events. Rounded to whole percent.
    void setVolume(float volume);
    float volume() const { return volume_.load(std::memory_order_acquire); }
    bool connected() const { return connected_.load(std::memory_order_acquire); }

    // The server's sinks, from a list that follows its changes.
    struct Device
    {
        std::string name;        // the server's name for it
        std::string description; // what the user reads
        bool isDefault = false;  // the server's default sink
        bool current = false;    // the output plays there now
    };
    std::vector<Device> devices() const;
    // Counts changes of the list, of the default and of where the output plays.
    uint32_t deviceChanges() const { return deviceChanges_.load(std::memory_order_acquire); }
    // The sink to play on by its name, or empty to follow the server's default.
    // While the sink is missing the output plays on the default and goes back
    // to it when it returns. Does not wait for the server.
    void setDevice(const std::string &name);
    // The stream's mute on the server (a mixer may set it too), cached like
    // the volume.
    void setMuted(bool muted);
    bool muted() const { return muted_.load(std::memory_order_acquire); }

private:
    struct MixList
    {
        std::vector<std::shared_ptr<PlaybackSource>> sources;
    };
    struct Retired
    {
        const MixList *list;
        uint64_t mixSeq; // mixSeq_ when it was replaced
    };

    PulseOutput() = default;
    bool open(uint64_t timeoutUs, bool restoreVolume);
    void close();
    bool reconnect();
    void supervise();
    void lost();
    void publishLocked();
    void reclaimLocked();
    void updateCorkLocked();
    void applyCork();
    void queryVolume();
    void sendVolume(float volume);
    void querySinks();
    void queryServer();
    void placeStream();
    void publishDevices();
    pa_cvolume volumeFor(float volume) const;

    static void contextStateCallback(pa_context *context, void *userdata);
    static void streamStateCallback(pa_stream *stream, void *userdata);
    static void subscribeCallback(pa_context *context, pa_subscription_event_type_t type,
                                  uint32_t index, void *userdata);
    static void sinkInputCallback(pa_context *context, const pa_sink_input_info *info, int eol,
                                  void *userdata);
    static void volumeSetCallback(pa_context *context, int success, void *userdata);
    static void muteSetCallback(pa_context *context, int success, void *userdata);
    static void sinkListCallback(pa_context *context, const pa_sink_info *info, int eol,
                                 void *userdata);
    static void serverInfoCallback(pa_context *context, const pa_server_info *info, void *userdata);
    static void moveCallback(pa_context *context, int success, void *userdata);
    static void streamMovedCallback(pa_stream *stream, void *userdata);
    static void corkCallback(pa_stream *stream, int success, void *userdata);
    static void openTimeout(pa_mainloop_api *api, pa_time_event *event, const timeval *when,
                            void *userdata);
    static void writeCallback(pa_stream *stream, size_t bytes, void *userdata);
    void mix(float *out, size_t samples);

    int rate_ = 44100;
    pa_threaded_mainloop *loop_ = nullptr;

    // Guarded by the main loop lock:
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    bool streamReady_ = false;
    bool openTimedOut_ = false;
    bool corked_ = true;        // as last asked of the server
    bool corkInFlight_ = false; // asked, not yet answered: the next change waits for it
    bool wantRunning_ = false;  // some source in the mix plays
    int pendingVolumeSets_ = 0; // sent, not yet acknowledged: replies older than them are stale
    bool volumeKnown_ = false;
    bool volumeAnswered_ = false; // the first volume query was answered
    pa_cvolume serverVolume_{};   // the last volume the server reported, for the balance
    int pendingMuteSets_ = 0;     // as pendingVolumeSets_, for the mute
    struct Sink
    {
        std::string name;
        std::string description;
    };
    std::vector<Sink> sinks_;         // the last complete list
    std::vector<Sink> incomingSinks_; // a list being answered
    bool sinkQueryInFlight_ = false;
    bool sinkQueryAgain_ = false; // changed while a query was answered
    std::string defaultSink_;
    std::string wantedSink_; // empty: follow the default; kept across reconnects
    bool moveInFlight_ = false;

    std::atomic<bool> connected_{false}; // written under the main loop lock
    std::atomic<float> volume_{1.0f};    // the cache, any thread
    std::atomic<bool> muted_{false};     // the cache, any thread
    std::atomic<uint32_t> deviceChanges_{0};

    mutable std::mutex devicesMutex_; // taken inside the loop lock, never around it
    std::vector<Device> published_;   // guarded by devicesMutex_
    std::atomic<bool> stopping_{false};

    std::mutex controlMutex_; // mix changes and cork decisions; taken before the loop lock
    std::vector<std::shared_ptr<PlaybackSource>> sources_; // guarded by controlMutex_
    std::vector<Retired> retired_;                         // guarded by controlMutex_
    // The output callback reads mix_ between two increments of mixSeq_ (odd
    // while it reads); writers swap mix_ and free old lists once it moved on.
    std::atomic<const MixList *> mix_{nullptr};
    std::atomic<uint64_t> mixSeq_{0};
    std::vector<float> scratch_; // only on the output thread; sized once

    std::mutex superviseMutex_; // guards lost_ and wakes the supervisor
    std::condition_variable superviseWake_;
    bool lost_ = false;
    std::thread supervisor_;
};

} // namespace audio

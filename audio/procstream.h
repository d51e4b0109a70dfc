// A stream whose samples the caller makes (BASS_StreamCreate): a thread of
// its own asks the caller's STREAMPROC for float stereo frames at the output's
// rate whenever the playback ring has room, until the proc says it is done.
// Public members are safe from any thread.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/audiolib.h"
#include "audio/pcmring.h"

namespace audio {

class PulseOutput;

class ProcStream
{
public:
    ProcStream(DWORD handle, STREAMPROC *proc, void *user, std::shared_ptr<PulseOutput> output);
    ~ProcStream();
    ProcStream(const ProcStream &) = delete;
    ProcStream &operator=(const ProcStream &) = delete;

    bool play();
    bool stop();
    DWORD activeState() const;
    void setGain(float gain) { source_->gain = gain; }
    float gain() const { return source_->gain; }
    // Out of the mix for good; the proc is not called after join().
    void close();
    void join();

private:
    void run();

    const DWORD handle_;
    STREAMPROC *const proc_;
    void *const user_;
    const std::shared_ptr<PulseOutput> output_;
    const std::shared_ptr<PlaybackSource> source_;
    std::atomic<bool> abort_{false};
    std::atomic<bool> ended_{false}; // the proc is done and the ring played out
    std::mutex stateMutex_;          // serialises play, stop and close
    bool closed_ = false;            // guarded by stateMutex_
    std::thread thread_;             // after everything it uses
};

} // namespace audio

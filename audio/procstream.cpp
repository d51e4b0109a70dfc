/*
 * Plays sound that a callback supplies. A thread started by the constructor asks proc_ for float
 * frames whenever the ring has room, even before play(), and the output takes them from there.
 * Closing withdraws the source and wakes the thread so that join() can finish.
 */
#include "audio/procstream.h"

#include "audio/pulseoutput.h"

namespace audio {

namespace {

constexpr double ringSeconds = 0.4;
constexpr size_t chunkFrames = 2048;

} // namespace

// The cast drops a fraction of a frame before the channels are multiplied in: 48000 Hz gives 19200
// frames.
ProcStream::ProcStream(DWORD handle, STREAMPROC *proc, void *user,
                       std::shared_ptr<PulseOutput> output)
    : handle_(handle), proc_(proc), user_(user), output_(std::move(output)),
      source_(std::make_shared<PlaybackSource>(static_cast<size_t>(output_->rate() * ringSeconds) *
                                               PulseOutput::channels))
{
    thread_ = std::thread([this] { run(); });
}

ProcStream::~ProcStream()
{
    close();
    join();
}

bool ProcStream::play()
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (closed_)
        return false;
    output_->play(source_);
    return true;
}

bool ProcStream::stop()
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (closed_)
        return false;
    output_->pause(source_.get());
    return true;
}

DWORD ProcStream::activeState() const
{
    if (ended_ || !source_->playing)
        return BASS_ACTIVE_STOPPED;
    return BASS_ACTIVE_PLAYING;
}

void ProcStream::close()
{
    {
        std::lock_guard<std::mutex> lock(stateMutex_);
        if (closed_)
            return;
        // Set under the lock, so no later play() can hand the removed source back to the output.
        closed_ = true;
        output_->remove(source_.get());
    }
    // Must precede the wake: the waiting thread re-checks abort_ and would block again.
    abort_ = true;
    source_->consumed.wake();
}

void ProcStream::join()
{
    // The callback runs on this thread, which cannot join itself.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void ProcStream::run()
{
    std::vector<float> chunk(chunkFrames * PulseOutput::channels);
    for (;;) {
        source_->consumed.wait(
            [this] { return abort_ || source_->ring.space() >= PulseOutput::channels; });
        if (abort_)
            return;
        const size_t frames = std::min(chunkFrames, source_->ring.space() / PulseOutput::channels);
        const DWORD asked = DWORD(frames * PulseOutput::channels * sizeof(float));
        const DWORD answer = proc_(handle_, chunk.data(), asked, user_);
        // The end flag shares the value with the byte count; the cap keeps the write inside chunk.
        const DWORD bytes = std::min(answer & ~DWORD(BASS_STREAMPROC_END), asked);
        // Whole frames only: 20 stereo bytes are 5 floats, of which 4 are kept.
        const size_t samples =
            bytes / sizeof(float) / PulseOutput::channels * PulseOutput::channels;
        source_->ring.write(chunk.data(), samples);
        if (answer & BASS_STREAMPROC_END) {
            source_->inputEnded = true;
            // The state stays playing until the output has drained the last samples.
            source_->consumed.wait([this] { return abort_ || source_->ring.available() == 0; });
            ended_ = true;
            return;
        }
    }
}

} // namespace audio

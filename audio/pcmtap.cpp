#include "audio/pcmtap.h"

#include <cmath>

#include "audio/recorder.h"

namespace audio {

namespace {

// How long the held samples wait for the recording that a track change
// starts; the change comes back from the window as a new file well within it.
constexpr auto unclaimedCarry = std::chrono::seconds(2);
// Ten seconds of 48 kHz stereo at most, whatever happens.
constexpr size_t maxCarrySamples = 10 * 48000 * 2;

} // namespace

void PcmTap::feed(const float *samples, size_t count)
{
    if (!active_.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (!recorder_ && !carrying_)
        return;
    scratch_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const long v = std::lrintf(samples[i] * 32768.0f);
        scratch_[i] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
    if (!carrying_) {
        recorder_->push(scratch_.data(), count * sizeof(int16_t));
        return;
    }
    carry_.insert(carry_.end(), scratch_.begin(), scratch_.end());
    if (std::chrono::steady_clock::now() - carryStart_ > unclaimedCarry ||
        carry_.size() > maxCarrySamples)
        endCarry();
}

// No new file came for the change: the attached one goes on with what was
// held, or (with none) it goes.
void PcmTap::endCarry()
{
    carrying_ = false;
    if (recorder_ && !carry_.empty())
        recorder_->push(carry_.data(), carry_.size() * sizeof(int16_t));
    carry_.clear();
    carry_.shrink_to_fit();
    active_ = recorder_ != nullptr;
}

void PcmTap::trackChanged()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Two changes in a moment: the file the first one starts holds both, as
    // the window splits them one after the other.
    if (!recorder_ || carrying_)
        return;
    carrying_ = true;
    carryStart_ = std::chrono::steady_clock::now();
}

bool PcmTap::attach(const std::shared_ptr<Recorder> &recorder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (recorder_ || !recorder)
        return false;
    recorder_ = recorder;
    if (carrying_) {
        // Started by a track change: the file begins with the track's first sample.
        carrying_ = false;
        if (!carry_.empty())
            recorder_->push(carry_.data(), carry_.size() * sizeof(int16_t));
        carry_.clear();
        carry_.shrink_to_fit();
    }
    active_ = true;
    return true;
}

void PcmTap::detach(const Recorder *recorder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (recorder_.get() != recorder)
        return;
    recorder_.reset();
    // What is held waits a moment for the next recording.
    active_ = carrying_;
}

} // namespace audio

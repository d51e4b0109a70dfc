/*
 * Hands one stream's samples to at most one recorder; the mutex keeps feeding, attaching and
 * detaching from overlapping.
 */
#include "audio/pcmtap.h"

#include <cmath>

#include "audio/recorder.h"

namespace audio {

void PcmTap::feed(const float *samples, size_t count)
{
    if (!active_.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // detach() may have run between the unlocked check above and taking the lock.
    if (!recorder_)
        return;
    scratch_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const long v = std::lrintf(samples[i] * 32768.0f);
        // A sample of 1.0 scales to 32768, one too many for int16_t, and becomes 32767.
        scratch_[i] = static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v);
    }
    recorder_->push(scratch_.data(), count * sizeof(int16_t));
}

bool PcmTap::attach(const std::shared_ptr<Recorder> &recorder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (recorder_ || !recorder)
        return false;
    recorder_ = recorder;
    active_ = true;
    return true;
}

void PcmTap::detach(const Recorder *recorder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A late call for a recorder already replaced must not drop its successor.
    if (recorder_.get() != recorder)
        return;
    recorder_.reset();
    active_ = false;
}

} // namespace audio

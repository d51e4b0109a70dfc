// The decoded samples of one stream on their way into an encoder: turned into
// 16-bit and queued on the decoder thread, never waited for. The samples are
// the stream's own, before its volume, as the output will play them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace audio {

class Recorder;

class PcmTap
{
public:
    // Decoder thread: interleaved float stereo at the output's rate.
    void feed(const float *samples, size_t count);
    // Any thread: a recorder takes the samples (without one, feed() does nothing).
    bool active() const { return active_.load(std::memory_order_acquire); }

    // From the next samples on; false while another recorder is attached.
    bool attach(const std::shared_ptr<Recorder> &recorder);
    void detach(const Recorder *recorder);

private:
    std::atomic<bool> active_{false}; // a recorder is attached: the decoder looks no further
    std::mutex mutex_;                // guards recorder_ and scratch_; never held while waiting
    std::shared_ptr<Recorder> recorder_;
    std::vector<int16_t> scratch_;
};

} // namespace audio

// The decoded samples of one stream on their way into an encoder: turned into
// 16-bit and queued on the decoder thread, never waited for. The samples are
// the stream's own, before its volume, as the output plays them, handed over
// once heard.
#pragma once

#include <atomic>
#include <chrono>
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
    // Any thread: a recorder takes the samples, or samples are held for the
    // next one (without either, feed() does nothing).
    bool active() const { return active_.load(std::memory_order_acquire); }

    // Decoder thread, in order with feed(): the next track begins with the
    // next sample. The attached file ends here; what follows is held for the
    // recording the change starts (attached within a moment), or given back
    // to the attached file when none comes (the title stayed the same).
    void trackChanged();

    // From the next samples on, or from the start of the track that the last
    // change held; false while another recorder is attached.
    bool attach(const std::shared_ptr<Recorder> &recorder);
    void detach(const Recorder *recorder);

private:
    void endCarry();

    std::atomic<bool> active_{false}; // a recorder is attached or samples are held
    std::mutex mutex_;                // guards everything below; never held while waiting
    std::shared_ptr<Recorder> recorder_;
    std::vector<int16_t> scratch_;
    bool carrying_ = false;
    std::vector<int16_t> carry_; // the next track's samples, held for its file
    std::chrono::steady_clock::time_point carryStart_;
};

} // namespace audio

// Lock-free single-producer/single-consumer ring of interleaved float
// samples: the decoder thread writes, the output callback reads. Neither side
// ever waits on the other.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "audio/loudness.h"
#include "audio/outputsignal.h"
#include "audio/outputtap.h"

namespace audio {

class DownloadBuffer;

class PcmRing
{
public:
    explicit PcmRing(size_t samples) : data_(samples) {}

    size_t capacity() const { return data_.size(); }
    size_t available() const
    {
        return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }
    size_t space() const { return capacity() - available(); }
    // Samples written and read since the start: positions in the stream's sound.
    size_t totalWritten() const { return written_.load(std::memory_order_acquire); }
    size_t totalRead() const { return read_.load(std::memory_order_acquire); }

    // Producer only: copies n samples from stream position `from` that the
    // consumer has taken already (from + n <= totalRead()) and that the
    // producer has not written over since (it writes at most capacity() past
    // what was read).
    void copyTaken(size_t from, float *dst, size_t n) const
    {
        const size_t start = from % capacity();
        const size_t first = std::min(n, capacity() - start);
        std::memcpy(dst, data_.data() + start, first * sizeof(float));
        std::memcpy(dst + first, data_.data(), (n - first) * sizeof(float));
    }

    // Producer only: copies up to n samples, returns how many fit.
    size_t write(const float *src, size_t n)
    {
        const size_t w = written_.load(std::memory_order_relaxed);
        const size_t r = read_.load(std::memory_order_acquire);
        n = std::min(n, capacity() - (w - r));
        copyIn(w, src, n);
        written_.store(w + n, std::memory_order_release);
        return n;
    }

    // Consumer only: copies up to n samples, returns how many were there.
    size_t read(float *dst, size_t n)
    {
        const size_t r = read_.load(std::memory_order_relaxed);
        const size_t w = written_.load(std::memory_order_acquire);
        n = std::min(n, w - r);
        const size_t start = r % capacity();
        const size_t first = std::min(n, capacity() - start);
        std::memcpy(dst, data_.data() + start, first * sizeof(float));
        std::memcpy(dst + first, data_.data(), (n - first) * sizeof(float));
        read_.store(r + n, std::memory_order_release);
        return n;
    }

    // Consumer only: drops up to n samples unheard.
    void skip(size_t n)
    {
        const size_t r = read_.load(std::memory_order_relaxed);
        const size_t w = written_.load(std::memory_order_acquire);
        read_.store(r + std::min(n, w - r), std::memory_order_release);
    }

private:
    void copyIn(size_t w, const float *src, size_t n)
    {
        const size_t start = w % capacity();
        const size_t first = std::min(n, capacity() - start);
        std::memcpy(data_.data() + start, src, first * sizeof(float));
        std::memcpy(data_.data(), src + first, (n - first) * sizeof(float));
    }

    std::vector<float> data_;
    std::atomic<size_t> written_{0}; // total samples written; producer stores
    std::atomic<size_t> read_{0};    // total samples read; consumer stores
};

// What the output mixes for one channel: its decoded samples and its state.
struct PlaybackSource
{
    explicit PlaybackSource(size_t samples) : ring(samples) {}

    PcmRing ring;
    std::atomic<float> gain{1.0f}; // BASS_ATTRIB_VOL
    LoudnessState loudness;        // even loudness: see its own lines
    // A jump in the time shift: what the ring holds before this sample is
    // dropped unheard. Set by the decoder, read by the output callback.
    std::atomic<size_t> discardTo{0};
    std::atomic<int> channels{2};        // the stream's own count, 1 or 2; the ring is stereo
    std::atomic<bool> playing{false};    // set by the output's play/pause, read by its callback
    std::atomic<bool> inputEnded{false}; // the decoder has written its last sample
    std::atomic<bool> starved{false};    // the output found the ring empty while playing
    OutputSignal consumed;               // the output took samples (or the stream is closing)
    OutputTap tap;                       // what the output took, as heard
    // After an underrun the output keeps the source silent until its input
    // and ring hold refillBytes again or its download ended: short bursts of
    // sound are worse than one pause. Set before the source first plays; a
    // decoded sample in the ring counts as ringSampleBytes of input.
    std::shared_ptr<const DownloadBuffer> input;
    std::atomic<size_t> refillBytes{0};
    std::atomic<float> ringSampleBytes{0.0f};
    std::atomic<bool> refilling{false}; // the output's own state, read anywhere
    // The output once filled a whole block from it: the decoder is up to speed.
    bool sounded = false; // only the output's thread
};

} // namespace audio

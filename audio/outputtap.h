// The last frames one channel sent to the output: what is heard now, for
// levels, the spectrum and sample data. The output callback writes it
// without a lock or an allocation; any thread reads it. The ring is larger
// than a reader asks for, so a reader only retries when the writer lapped it.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace audio {

class OutputTap
{
public:
    static constexpr size_t channels = 2;
    static constexpr size_t frames = 2048; // the most a reader may ask for

    OutputTap()
    {
        for (auto &sample : ring_)
            sample.store(0.0f, std::memory_order_relaxed);
    }
    OutputTap(const OutputTap &) = delete;
    OutputTap &operator=(const OutputTap &) = delete;

    // Output thread only: appends interleaved frames, or silent ones when
    // samples is null.
    void write(const float *samples, size_t count)
    {
        while (count > 0) {
            const size_t piece = std::min(count, maxPiece);
            const uint64_t start = written_.load(std::memory_order_relaxed);
            for (size_t f = 0; f < piece; ++f) {
                const size_t at = static_cast<size_t>((start + f) % capacity) * channels;
                for (size_t c = 0; c < channels; ++c)
                    ring_[at + c].store(samples ? samples[f * channels + c] : 0.0f,
                                        std::memory_order_relaxed);
            }
            written_.store(start + piece, std::memory_order_release);
            if (samples)
                samples += piece * channels;
            count -= piece;
        }
    }

    // Any thread: the last count (at most frames) frames, oldest first,
    // interleaved; frames never written read as silence.
    void copyLast(float *out, size_t count) const
    {
        count = std::min(count, frames);
        for (int attempt = 0; attempt < 4; ++attempt) {
            const uint64_t end = written_.load(std::memory_order_acquire);
            const uint64_t begin = end - std::min<uint64_t>(end, count);
            const size_t silent = count - static_cast<size_t>(end - begin);
            std::fill(out, out + silent * channels, 0.0f);
            for (uint64_t f = begin; f < end; ++f) {
                const size_t at = static_cast<size_t>(f % capacity) * channels;
                float *dst = out + (silent + (f - begin)) * channels;
                for (size_t c = 0; c < channels; ++c)
                    dst[c] = ring_[at + c].load(std::memory_order_acquire);
            }
            // The writer may be busy up to maxPiece frames past what it
            // published; a frame is overwritten capacity frames later.
            const uint64_t now = written_.load(std::memory_order_acquire);
            if (now + maxPiece - begin <= capacity)
                return;
        }
    }

private:
    static constexpr size_t maxPiece = frames;
    static constexpr size_t capacity = 4 * frames;

    std::array<std::atomic<float>, capacity * channels> ring_;
    std::atomic<uint64_t> written_{0}; // frames written in total; the writer stores
};

} // namespace audio

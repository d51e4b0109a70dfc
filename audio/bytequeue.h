// Lock-free single-producer/single-consumer ring of bytes between a thread
// that must never wait (network, decoder) and a recorder's own thread. A push
// that does not fit is refused whole and counted, never waited for.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace audio {

class ByteQueue
{
public:
    explicit ByteQueue(size_t capacity) : data_(capacity) {}

    size_t capacity() const { return data_.size(); }
    size_t available() const
    {
        return written_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
    }

    // Producer only: all or nothing, so that a sample frame or a compressed
    // frame is never cut in two. False (and counted) when it does not fit.
    bool push(const void *src, size_t n)
    {
        if (n == 0)
            return true;
        const size_t w = written_.load(std::memory_order_relaxed);
        const size_t r = read_.load(std::memory_order_acquire);
        if (n > capacity() - (w - r)) {
            dropped_.fetch_add(n, std::memory_order_relaxed);
            return false;
        }
        const auto *bytes = static_cast<const uint8_t *>(src);
        const size_t start = w % capacity();
        const size_t first = std::min(n, capacity() - start);
        std::memcpy(data_.data() + start, bytes, first);
        std::memcpy(data_.data(), bytes + first, n - first);
        written_.store(w + n, std::memory_order_release);
        return true;
    }

    // Consumer only: copies up to n bytes, returns how many were there.
    size_t pop(void *dst, size_t n)
    {
        const size_t r = read_.load(std::memory_order_relaxed);
        const size_t w = written_.load(std::memory_order_acquire);
        n = std::min(n, w - r);
        auto *bytes = static_cast<uint8_t *>(dst);
        const size_t start = r % capacity();
        const size_t first = std::min(n, capacity() - start);
        std::memcpy(bytes, data_.data() + start, first);
        std::memcpy(bytes + first, data_.data(), n - first);
        read_.store(r + n, std::memory_order_release);
        return n;
    }

    // Bytes refused because the consumer fell behind; any thread.
    uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    std::vector<uint8_t> data_;
    std::atomic<size_t> written_{0}; // total bytes pushed; producer stores
    std::atomic<size_t> read_{0};    // total bytes popped; consumer stores
    std::atomic<uint64_t> dropped_{0};
};

} // namespace audio

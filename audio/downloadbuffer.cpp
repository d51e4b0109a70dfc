/*
 * A bounded byte ring that passes data from a writing thread to a reading one under a single
 * mutex. The unread bytes are the buffered_ slots from head_ on, wrapping at the end; write()
 * blocks while the ring is full and readFor() while it is empty. finish() lets the reader drain
 * what is left, whereas abort() stops both sides at once.
 */
#include "audio/downloadbuffer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace audio {

DownloadBuffer::DownloadBuffer(size_t capacity) : ring_(capacity), capacity_(capacity) {}

void DownloadBuffer::resize(size_t capacity)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t used = buffered_;
    // Never shrinks below the unread bytes, which move to the front in order: with head_ 6, size 8
    // and 4 bytes, slots 6, 7, 0, 1 become 0 to 3.
    capacity = std::max(capacity, used);
    std::vector<uint8_t> next(capacity);
    for (size_t i = 0; i < used; ++i)
        next[i] = ring_[(head_ + i) % ring_.size()];
    ring_.swap(next);
    head_ = 0;
    capacity_ = capacity;
    canWrite_.notify_all();
}

bool DownloadBuffer::write(const uint8_t *data, size_t size)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (size > 0) {
        canWrite_.wait(lock, [&] { return aborted_ || buffered_ < ring_.size(); });
        if (aborted_)
            return false;
        // Taken afresh on each pass, because resize() may swap the ring during the wait.
        const size_t cap = ring_.size();
        const size_t tail = (head_ + buffered_) % cap;
        // Stops at the ring's end: with size 8 and tail 6, 5 bytes go in as 2, then 3 from slot 0.
        const size_t n = std::min({size, cap - buffered_, cap - tail});
        std::memcpy(ring_.data() + tail, data, n);
        buffered_ += n;
        downloaded_ += n;
        data += n;
        size -= n;
        canRead_.notify_all();
    }
    return true;
}

void DownloadBuffer::finish()
{
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    canRead_.notify_all();
}

void DownloadBuffer::abort()
{
    std::lock_guard<std::mutex> lock(mutex_);
    aborted_ = true;
    canRead_.notify_all();
    canWrite_.notify_all();
}

long DownloadBuffer::readFor(uint8_t *data, size_t size, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto ready = [&] {
        return aborted_ || finished_ || buffered_ > 0;
    };
    if (timeoutMs < 0)
        canRead_.wait(lock, ready);
    else if (!canRead_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return -1;
    // 0 means the end and -1 a timeout; after finish() the remaining bytes still come out first.
    if (aborted_ || buffered_ == 0)
        return 0;
    const size_t cap = ring_.size();
    size_t done = 0;
    while (done < size && buffered_ > 0) {
        const size_t n = std::min({size - done, size_t(buffered_), cap - head_});
        std::memcpy(data + done, ring_.data() + head_, n);
        head_ = (head_ + n) % cap;
        buffered_ -= n;
        done += n;
    }
    canWrite_.notify_all();
    return static_cast<long>(done);
}

size_t DownloadBuffer::read(uint8_t *data, size_t size)
{
    return static_cast<size_t>(readFor(data, size, -1));
}

size_t DownloadBuffer::peek(uint8_t *data, size_t size, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Asking for more than the ring can hold would never be met, hence the minimum. On a timeout
    // the bytes present are copied, and none are consumed.
    canRead_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return aborted_ || finished_ || buffered_ >= std::min(size, ring_.size());
    });
    const size_t n = std::min(size, size_t(buffered_));
    for (size_t i = 0; i < n; ++i)
        data[i] = ring_[(head_ + i) % ring_.size()];
    return n;
}

void DownloadBuffer::waitFor(size_t bytes)
{
    std::unique_lock<std::mutex> lock(mutex_);
    canRead_.wait(lock, [&] {
        // Capped at the capacity, or a larger request would wait until finish() or abort().
        return aborted_ || finished_ || buffered_ >= std::min(bytes, size_t(capacity_));
    });
}

} // namespace audio

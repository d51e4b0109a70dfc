// The fixed-size ring between the network thread (writer) and the decoder
// thread (reader). Its capacity is set once, when the stream's bit rate is
// known, so memory never grows with listening time. The counters behind
// BASS_StreamGetFilePosition are readable from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace audio {

class DownloadBuffer
{
public:
    explicit DownloadBuffer(size_t capacity);

    // Changes the capacity, keeping the buffered bytes (never below them).
    void resize(size_t capacity);

    // Writer: blocks while the ring is full. False once abort() was called.
    bool write(const uint8_t *data, size_t size);
    // Writer: no more data will come (the server closed the connection).
    void finish();

    // Reader: blocks until data, the end or abort(). Returns 0 at the end.
    size_t read(uint8_t *data, size_t size);
    // Reader: like read() but gives up after timeoutMs without data (-1).
    long readFor(uint8_t *data, size_t size, int timeoutMs);
    // Reader: copies up to size buffered bytes without consuming them, once
    // that many are there, the download ended, or timeoutMs passed.
    size_t peek(uint8_t *data, size_t size, int timeoutMs);
    // Reader: blocks until at least `bytes` are buffered or the end or abort.
    void waitFor(size_t bytes);

    // Wakes both sides; later reads and writes fail at once.
    void abort();

    size_t capacity() const { return capacity_; }
    uint64_t downloaded() const { return downloaded_; }
    size_t buffered() const { return buffered_; }
    bool finished() const { return finished_; }

private:
    mutable std::mutex mutex_;
    std::condition_variable canRead_;
    std::condition_variable canWrite_;
    std::vector<uint8_t> ring_;       // guarded by mutex_
    size_t head_ = 0;                 // read position; guarded by mutex_
    std::atomic<size_t> buffered_{0}; // written under mutex_, read anywhere
    std::atomic<size_t> capacity_;    // written under mutex_, read anywhere
    std::atomic<uint64_t> downloaded_{0};
    std::atomic<bool> finished_{false};
    std::atomic<bool> aborted_{false};
};

} // namespace audio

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
#include <string>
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
    // *from, when given, gets the stream position of the first byte read.
    long readFor(uint8_t *data, size_t size, int timeoutMs, uint64_t *from = nullptr);
    // Reader: copies up to size buffered bytes without consuming them, once
    // that many are there, the download ended, or timeoutMs passed.
    size_t peek(uint8_t *data, size_t size, int timeoutMs);
    // Reader: blocks until at least `bytes` are buffered or the end or abort.
    void waitFor(size_t bytes);

    // Wakes both sides; later reads and writes fail at once.
    void abort();

    // Time shift: from now on what arrives is kept in the open file fd (which
    // the buffer owns from then on), the newest maxBytes of it, and the reader
    // reads from there. While dropOldest is set (the listener paused) the
    // writer never waits: the oldest bytes go, and a reader behind them moves
    // on to the oldest kept. Otherwise the writer waits while the reader is
    // maxBytes behind (a programme downloaded faster than it plays). A file
    // that cannot be written or read any more ends the time shift: the reader
    // goes on with what arrives next, and historyError() says why.
    bool keepHistory(int fd, uint64_t maxBytes);
    void setDropOldest(bool drop);
    // Reader: goes on from this stream position, within what is kept (the
    // time shift); returns where it goes on from.
    uint64_t seekTo(uint64_t position);
    bool keepsHistory() const { return history_; }
    // Stream positions (bytes since the stream opened): the oldest byte kept,
    // and the next byte the reader reads.
    uint64_t historyStart() const;
    uint64_t readPosition() const;
    // Bytes the reader never got: dropped before it came to them.
    uint64_t skipped() const { return skipped_; }
    // Why the time shift ended, in the system's words; empty while it goes on
    // or never began.
    std::string historyError() const;

    // The memory ring's size: what pre-buffering fills.
    size_t capacity() const { return capacity_; }
    uint64_t downloaded() const { return downloaded_; }
    size_t buffered() const { return buffered_; }
    bool finished() const { return finished_; }

    ~DownloadBuffer();
    DownloadBuffer(const DownloadBuffer &) = delete;
    DownloadBuffer &operator=(const DownloadBuffer &) = delete;

private:
    bool writeHistoryLocked(uint64_t position, const uint8_t *data, size_t size);
    bool readHistoryLocked(uint64_t position, uint8_t *data, size_t size) const;
    void endHistoryLocked(int error);
    size_t readLocked(uint8_t *data, size_t size);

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

    // The time shift; guarded by mutex_ (history_ and skipped_ readable anywhere).
    std::atomic<bool> history_{false};
    int historyFd_ = -1;
    uint64_t historyBytes_ = 0; // the file's size: the most it keeps
    // Written under mutex_, read anywhere: callers never wait for the file.
    std::atomic<uint64_t> historyStart_{0}; // stream position of the oldest byte kept
    std::atomic<uint64_t> readPos_{0};      // stream position of the reader
    std::atomic<bool> dropOldest_{false};
    std::atomic<uint64_t> skipped_{0};
    std::string historyError_;
};

} // namespace audio

/*
 * Passes the stream's bytes from a writer thread to a reader thread through one of two stores, a
 * ring in memory or a file that is itself written round and round. history_ says which one is in
 * use; it can change while either side waits, so the waiting loops look at it again after waking.
 * Positions count bytes since the stream began, and in both stores buffered_ equals downloaded_
 * minus readPos_. keepHistory() moves the waiting bytes from ring to file, and a file error
 * switches back to an empty ring.
 */
#include "audio/downloadbuffer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "audio/debuglog.h"

#include <unistd.h>

namespace audio {

DownloadBuffer::DownloadBuffer(size_t capacity) : ring_(capacity), capacity_(capacity) {}

DownloadBuffer::~DownloadBuffer()
{
    if (historyFd_ >= 0)
        ::close(historyFd_);
}

void DownloadBuffer::resize(size_t capacity)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (history_) {
        // The file holds the bytes; the size only sets what pre-buffering fills.
        capacity_ = capacity;
        return;
    }
    const size_t used = buffered_;
    // Never below what waits unread: asked for 100 with 300 buffered, the ring gets 300.
    capacity = std::max(capacity, used);
    std::vector<uint8_t> next(capacity);
    // Unwraps the bytes so that the oldest lands at index 0. With 4 bytes from head 6 in a ring of
    // 8, indexes 6, 7, 0, 1 become 0 to 3.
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
        if (history_) {
            // The reader can end the time shift while the writer waits here, so a cleared history_
            // has to wake it too.
            canWrite_.wait(lock, [&] {
                return aborted_ || !history_ || dropOldest_ ||
                       downloaded_ - readPos_ < historyBytes_;
            });
            if (aborted_)
                return false;
            if (!history_)
                continue; // the file failed meanwhile: the ring takes it
            const uint64_t end = downloaded_;
            // At most one file's worth per pass, so a single write never laps itself.
            size_t n = static_cast<size_t>(std::min<uint64_t>(size, historyBytes_));
            if (!dropOldest_)
                n = static_cast<size_t>(std::min<uint64_t>(n, historyBytes_ - (end - readPos_)));
            // The bytes about to be written over leave first, so the reader
            // never reads a half-replaced part.
            if (end + n - historyStart_ > historyBytes_)
                historyStart_ = end + n - historyBytes_;
            // With room for 1000, bytes 500 to 1499 kept and 200 arriving, the oldest kept becomes
            // 700. A reader still at 600 moves to 700 and skipped_ grows by 100.
            if (readPos_ < historyStart_) {
                if (skipped_ == 0)
                    debugLog("time shift: the oldest kept goes on");
                skipped_ += historyStart_ - readPos_;
                readPos_ = historyStart_.load();
            }
            if (!writeHistoryLocked(end, data, n)) {
                endHistoryLocked(errno);
                // data and size have not moved, so the whole piece goes to the ring on the next
                // pass.
                continue;
            }
            // Counted only once the file has it all, so the reader is never offered bytes that are
            // not there yet.
            downloaded_ += n;
            buffered_ = static_cast<size_t>(downloaded_ - readPos_);
            data += n;
            size -= n;
            canRead_.notify_all();
            continue;
        }
        canWrite_.wait(lock, [&] { return aborted_ || history_ || buffered_ < ring_.size(); });
        if (aborted_)
            return false;
        // keepHistory() has emptied ring_, and the modulo below would divide by zero.
        if (history_)
            continue;
        const size_t cap = ring_.size();
        const size_t tail = (head_ + buffered_) % cap;
        // Bounded by the input, the free room and the distance to the ring's end. In a ring of 8
        // with tail 7 and plenty free, 5 bytes go as 1 and then 4 from index 0.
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
    // What is already buffered can still be read; the reader sees the end only after that.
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

// With the lock held: takes up to size of the buffered bytes.
size_t DownloadBuffer::readLocked(uint8_t *data, size_t size)
{
    if (history_) {
        const size_t n = std::min(size, size_t(buffered_));
        if (!readHistoryLocked(readPos_, data, n)) {
            // This empties the buffer, so the 0 returned here means "wait again" to readFor(), not
            // the end of the stream.
            endHistoryLocked(errno);
            return 0;
        }
        readPos_ += n;
        buffered_ -= n;
        return n;
    }
    const size_t cap = ring_.size();
    size_t done = 0;
    while (done < size && buffered_ > 0) {
        const size_t n = std::min({size - done, size_t(buffered_), cap - head_});
        std::memcpy(data + done, ring_.data() + head_, n);
        head_ = (head_ + n) % cap;
        buffered_ -= n;
        done += n;
    }
    readPos_ += done;
    return done;
}

long DownloadBuffer::readFor(uint8_t *data, size_t size, int timeoutMs, uint64_t *from)
{
    std::unique_lock<std::mutex> lock(mutex_);
    const auto ready = [&] {
        return aborted_ || finished_ || buffered_ > 0;
    };
    for (;;) {
        if (timeoutMs < 0)
            canRead_.wait(lock, ready);
        else if (!canRead_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
            return -1;
        // An abort ends reading even with bytes left. Otherwise an empty buffer here means the
        // download finished.
        if (aborted_ || buffered_ == 0)
            return 0;
        // Taken under the same lock as the read and before it moves readPos_, so bytes dropped by
        // the writer cannot put it off.
        if (from)
            *from = readPos_;
        const size_t done = readLocked(data, size);
        canWrite_.notify_all();
        if (done > 0)
            return static_cast<long>(done);
        // The file failed: what arrives next comes through the ring.
    }
}

size_t DownloadBuffer::read(uint8_t *data, size_t size)
{
    // A negative timeout waits without limit, so -1 never comes back to be cast.
    return static_cast<size_t>(readFor(data, size, -1));
}

size_t DownloadBuffer::peek(uint8_t *data, size_t size, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // The outcome of the wait is ignored: after a timeout, whatever has arrived is copied, perhaps
    // nothing. The request is capped at the capacity because a full ring could never satisfy more.
    canRead_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return aborted_ || finished_ || buffered_ >= std::min(size, size_t(capacity_));
    });
    const size_t n = std::min(size, size_t(buffered_));
    if (history_) {
        if (readHistoryLocked(readPos_, data, n))
            return n;
        endHistoryLocked(errno);
        return 0;
    }
    for (size_t i = 0; i < n; ++i)
        data[i] = ring_[(head_ + i) % ring_.size()];
    return n;
}

void DownloadBuffer::waitFor(size_t bytes)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Without the cap, a request larger than the ring would wait forever, with the writer blocked
    // on a full ring.
    canRead_.wait(lock, [&] {
        return aborted_ || finished_ || buffered_ >= std::min(bytes, size_t(capacity_));
    });
}

bool DownloadBuffer::keepHistory(int fd, uint64_t maxBytes)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The file must hold at least a full ring, since all that waits there moves into it. A refused
    // descriptor is closed here, as the buffer owns it either way.
    if (history_ || fd < 0 || maxBytes < ring_.size()) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    historyFd_ = fd;
    historyBytes_ = maxBytes;
    // Bytes read before this are not in the file, so the reader cannot go back beyond its present
    // position.
    historyStart_ = readPos_.load();
    // What waits in the ring goes first.
    std::vector<uint8_t> waiting(buffered_);
    for (size_t i = 0; i < waiting.size(); ++i)
        waiting[i] = ring_[(head_ + i) % ring_.size()];
    if (!writeHistoryLocked(readPos_, waiting.data(), waiting.size())) {
        debugLog("time shift: %s", std::strerror(errno));
        ::close(historyFd_);
        historyFd_ = -1;
        return false;
    }
    // Set only after the copy succeeded; until then the ring is untouched and simply stays in use
    // after a failure.
    history_ = true;
    head_ = 0;
    ring_.clear();
    ring_.shrink_to_fit();
    canWrite_.notify_all();
    return true;
}

void DownloadBuffer::setDropOldest(bool drop)
{
    debugLog("time shift: %s", drop ? "paused" : "playing");
    dropOldest_ = drop;
    // A writer that waits does not hold the lock; one that holds it (writing
    // the file) reads the flag before it waits again. Either way no caller
    // waits for the disk.
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    canWrite_.notify_all();
}

uint64_t DownloadBuffer::seekTo(uint64_t position)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!history_)
        return readPos_;
    const uint64_t oldest = historyStart_;
    const uint64_t newest = downloaded_;
    // With 700 to 1700 kept, a request for 200 goes on from 700 with 1000 bytes buffered. One
    // beyond 1700 leaves the reader waiting for new data.
    readPos_ = std::clamp<uint64_t>(position, oldest, newest);
    buffered_ = static_cast<size_t>(downloaded_ - readPos_);
    canWrite_.notify_all();
    canRead_.notify_all();
    return readPos_;
}

uint64_t DownloadBuffer::historyStart() const
{
    // The ring keeps nothing behind the reader, so without the file the oldest byte is the next
    // one to read.
    return history_ ? historyStart_.load() : readPos_.load();
}

uint64_t DownloadBuffer::readPosition() const
{
    return readPos_;
}

std::string DownloadBuffer::historyError() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return historyError_;
}

bool DownloadBuffer::writeHistoryLocked(uint64_t position, const uint8_t *data, size_t size)
{
    while (size > 0) {
        // A stream position maps to the file by its remainder. With a file of 1000, 300 bytes at
        // position 1900 go as 100 at offset 900 and 200 at offset 0.
        const uint64_t at = position % historyBytes_;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(size, historyBytes_ - at));
        const ssize_t written = ::pwrite(historyFd_, data, n, static_cast<off_t>(at));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A count of zero sets no errno, and the callers pass errno on as the reason.
            if (written == 0)
                errno = EIO;
            return false;
        }
        position += uint64_t(written);
        data += written;
        size -= size_t(written);
    }
    return true;
}

bool DownloadBuffer::readHistoryLocked(uint64_t position, uint8_t *data, size_t size) const
{
    while (size > 0) {
        const uint64_t at = position % historyBytes_;
        const size_t n = static_cast<size_t>(std::min<uint64_t>(size, historyBytes_ - at));
        const ssize_t got = ::pread(historyFd_, data, n, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // Zero means the file ends before this offset; the bytes are missing, so it counts as
            // an error too.
            if (got == 0)
                errno = EIO;
            return false;
        }
        position += uint64_t(got);
        data += got;
        size -= size_t(got);
    }
    return true;
}

// With the lock held: the file failed. Playback goes on live: the ring takes
// what arrives from now on, and what the file held is given up.
void DownloadBuffer::endHistoryLocked(int error)
{
    historyError_ = std::strerror(error ? error : EIO);
    debugLog("time shift ends: %s", historyError_.c_str());
    history_ = false;
    ::close(historyFd_);
    historyFd_ = -1;
    // The unread bytes are lost with the file, so they count as skipped and the reader moves to
    // the newest position, which keeps later positions true to the stream.
    skipped_ += downloaded_ - readPos_;
    readPos_ = downloaded_.load();
    buffered_ = 0;
    head_ = 0;
    // keepHistory() gave this memory back. capacity_ may have been changed by resize() since, and
    // the new ring follows it.
    ring_.assign(capacity_, 0);
    canWrite_.notify_all();
    canRead_.notify_all();
}

} // namespace audio

/*
 * Moves a stream's bytes through a queue to a RecordWriter on a thread of its own. push() fills
 * the queue and wakes run(), which empties it in chunks of up to 64 KiB; stop() sets a flag, after
 * which run() drains the queue a last time and completes the file. A failed write ends the writing
 * but not the loop, so the queue is still emptied.
 */
#include "audio/recorder.h"

#include <vector>

#include "audio/debuglog.h"

namespace audio {

namespace {
constexpr size_t chunkBytes = 64 * 1024;
}

Recorder::Recorder(std::unique_ptr<RecordWriter> writer, size_t queueBytes)
    : queue_(queueBytes), writer_(std::move(writer))
{
    thread_ = std::thread([this] { run(); });
}

Recorder::~Recorder()
{
    stop();
    join();
}

bool Recorder::push(const void *data, size_t size)
{
    if (stopping_.load(std::memory_order_acquire))
        return false;
    const bool queued = queue_.push(data, size);
    wake_.notify();
    return queued;
}

void Recorder::stop()
{
    stopping_.store(true, std::memory_order_release);
    wake_.wake();
}

void Recorder::join()
{
    if (thread_.joinable())
        thread_.join();
}

void Recorder::run()
{
    std::vector<uint8_t> chunk(chunkBytes);
    bool ok = true;
    for (;;) {
        wake_.wait(
            [this] { return queue_.available() > 0 || stopping_.load(std::memory_order_acquire); });
        // The stop flag is read before the queue: bytes pushed before stop() are written.
        const bool last = stopping_.load(std::memory_order_acquire);
        size_t n;
        while ((n = queue_.pop(chunk.data(), chunk.size())) > 0) {
            if (ok && !writer_->write(chunk.data(), n)) {
                ok = false;
                // Stored before failed_, so that whoever sees failed() true also reads the error
                // number that belongs to it.
                systemError_ = writer_->systemError();
                failed_ = true;
                writer_->abandon();
                debugLog("recording: the file could not be written; the rest is dropped");
            }
        }
        if (last)
            break;
    }
    if (ok && !writer_->finish()) {
        systemError_ = writer_->systemError();
        failed_ = true;
    }
    if (queue_.dropped() > 0)
        debugLog("recording: %llu bytes dropped while the disk was behind",
                 static_cast<unsigned long long>(queue_.dropped()));
    // Set last, so done() also means that failed() and systemError() are final.
    done_ = true;
}

} // namespace audio

// One recording: a queue that the stream's thread fills without ever waiting
// and a thread of the recording's own that empties it into a file writer, so
// that a slow or full disk never holds up the network, the decoder or the
// output. What does not fit into the queue is dropped and counted.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "audio/bytequeue.h"
#include "audio/outputsignal.h"

namespace audio {

// Turns the queued bytes into a file; only ever called on the recorder's thread.
class RecordWriter
{
public:
    virtual ~RecordWriter() = default;
    // The next bytes, in the order they were pushed. False on a failure
    // (the disk is full): the writer has left its file as good as it can.
    virtual bool write(const uint8_t *data, size_t size) = 0;
    // No more bytes will come: completes and closes the file.
    virtual bool finish() = 0;
    // A failure ended the recording early: closes what is there.
    virtual void abandon() = 0;
    // The system's error number of the failure, 0 when it is not known.
    virtual int systemError() const { return 0; }
};

class Recorder
{
public:
    Recorder(std::unique_ptr<RecordWriter> writer, size_t queueBytes);
    // Stops (if not done yet) and waits until the file is complete.
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    // One producer thread: queues all the bytes or none; never blocks.
    bool push(const void *data, size_t size);
    // Any thread: no more bytes. The thread writes what is queued, completes
    // the file and ends; this returns at once.
    void stop();
    // Waits for the thread to end (after stop()).
    void join();

    bool stopped() const { return stopping_.load(std::memory_order_acquire); }
    // The file is complete (or given up on) and closed.
    bool done() const { return done_.load(std::memory_order_acquire); }
    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // Why writing failed: the system's error number, 0 when not known (or none).
    int systemError() const { return systemError_.load(std::memory_order_acquire); }
    uint64_t droppedBytes() const { return queue_.dropped(); }

private:
    void run();

    ByteQueue queue_;
    OutputSignal wake_;                    // producer and stop() notify, the thread waits
    std::unique_ptr<RecordWriter> writer_; // only the recorder's thread
    std::atomic<bool> stopping_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::atomic<int> systemError_{0}; // stored before failed_
    std::thread thread_;
};

} // namespace audio

// A byte stream to a server (plain TCP, or TLS over it) whose blocking calls
// give up within a limit. Used by one thread at a time; interrupt() may be
// called from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace audio {

// When a blocking network call gives up: at a deadline (av_gettime_relative
// clock, 0 = none) or as soon as one of the flags is set by another thread.
struct WaitLimit
{
    int64_t deadlineUs = 0;
    const std::atomic<bool> *cancel = nullptr;
    const std::atomic<bool> *abort = nullptr;

    bool cancelled() const;
    bool expired() const;
    // How long a poll() may sleep before the limit must be looked at again.
    int pollMs() const;
};

// Results of Transport calls below zero.
enum : long
{
    NetTimedOut = -1,
    NetCancelled = -2,
    NetFailed = -3
};

// Waits until fd is ready for events: 0, or one of the codes above.
long waitReady(int fd, short events, const WaitLimit &limit);

class Transport
{
public:
    virtual ~Transport() = default;
    // What has arrived, waiting within the limit: > 0 bytes, 0 when the
    // server closed, or a code above.
    virtual long receive(uint8_t *data, size_t size, const WaitLimit &limit) = 0;
    // 0 when everything was sent, or a code above.
    virtual long sendAll(const uint8_t *data, size_t size, const WaitLimit &limit) = 0;
    // Makes a blocked or later call return at once; any thread.
    virtual void interrupt() = 0;
};

} // namespace audio

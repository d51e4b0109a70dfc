#include "audio/transport.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>

extern "C" {
#include <libavutil/time.h>
}

namespace audio {

namespace {
// Flags are looked at this often while a call waits.
constexpr int pollSliceMs = 100;
} // namespace

bool WaitLimit::cancelled() const
{
    return (cancel && *cancel) || (abort && *abort);
}

bool WaitLimit::expired() const
{
    return deadlineUs != 0 && av_gettime_relative() >= deadlineUs;
}

int WaitLimit::pollMs() const
{
    if (deadlineUs == 0)
        return pollSliceMs;
    const int64_t leftMs = (deadlineUs - av_gettime_relative() + 999) / 1000;
    return static_cast<int>(std::clamp<int64_t>(leftMs, 0, pollSliceMs));
}

long waitReady(int fd, short events, const WaitLimit &limit)
{
    for (;;) {
        if (limit.cancelled())
            return NetCancelled;
        if (limit.expired())
            return NetTimedOut;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, limit.pollMs());
        if (n > 0)
            return 0; // ready, or an error the next call reports
        if (n < 0 && errno != EINTR)
            return NetFailed;
    }
}

} // namespace audio

/*
 * Passes bytes both ways between each accepted client and an upstream connection of its own, on
 * the thread the listener gives that client. A stalled relay stops reading, so bytes wait in the
 * small kernel buffers and go on afterwards. When either side closes or fails, both sockets are
 * closed.
 */
#include "tests/support/stallrelay.h"

#include <chrono>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr int smallBuffer = 4096;

} // namespace

StallRelay::~StallRelay()
{
    listener_.stop();
}

bool StallRelay::start(quint16 upstreamPort)
{
    upstreamPort_ = upstreamPort;
    LoopbackListener::Options options;
    options.socketBuffer = smallBuffer;
    return listener_.start([this](int client) { relay(client); }, options);
}

void StallRelay::relay(int client)
{
    // Numbers start at 0: with a deadBefore_ of 2, connections 0 and 1 stay mute and number 2
    // passes.
    const int number = connections_++;
    const int upstream = connectLoopback(upstreamPort_, smallBuffer);
    if (upstream < 0) {
        ::close(client);
        return;
    }
    char buffer[2048];
    bool open = true;
    while (open && !listener_.stopping()) {
        if (stalled_ || number < deadBefore_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        pollfd p[2] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}};
        if (::poll(p, 2, 20) <= 0)
            continue;
        for (int i = 0; i < 2 && open && !stalled_; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(p[i].fd, buffer, sizeof buffer, 0);
            open = n > 0 && ::send(p[1 - i].fd, buffer, size_t(n), MSG_NOSIGNAL) == n;
        }
    }
    ::close(upstream);
    ::close(client);
}

} // namespace testsupport

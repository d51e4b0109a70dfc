/*
 * Listens on a loopback port that the kernel picks and runs the handler for each accepted
 * connection on a thread of its own. start() stores the handler and options before it launches the
 * accept thread, which reads them without a lock. stop() ends that thread first and then joins the
 * connection threads, so it returns only once each handler has returned.
 */
#include "tests/support/loopbacklistener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

void setBuffers(int fd, int bytes)
{
    if (bytes <= 0)
        return;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

sockaddr_in loopback(quint16 port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    return addr;
}

} // namespace

bool LoopbackListener::start(std::function<void(int fd)> handler, Options options)
{
    handler_ = std::move(handler);
    options_ = options;
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return false;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    setBuffers(listenFd_, options.socketBuffer); // accepted sockets inherit them
    sockaddr_in addr = loopback(0);
    if (::bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) < 0 ||
        ::listen(listenFd_, 16) < 0)
        return false;
    // The bind asked for port 0, so the real port is known only from the socket itself.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return true;
}

void LoopbackListener::stop()
{
    stopping_ = true;
    // Wakes a poll() in progress; stopping_ is already set, so the loop then ends. The descriptor
    // is closed only after the joins, so its number cannot be reused while the accept thread still
    // polls it.
    if (listenFd_ >= 0)
        ::shutdown(listenFd_, SHUT_RDWR);
    if (acceptThread_.joinable())
        acceptThread_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections.swap(connections_);
    }
    for (auto &t : connections)
        t.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    listenFd_ = -1;
}

void LoopbackListener::acceptLoop()
{
    // Linux does not pass the non-blocking flag on from the listening socket, so it is asked for
    // at each accept.
    const int flags = SOCK_CLOEXEC | (options_.nonBlocking ? SOCK_NONBLOCK : 0);
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // A timeout and an error both lead back to the check of stopping_, at the latest after 50
        // ms.
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, flags);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back([this, fd] { handler_(fd); });
    }
}

int connectLoopback(quint16 port, int socketBuffer)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // Set before connecting, since TCP settles its window scaling in the handshake.
    setBuffers(fd, socketBuffer);
    const sockaddr_in addr = loopback(port);
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace testsupport

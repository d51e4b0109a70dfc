// A listening TCP socket on 127.0.0.1 for the test servers: an accept thread
// hands every connection to a thread of its own running the handler, which
// owns (and closes) the socket. Destroying or stopping it joins everything.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <QtGlobal>

namespace testsupport {

class LoopbackListener
{
public:
    struct Options
    {
        int socketBuffer = 0;     // SO_RCVBUF/SO_SNDBUF of accepted sockets, 0 = kernel's
        bool nonBlocking = false; // accepted sockets are non-blocking
    };

    LoopbackListener() = default;
    ~LoopbackListener() { stop(); }
    LoopbackListener(const LoopbackListener &) = delete;
    LoopbackListener &operator=(const LoopbackListener &) = delete;

    bool start(std::function<void(int fd)> handler, Options options);
    bool start(std::function<void(int fd)> handler) { return start(std::move(handler), {}); }
    // Stops accepting and waits for every handler; handlers watch stopping().
    void stop();
    bool stopping() const { return stopping_; }
    quint16 port() const { return port_; }

private:
    void acceptLoop();

    std::function<void(int)> handler_; // set before the accept thread starts
    Options options_;
    int listenFd_ = -1;
    quint16 port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> connections_; // guarded by mutex_
};

// A connected socket to 127.0.0.1:port, or -1. socketBuffer as above.
int connectLoopback(quint16 port, int socketBuffer = 0);

} // namespace testsupport

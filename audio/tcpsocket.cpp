/*
 * Turns a host name into a connected non-blocking socket and moves bytes through it, with its
 * network waits bounded by a WaitLimit. connect() gets the address list from lookUp(), then tries
 * the addresses in list order until one accepts. receive() and sendAll() call the socket first and
 * go to waitReady() only when it would block. interrupt() stops the traffic from another thread,
 * while the descriptor stays open until the destructor.
 */
#include "audio/tcpsocket.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <thread>
#include <vector>

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

extern "C" {
#include <libavutil/time.h>
}

#include "audio/audiolib.h"
#include "audio/debuglog.h"

namespace audio {

namespace {

// The answer of one getaddrinfo() call, shared with the thread that makes it.
struct Lookup
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;    // guarded by mutex
    int status = EAI_AGAIN;   // guarded by mutex
    addrinfo *list = nullptr; // guarded by mutex; freed with the last owner

    // Runs when the later of the caller and the lookup thread lets go, so an answer that comes
    // after the caller gave up is still freed.
    ~Lookup()
    {
        if (list)
            freeaddrinfo(list);
    }
};

// getaddrinfo() cannot be interrupted, so a name is looked up on a thread of
// its own: the caller gives up at its limit and the thread finishes alone.
// Numeric addresses need no thread.
long lookUp(const std::string &host, int port, const WaitLimit &limit,
            std::shared_ptr<Lookup> *result)
{
    auto lookup = std::make_shared<Lookup>();
    const std::string service = std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // With AI_NUMERICHOST the call only parses the text and asks no name server, so it can run on
    // the caller's thread.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &lookup->list) == 0) {
        lookup->status = 0;
        *result = lookup;
        return 0;
    }
    lookup->list = nullptr;
    // Captured by value, because a caller that timed out or was cancelled has returned while this
    // thread still runs.
    std::thread([lookup, host, service] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo *list = nullptr;
        const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
        std::lock_guard<std::mutex> lock(lookup->mutex);
        lookup->status = status;
        lookup->list = status == 0 ? list : nullptr;
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(lookup->mutex);
    // The mutex is released only inside wait_for(), so a finished answer cannot slip in unseen
    // between the test and the wait; the limit is checked again after each wait.
    while (!lookup->finished) {
        if (limit.cancelled())
            return NetCancelled;
        if (limit.expired())
            return NetTimedOut;
        lookup->done.wait_for(lock, std::chrono::milliseconds(limit.pollMs()));
    }
    *result = lookup;
    return 0;
}

const char *lookupReason(int status)
{
    switch (status) {
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
    case EAI_FAIL:
        return "host not found";
    default:
        return "host name lookup failed";
    }
}

const char *connectReason(int err)
{
    switch (err) {
    case ECONNREFUSED:
        return "connection refused";
    case EHOSTUNREACH:
        return "no route to host";
    case ENETUNREACH:
        return "network unreachable";
    case ETIMEDOUT:
        return "timed out";
    case ECONNRESET:
        return "connection reset";
    default:
        return "connection failed";
    }
}

} // namespace

std::unique_ptr<TcpSocket> TcpSocket::connect(const std::string &host, int port,
                                              const WaitLimit &limit, int *error,
                                              std::string *reason)
{
    // A time-out overrides the text passed in, so the "cancelled" given below reaches the caller
    // only when the code is not NetTimedOut.
    const auto failed = [&](long code, const std::string &text) {
        *error = code == NetTimedOut ? BASS_ERROR_TIMEOUT : BASS_ERROR_FILEOPEN;
        *reason = code == NetTimedOut ? "timed out" : text;
        return nullptr;
    };
    std::shared_ptr<Lookup> lookup;
    if (const long rc = lookUp(host, port, limit, &lookup))
        return failed(rc, "cancelled");
    if (lookup->status != 0)
        return failed(NetFailed, lookupReason(lookup->status));

    std::vector<const addrinfo *> addresses;
    for (const addrinfo *ai = lookup->list; ai; ai = ai->ai_next)
        addresses.push_back(ai);
    int lastErrno = ECONNREFUSED;
    for (size_t i = 0; i < addresses.size(); ++i) {
        const addrinfo *ai = addresses[i];
        const int fd = ::socket(ai->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) {
            lastErrno = errno;
            continue;
        }
        // An address that does not answer leaves time for the next ones.
        WaitLimit attempt = limit;
        // Each address gets an equal share of the time left: with 9 s and three addresses the
        // first gets 3 s, and if it is refused at once the second may use 4.5 s. A zero deadlineUs
        // is passed on as it is.
        if (limit.deadlineUs != 0) {
            const int64_t left = limit.deadlineUs - av_gettime_relative();
            attempt.deadlineUs = av_gettime_relative() + left / int64_t(addresses.size() - i);
        }
        long rc = 0;
        if (::connect(fd, ai->ai_addr, ai->ai_addrlen) < 0) {
            if (errno != EINPROGRESS) {
                lastErrno = errno;
                ::close(fd);
                continue;
            }
            rc = waitReady(fd, POLLOUT, attempt);
        }
        // Being writable only says that the attempt has ended; SO_ERROR says whether it succeeded.
        int soError = 0;
        socklen_t len = sizeof soError;
        if (rc == 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &len) == 0 && soError == 0)
            return std::unique_ptr<TcpSocket>(new TcpSocket(fd));
        ::close(fd);
        // Only the caller's own limit ends the search; an attempt that merely used up its share
        // goes on to the next address.
        if (rc == NetCancelled || (rc == NetTimedOut && limit.expired()))
            return failed(rc, "cancelled");
        lastErrno = rc == NetTimedOut ? ETIMEDOUT : soError;
    }
    debugLog("connect to %s:%d failed: %s", host.c_str(), port, std::strerror(lastErrno));
    return failed(lastErrno == ETIMEDOUT ? NetTimedOut : NetFailed, connectReason(lastErrno));
}

TcpSocket::~TcpSocket()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ::close(fd_);
    fd_ = -1;
}

void TcpSocket::interrupt()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // shutdown() wakes a thread polling this socket but keeps the descriptor number taken, so
    // receive() cannot end up reading an unrelated file that reused it.
    if (fd_ >= 0)
        ::shutdown(fd_, SHUT_RDWR);
}

long TcpSocket::receive(uint8_t *data, size_t size, const WaitLimit &limit)
{
    for (;;) {
        const ssize_t n = ::recv(fd_, data, size, 0);
        if (n >= 0)
            return static_cast<long>(n);
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return NetFailed;
        if (const long rc = waitReady(fd_, POLLIN, limit))
            return rc;
    }
}

// Returns 0 only once the kernel has taken all the bytes; after another result, part of them may
// already have been sent.
long TcpSocket::sendAll(const uint8_t *data, size_t size, const WaitLimit &limit)
{
    while (size > 0) {
        // MSG_NOSIGNAL makes a write to a closed connection fail here instead of raising SIGPIPE,
        // which by default ends the process.
        const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return NetFailed;
        if (const long rc = waitReady(fd_, POLLOUT, limit))
            return rc;
    }
    return 0;
}

} // namespace audio

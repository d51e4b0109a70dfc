// A TCP connection whose name lookup, connect, reads and writes all give up
// within a WaitLimit.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "audio/transport.h"

namespace audio {

class TcpSocket final : public Transport
{
public:
    // Looks the host up and tries its addresses in turn, sharing the time
    // left among them. Null on failure, with *error a BASS error code and
    // *reason a short text ("connection refused", "host not found").
    static std::unique_ptr<TcpSocket> connect(const std::string &host, int port,
                                              const WaitLimit &limit, int *error,
                                              std::string *reason);
    ~TcpSocket() override;
    TcpSocket(const TcpSocket &) = delete;
    TcpSocket &operator=(const TcpSocket &) = delete;

    int fd() const { return fd_; }
    long receive(uint8_t *data, size_t size, const WaitLimit &limit) override;
    long sendAll(const uint8_t *data, size_t size, const WaitLimit &limit) override;
    void interrupt() override;

private:
    explicit TcpSocket(int fd) : fd_(fd) {}

    std::mutex mutex_; // keeps interrupt() off a descriptor being closed
    int fd_;           // non-blocking; closed by the destructor
};

} // namespace audio

// TLS over a TcpSocket (GnuTLS): the server's certificate must chain to the
// system's trusted authorities and name the host; the host name goes out
// as SNI.
#pragma once

#include <memory>
#include <string>

#include "audio/tcpsocket.h"

struct gnutls_session_int;
struct gnutls_certificate_credentials_st;

namespace audio {

class TlsTransport final : public Transport
{
public:
    // Runs the handshake within the limit. Null on failure, with *error a
    // BASS error code and *reason a short text ("certificate not trusted").
    static std::unique_ptr<TlsTransport> start(std::unique_ptr<TcpSocket> socket,
                                               const std::string &host, const WaitLimit &limit,
                                               int *error, std::string *reason);
    ~TlsTransport() override;
    TlsTransport(const TlsTransport &) = delete;
    TlsTransport &operator=(const TlsTransport &) = delete;

    long receive(uint8_t *data, size_t size, const WaitLimit &limit) override;
    long sendAll(const uint8_t *data, size_t size, const WaitLimit &limit) override;
    void interrupt() override { socket_->interrupt(); }

private:
    explicit TlsTransport(std::unique_ptr<TcpSocket> socket) : socket_(std::move(socket)) {}
    // Waits for the direction the last GnuTLS call was blocked on.
    long waitForSession(const WaitLimit &limit);

    std::unique_ptr<TcpSocket> socket_;
    gnutls_session_int *session_ = nullptr;
    gnutls_certificate_credentials_st *credentials_ = nullptr;
};

} // namespace audio

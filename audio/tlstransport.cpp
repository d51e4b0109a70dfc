/*
 * Runs GnuTLS on a socket the object owns. start() builds a session, ties it to the host and the
 * descriptor and repeats the handshake until it ends; receive() and sendAll() repeat record calls
 * in the same way. When GnuTLS cannot go on, waitForSession() polls the socket within the caller's
 * WaitLimit. The record calls hand its codes on as they are, while start() turns them into an
 * error code and a text.
 */
#include "audio/tlstransport.h"

#include "audio/audiolib.h"
#include "audio/debuglog.h"

#include <arpa/inet.h>
#include <gnutls/gnutls.h>
#include <poll.h>

namespace audio {

namespace {

// Takes IPv6 without brackets: "::1" is a literal, "[::1]" is not.
bool isIpLiteral(const std::string &host)
{
    // Large enough for either family; the parsed bytes are not used.
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), address) == 1 ||
           inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The first fault of a refused certificate that a listener can act on.
const char *certificateReason(unsigned status)
{
    // Several bits can be set at once, so the order of the tests decides: an expired certificate
    // from an unknown signer reports "not trusted".
    if (status & (GNUTLS_CERT_SIGNER_NOT_FOUND | GNUTLS_CERT_SIGNER_NOT_CA))
        return "certificate not trusted";
    if (status & GNUTLS_CERT_REVOKED)
        return "certificate revoked";
    if (status & GNUTLS_CERT_EXPIRED)
        return "certificate expired";
    if (status & GNUTLS_CERT_NOT_ACTIVATED)
        return "certificate not yet valid";
    if (status & GNUTLS_CERT_UNEXPECTED_OWNER)
        return "certificate is for another host";
    return "certificate not trusted";
}

} // namespace

std::unique_ptr<TlsTransport> TlsTransport::start(std::unique_ptr<TcpSocket> socket,
                                                  const std::string &host, const WaitLimit &limit,
                                                  int *error, std::string *reason)
{
    // From here on, an early return destroys tls and with it the socket and whatever has been
    // allocated.
    std::unique_ptr<TlsTransport> tls(new TlsTransport(std::move(socket)));
    *error = BASS_ERROR_FILEOPEN;
    *reason = "TLS handshake failed";
    if (gnutls_certificate_allocate_credentials(&tls->credentials_) < 0) {
        // The destructor frees handles that are not null, so a failed allocation must leave null
        // here.
        tls->credentials_ = nullptr;
        *error = BASS_ERROR_MEM;
        return nullptr;
    }
    if (gnutls_certificate_set_x509_system_trust(tls->credentials_) <= 0)
        debugLog("no trusted certificate authorities found");
    // GNUTLS_NONBLOCK makes calls return GNUTLS_E_AGAIN instead of waiting, which leaves the
    // waiting to waitForSession(). GNUTLS_NO_SIGNAL prevents a SIGPIPE when the peer has closed.
    if (gnutls_init(&tls->session_, GNUTLS_CLIENT | GNUTLS_NONBLOCK | GNUTLS_NO_SIGNAL) < 0) {
        tls->session_ = nullptr;
        *error = BASS_ERROR_MEM;
        return nullptr;
    }
    gnutls_session_t session = tls->session_;
    if (gnutls_set_default_priority(session) < 0 ||
        gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, tls->credentials_) < 0)
        return nullptr;
    // Names go out as SNI; addresses may not (RFC 6066).
    if (!isIpLiteral(host))
        gnutls_server_name_set(session, GNUTLS_NAME_DNS, host.data(), host.size());
    // Moves the check of chain and name into the handshake, which then fails with the verification
    // error handled below.
    gnutls_session_set_verify_cert(session, host.c_str(), 0);
    gnutls_transport_set_int(session, tls->socket_->fd());

    for (;;) {
        const int ret = gnutls_handshake(session);
        if (ret == GNUTLS_E_SUCCESS)
            break;
        if (ret == GNUTLS_E_CERTIFICATE_VERIFICATION_ERROR) {
            const unsigned status = gnutls_session_get_verify_cert_status(session);
            *reason = certificateReason(status);
            debugLog("certificate of %s refused (status 0x%x)", host.c_str(), status);
            return nullptr;
        }
        if (gnutls_error_is_fatal(ret)) {
            debugLog("TLS handshake with %s failed: %s", host.c_str(), gnutls_strerror(ret));
            return nullptr;
        }
        // Cancelling keeps the general error set at the top; only a timeout gets its own.
        if (const long rc = tls->waitForSession(limit)) {
            if (rc == NetTimedOut) {
                *error = BASS_ERROR_TIMEOUT;
                *reason = "timed out";
            }
            return nullptr;
        }
    }
    return tls;
}

TlsTransport::~TlsTransport()
{
    // The session refers to the credentials, so it goes first. socket_ is destroyed after this
    // body, so the descriptor outlives both.
    if (session_)
        gnutls_deinit(session_);
    if (credentials_)
        gnutls_certificate_free_credentials(credentials_);
}

long TlsTransport::waitForSession(const WaitLimit &limit)
{
    // The direction need not match the call: a receive can be blocked on writing.
    const short events = gnutls_record_get_direction(session_) ? POLLOUT : POLLIN;
    return waitReady(socket_->fd(), events, limit);
}

long TlsTransport::receive(uint8_t *data, size_t size, const WaitLimit &limit)
{
    for (;;) {
        // Reads before it polls, because decrypted bytes may already wait inside GnuTLS, where
        // poll() cannot see them.
        const ssize_t n = gnutls_record_recv(session_, data, size);
        if (n >= 0)
            return static_cast<long>(n);
        // Many servers close without saying goodbye: that is an end, too.
        if (n == GNUTLS_E_PREMATURE_TERMINATION)
            return 0;
        if (n != GNUTLS_E_AGAIN && n != GNUTLS_E_INTERRUPTED) {
            if (gnutls_error_is_fatal(static_cast<int>(n)))
                return NetFailed;
            continue; // a warning alert
        }
        if (const long rc = waitForSession(limit))
            return rc;
    }
}

long TlsTransport::sendAll(const uint8_t *data, size_t size, const WaitLimit &limit)
{
    while (size > 0) {
        // GnuTLS wants an interrupted send repeated with the same arguments; data and size move
        // only after bytes were accepted.
        const ssize_t n = gnutls_record_send(session_, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
            continue;
        }
        if (n != GNUTLS_E_AGAIN && n != GNUTLS_E_INTERRUPTED)
            return NetFailed;
        if (const long rc = waitForSession(limit))
            return rc;
    }
    return 0;
}

} // namespace audio

/*
 * Puts TLS in front of a plain backend: each accepted socket is handshaken, its server name
 * recorded, and only then is a backend connection opened and bytes copied both ways until a side
 * ends or the listener stops. A failure on the way leads to the same closing steps. The
 * credentials are loaded before the listener starts and are shared by all sessions.
 */
#include "tests/support/tlsrelay.h"

#include <gnutls/gnutls.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

TlsRelay::~TlsRelay()
{
    // Sessions in serve() use credentials_, so their threads must end before it is freed.
    listener_.stop();
    if (credentials_)
        gnutls_certificate_free_credentials(credentials_);
}

bool TlsRelay::start(const QString &certificateFile, const QString &keyFile, quint16 backendPort)
{
    backendPort_ = backendPort;
    if (gnutls_certificate_allocate_credentials(&credentials_) < 0 ||
        gnutls_certificate_set_x509_key_file(
            credentials_, certificateFile.toLocal8Bit().constData(),
            keyFile.toLocal8Bit().constData(), GNUTLS_X509_FMT_PEM) < 0)
        return false;
    return listener_.start([this](int fd) { serve(fd); });
}

QByteArrayList TlsRelay::serverNames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return serverNames_;
}

void TlsRelay::serve(int fd)
{
    // A client that refuses the certificate hangs up during the handshake;
    // one that says nothing must not hold the relay forever.
    timeval fiveSeconds{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &fiveSeconds, sizeof fiveSeconds);
    gnutls_session_t session = nullptr;
    int backend = -1;
    if (gnutls_init(&session, GNUTLS_SERVER | GNUTLS_NO_SIGNAL) >= 0 &&
        gnutls_set_default_priority(session) >= 0 &&
        gnutls_credentials_set(session, GNUTLS_CRD_CERTIFICATE, credentials_) >= 0) {
        gnutls_transport_set_int(session, fd);
        int ret;
        // The five-second receive timeout surfaces as a non-fatal result, so a silent client still
        // lets the loop look at stopping() again.
        do {
            ret = gnutls_handshake(session);
        } while (ret < 0 && !gnutls_error_is_fatal(ret) && !listener_.stopping());
        if (ret >= 0) {
            char name[256] = {};
            // One byte short, so the zero-filled array keeps its terminator for QByteArray(name).
            size_t size = sizeof name - 1;
            unsigned type = 0;
            const bool sni = gnutls_server_name_get(session, name, &size, &type, 0) == 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // A client without SNI adds an empty entry, so the list has one per completed
                // handshake.
                serverNames_.append(sni ? QByteArray(name) : QByteArray());
            }
            backend = connectLoopback(backendPort_);
        }
    }
    char buffer[16384];
    while (backend >= 0 && !listener_.stopping()) {
        pollfd p[2] = {{fd, POLLIN, 0}, {backend, POLLIN, 0}};
        // GnuTLS may hold decrypted bytes that poll() cannot see on the socket. With some pending,
        // poll() is skipped and revents stay 0, so only the client's data moves in that round.
        if (gnutls_record_check_pending(session) == 0 && ::poll(p, 2, 50) <= 0)
            continue;
        if (gnutls_record_check_pending(session) > 0 || (p[0].revents & (POLLIN | POLLHUP))) {
            const ssize_t n = gnutls_record_recv(session, buffer, sizeof buffer);
            if (n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED)
                continue;
            if (n <= 0 || ::send(backend, buffer, size_t(n), MSG_NOSIGNAL) != n)
                break;
        }
        if (p[1].revents & (POLLIN | POLLHUP)) {
            const ssize_t n = ::recv(backend, buffer, sizeof buffer, 0);
            if (n <= 0 || gnutls_record_send(session, buffer, size_t(n)) != n)
                break;
        }
    }
    if (backend >= 0)
        ::close(backend);
    if (session)
        gnutls_deinit(session);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace testsupport

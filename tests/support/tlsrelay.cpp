#include "tests/support/tlsrelay.h"

#include <arpa/inet.h>
#include <gnutls/gnutls.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

int connectBackend(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

TlsRelay::~TlsRelay()
{
    stopping_ = true;
    if (listenFd_ >= 0)
        ::shutdown(listenFd_, SHUT_RDWR);
    if (acceptThread_.joinable())
        acceptThread_.join();
    std::vector<std::thread> clients;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        clients.swap(clients_);
    }
    for (auto &t : clients)
        t.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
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
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listenFd_, reinterpret_cast<sockaddr *>(&addr), sizeof addr) < 0 ||
        ::listen(listenFd_, 16) < 0)
        return false;
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr *>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
    return true;
}

QByteArrayList TlsRelay::serverNames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return serverNames_;
}

void TlsRelay::acceptLoop()
{
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex_);
        clients_.emplace_back([this, fd] { serve(fd); });
    }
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
        do {
            ret = gnutls_handshake(session);
        } while (ret < 0 && !gnutls_error_is_fatal(ret) && !stopping_);
        if (ret >= 0) {
            char name[256] = {};
            size_t size = sizeof name - 1;
            unsigned type = 0;
            const bool sni = gnutls_server_name_get(session, name, &size, &type, 0) == 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                serverNames_.append(sni ? QByteArray(name) : QByteArray());
            }
            backend = connectBackend(backendPort_);
        }
    }
    char buffer[16384];
    while (backend >= 0 && !stopping_) {
        pollfd p[2] = {{fd, POLLIN, 0}, {backend, POLLIN, 0}};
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

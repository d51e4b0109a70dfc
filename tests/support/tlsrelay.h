// A TLS front for a plain test server on 127.0.0.1 (GnuTLS): it accepts TLS
// with a given certificate and relays each connection's bytes to the
// backend's port. Runs on its own threads; remembers the server names (SNI)
// that clients asked for.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include <QByteArrayList>
#include <QString>

struct gnutls_certificate_credentials_st;

namespace testsupport {

class TlsRelay
{
public:
    TlsRelay() = default;
    ~TlsRelay(); // stops and joins everything
    TlsRelay(const TlsRelay &) = delete;
    TlsRelay &operator=(const TlsRelay &) = delete;

    // Certificate chain and key as PEM files.
    bool start(const QString &certificateFile, const QString &keyFile, quint16 backendPort);
    quint16 port() const { return port_; }
    QByteArrayList serverNames() const;

private:
    void acceptLoop();
    void serve(int fd);

    gnutls_certificate_credentials_st *credentials_ = nullptr;
    int listenFd_ = -1;
    quint16 port_ = 0;
    quint16 backendPort_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> clients_; // guarded by mutex_
    QByteArrayList serverNames_;       // guarded by mutex_
};

} // namespace testsupport

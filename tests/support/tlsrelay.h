// A TLS front for a plain test server on 127.0.0.1 (GnuTLS): it accepts TLS
// with a given certificate and relays each connection's bytes to the
// backend's port. Runs on its own threads; remembers the server names (SNI)
// that clients asked for.
#pragma once

#include <mutex>

#include <QByteArrayList>
#include <QString>

#include "tests/support/loopbacklistener.h"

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
    quint16 port() const { return listener_.port(); }
    QByteArrayList serverNames() const;

private:
    void serve(int fd);

    gnutls_certificate_credentials_st *credentials_ = nullptr;
    quint16 backendPort_ = 0;
    mutable std::mutex mutex_;
    QByteArrayList serverNames_; // guarded by mutex_
    LoopbackListener listener_;  // last: its threads stop before the members above go
};

} // namespace testsupport

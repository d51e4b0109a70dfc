// A TCP relay on 127.0.0.1 in front of a test server that can stop passing
// bytes (both ways) and go on later, as a network outage does: nothing is
// lost, it comes late. Or it stops passing the connections it has for good,
// with no FIN or RST, while new ones pass, as after a Wi-Fi or VPN switch, a
// NAT that forgot them or a suspended laptop. Its sockets have small buffers
// so that the kernel does not hide the stall. Runs on its own threads.
#pragma once

#include <atomic>

#include <QtGlobal>

#include "tests/support/loopbacklistener.h"

namespace testsupport {

class StallRelay
{
public:
    StallRelay() = default;
    ~StallRelay(); // stops and joins everything
    StallRelay(const StallRelay &) = delete;
    StallRelay &operator=(const StallRelay &) = delete;

    bool start(quint16 upstreamPort);
    quint16 port() const { return listener_.port(); }
    void setStalled(bool stalled) { stalled_ = stalled; }
    // The connections open now pass nothing ever again; later ones pass.
    void blackHoleOpenConnections() { deadBefore_ = connections_.load(); }
    int connections() const { return connections_; }

private:
    void relay(int client);

    quint16 upstreamPort_ = 0;
    std::atomic<bool> stalled_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> deadBefore_{0}; // connections numbered below it pass nothing
    LoopbackListener listener_;      // last: its threads stop before the members above go
};

} // namespace testsupport

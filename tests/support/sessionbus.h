// A private D-Bus session bus for one test program, started by it and stopped by
// its process id.
#pragma once

#include <QString>

namespace testsupport {

class SessionBus
{
public:
    SessionBus() = default;
    SessionBus(const SessionBus &) = delete;
    SessionBus &operator=(const SessionBus &) = delete;
    ~SessionBus();

    // Starts dbus-daemon; false when it is missing or does not come up.
    bool start();
    // Makes it the session bus of this process and of the programs it starts;
    // call before anything in the process touches the session bus.
    void exportAddress() const;
    QString address() const { return busAddress; }
    void stop();

private:
    QString busAddress;
    qint64 pid = 0;
};

} // namespace testsupport

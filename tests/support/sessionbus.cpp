/*
 * Launches dbus-daemon, learns its address and process id from its output, and later ends it by
 * that id.
 */
#include "tests/support/sessionbus.h"

#include <csignal>

#include <QProcess>

namespace testsupport {

SessionBus::~SessionBus()
{
    stop();
}

bool SessionBus::start()
{
    QProcess daemon;
    daemon.start(QStringLiteral("dbus-daemon"),
                 {"--session", "--fork", "--print-address=1", "--print-pid=1"});
    // With --fork the launched process exits once the bus is up, so waiting for its end does not
    // wait for the bus.
    if (!daemon.waitForFinished(10000) || daemon.exitCode() != 0)
        return false;
    // The forked daemon prints its address, then its process id.
    for (const QByteArray &line : daemon.readAllStandardOutput().split('\n')) {
        bool number = false;
        const qint64 value = line.trimmed().toLongLong(&number);
        if (number)
            pid = value;
        else if (!line.trimmed().isEmpty())
            busAddress = QString::fromUtf8(line.trimmed());
    }
    return pid > 0 && !busAddress.isEmpty();
}

void SessionBus::exportAddress() const
{
    qputenv("DBUS_SESSION_BUS_ADDRESS", busAddress.toUtf8());
}

void SessionBus::stop()
{
    // The check matters because kill() with id 0 would signal the test's own process group;
    // resetting the id makes a second stop() do nothing.
    if (pid > 0)
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    pid = 0;
}

} // namespace testsupport

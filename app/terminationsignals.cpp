/*
 * Carries end signals out of the signal handler into the event loop through a socket pair.
 * handle() writes the signal's number as one byte to the first socket; the notifier on the second
 * wakes readSignal(), which emits received() where ordinary code may run. The handler is static
 * and finds its socket in a file-wide variable, so one installed object at a time is assumed.
 */
#include "app/terminationsignals.h"

#include <cerrno>
#include <csignal>

#include <QDebug>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Written by the signal handler only, set before the handlers are.
volatile std::sig_atomic_t writeSocket = -1;

} // namespace

TerminationSignals::TerminationSignals(QObject *pParent) : QObject(pParent) {}

TerminationSignals::~TerminationSignals()
{
    // The handlers go first, then the sockets, so that no handler writes to a closed descriptor.
    if (installed) {
        for (int signal : kSignals)
            std::signal(signal, SIG_DFL);
        writeSocket = -1;
    }
    for (int socket : sockets) {
        if (socket >= 0)
            ::close(socket);
    }
}

bool TerminationSignals::install()
{
    if (installed)
        return true;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets) != 0) {
        qWarning() << "No socket for the end signals:" << strerror(errno);
        return false;
    }
    notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    writeSocket = sockets[0];
    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    // Once: a second signal while the player ends takes the default course.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    // Last, when the socket and its reader are ready: a signal may arrive as soon as its handler
    // is set.
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
    installed = true;
    return true;
}

void TerminationSignals::handle(int pSignal)
{
    // The handler can interrupt code that is about to look at errno, so write() must not leave its
    // own value there.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(pSignal);
    if (writeSocket >= 0)
        (void)!::write(writeSocket, &number, 1);
    errno = saved;
}

void TerminationSignals::readSignal()
{
    unsigned char number = 0;
    // Takes all waiting bytes, one signal each; the non-blocking read fails when none is left.
    while (::read(sockets[1], &number, 1) == 1)
        emit received(number);
}

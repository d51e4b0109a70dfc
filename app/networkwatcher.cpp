/*
 * Turns the kernel's route and address messages into one changed() signal. start() subscribes a
 * netlink socket and gives it to a notifier, so readMessages() runs from the event loop when
 * something has arrived. That empties the socket, lets concernsTheRoute() pick out what matters
 * and starts the timer whose end emits changed().
 */
#include "app/networkwatcher.h"

#include <cerrno>
#include <cstring>

#include <QDebug>
#include <QSocketNotifier>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSettleMs = 100;

// A message about the default route of the main table, or about an address.
bool concernsTheRoute(const nlmsghdr *pMessage)
{
    switch (pMessage->nlmsg_type) {
    case RTM_NEWADDR:
    case RTM_DELADDR:
        return true;
    case RTM_NEWROUTE:
    case RTM_DELROUTE: {
        // The route header may be read only if the message is long enough to hold it.
        if (pMessage->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
            return false;
        const auto *route = static_cast<const rtmsg *>(NLMSG_DATA(pMessage));
        return route->rtm_dst_len == 0 && route->rtm_table == RT_TABLE_MAIN;
    }
    default:
        return false;
    }
}

} // namespace

NetworkWatcher::NetworkWatcher(QObject *pParent) : QObject(pParent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &NetworkWatcher::changed);
}

NetworkWatcher::~NetworkWatcher()
{
    if (socket_ >= 0)
        ::close(socket_);
}

bool NetworkWatcher::start()
{
    socket_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups =
        RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (socket_ < 0 ||
        ::bind(socket_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        qDebug() << "Network changes are not followed:" << std::strerror(errno);
        if (socket_ >= 0)
            ::close(socket_);
        // Back to -1, so that the destructor does not close the same descriptor again.
        socket_ = -1;
        return false;
    }
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &NetworkWatcher::readMessages);
    return true;
}

void NetworkWatcher::readMessages()
{
    alignas(nlmsghdr) char buffer[8192];
    bool relevant = false;
    for (;;) {
        // The socket is non-blocking: once it is empty, recv() fails and the loop ends instead of
        // holding up the event loop.
        const ssize_t n = ::recv(socket_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == ENOBUFS) {
            relevant = true; // messages were lost: something changed
            continue;
        }
        if (n <= 0)
            break;
        auto length = static_cast<unsigned int>(n);
        for (auto *message = reinterpret_cast<const nlmsghdr *>(buffer); NLMSG_OK(message, length);
             message = NLMSG_NEXT(message, length))
            relevant = relevant || concernsTheRoute(message);
    }
    // A running timer is not restarted, so a long burst cannot put the signal off: messages at 0,
    // 30 and 90 ms give one changed() at about 100 ms, and one at 120 ms starts a new wait.
    if (relevant && !settle_.isActive()) {
        qDebug() << "The network changed";
        settle_.start();
    }
}

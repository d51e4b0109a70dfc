// The machine's network as the kernel tells it over netlink: a default route
// that comes, goes or changes, or an address that does (a Wi-Fi or VPN switch,
// a cable plugged in). A stream that stalled is then opened again at once,
// rather than after a read time-out.
#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

// Main thread only.
class NetworkWatcher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(NetworkWatcher)
public:
    explicit NetworkWatcher(QObject *pParent = nullptr);
    ~NetworkWatcher() override;

    // Listens; false, with one trace line, where the kernel does not let it.
    bool start();

signals:
    // Once for a burst of changes (a switch is several messages).
    void changed();

private:
    void readMessages();

    int socket_ = -1;
    QSocketNotifier *notifier_ = nullptr; // child of this
    QTimer settle_;                       // single shot: the burst is over
};

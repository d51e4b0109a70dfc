// The session (a logout, systemd stopping the user's services) or a user's
// kill asks the player to end with SIGTERM, SIGINT or SIGHUP: it then ends as
// its Quit button ends it, so a recording ends whole and the settings are
// written. The handler only writes to a socket that the main thread reads; a
// second signal, while the first is handled, ends the program at once.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TerminationSignals)
public:
    explicit TerminationSignals(QObject *pParent = nullptr);
    ~TerminationSignals() override;

    // Takes the three signals; false (and nothing taken) when the socket fails.
    bool install();

signals:
    // On the main thread.
    void received(int pSignal);

private:
    static void handle(int pSignal);
    void readSignal();

    int sockets[2] = {-1, -1};
    QSocketNotifier *notifier = nullptr; // child of this
    bool installed = false;
};

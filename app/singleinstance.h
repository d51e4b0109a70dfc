// Lets one copy of the player run per executable and user; later copies hand
// their message to the running one.
#pragma once

#include <memory>

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

class QLocalServer;
class QWidget;

// Lives on the single-instance thread: takes the later copies' messages and answers
// each at once.
class SingleInstanceListener : public QObject
{
    Q_OBJECT
public:
    bool listen(const QString &pServerName);

signals:
    void received(const QString &pMessage);

private:
    void accept();

    QLocalServer *server = nullptr; // child of this
};

// Lives on the main thread for the whole run. The first copy holds a lock file and
// listens, on a thread of its own, on a local socket that only the same user can
// reach; a lock or socket left by a crashed copy is taken over.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SingleInstance)
public:
    // pKey tells programs apart; by default the executable's path and the user.
    explicit SingleInstance(QObject *pParent = nullptr, const QString &pKey = QString());
    ~SingleInstance() override;

    // True when this process is the running copy.
    bool isPrimary() const { return primary; }

    // Sends pMessage to the running copy; true only when it was received within
    // pTimeoutMs. Always false in the running copy itself.
    bool sendMessage(const QString &pMessage, int pTimeoutMs);

    enum class Start
    {
        Run,      // this is the running copy
        Woken,    // the running copy has the message: this one ends
        NoAnswer, // a copy runs but did not take the message in time: this one ends too
    };
    // Settles which copy runs, however close together they start: a copy that
    // lost the lock hands pMessage to the winner, waiting for it to listen, and
    // takes over if the winner is gone meanwhile. Blocks up to pTimeoutMs.
    Start start(const QString &pMessage, int pTimeoutMs);

    // On every message, pWindow is restored from the minimised state, raised and
    // activated (when pActivate is true).
    void setActivationWindow(QWidget *pWindow, bool pActivate = true);

    static QString defaultKey();

signals:
    void messageReceived(const QString &pMessage);

private:
    void becomePrimary();
    void onMessage(const QString &pMessage);
    void activateWindow();

    QString serverName;
    std::unique_ptr<QLockFile> lock;
    QThread listenerThread;
    SingleInstanceListener *listener = nullptr; // lives on listenerThread, deleted when it ends
    QPointer<QWidget> activationWindow;
    bool activateOnMessage = false;
    bool primary = false;
};

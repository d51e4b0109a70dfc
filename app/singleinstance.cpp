#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace {
// A message travels as a QDataStream QString; the receiver answers with one byte.
const char kAck = '\x06';
} // namespace

SingleInstance::SingleInstance(QObject *pParent, const QString &pKey) : QObject(pParent)
{
    const QString key = pKey.isEmpty() ? defaultKey() : pKey;
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    serverName = QStringLiteral("wavoria-") + QString::fromLatin1(hash);
    lock = std::make_unique<QLockFile>(QDir::tempPath() + QLatin1Char('/') + serverName + ".lock");
    // A lock whose process is gone is always stale; with 0 a live one never ages out.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        becomePrimary();
}

SingleInstance::~SingleInstance()
{
    // The listener and its server end with the thread; the socket file goes with them.
    listenerThread.quit();
    listenerThread.wait();
}

QString SingleInstance::defaultKey()
{
    return QCoreApplication::applicationFilePath() + QLatin1Char('|') + QString::number(getuid());
}

void SingleInstance::becomePrimary()
{
    primary = true;
    // The listener answers from a thread of its own, so a later copy has its answer
    // at once, also while this one is still loading its station list or is busy.
    listener = new SingleInstanceListener;
    // The lock says no other copy runs, so a socket file left behind is stale.
    QLocalServer::removeServer(serverName);
    if (!listener->listen(serverName))
        qDebug() << "Single instance: cannot listen on" << serverName;
    connect(listener, &SingleInstanceListener::received, this, &SingleInstance::onMessage);
    // Listening already, it moves with its server to the thread before that starts.
    listener->moveToThread(&listenerThread);
    connect(&listenerThread, &QThread::finished, listener, &QObject::deleteLater);
    listenerThread.setObjectName(QStringLiteral("single instance"));
    listenerThread.start();
}

void SingleInstance::onMessage(const QString &pMessage)
{
    if (activateOnMessage)
        activateWindow();
    emit messageReceived(pMessage);
}

bool SingleInstanceListener::listen(const QString &pServerName)
{
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &SingleInstanceListener::accept);
    if (server->listen(pServerName))
        return true;
    qDebug() << "Single instance:" << server->errorString();
    return false;
}

void SingleInstanceListener::accept()
{
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            QDataStream in(socket);
            in.startTransaction();
            QString message;
            in >> message;
            if (!in.commitTransaction())
                return; // wait for the rest
            socket->write(&kAck, 1);
            socket->flush();
            socket->disconnectFromServer();
            emit received(message);
        });
    }
}

namespace {

enum class Delivery
{
    NotListening,
    Received,
    NoAnswer
};

// One try to hand a message to the copy that listens on pServerName.
Delivery deliver(const QString &pServerName, const QString &pMessage, QDeadlineTimer pDeadline)
{
    QLocalSocket socket;
    socket.connectToServer(pServerName);
    if (!socket.waitForConnected(int(pDeadline.remainingTime())))
        return socket.error() == QLocalSocket::SocketTimeoutError ? Delivery::NoAnswer
                                                                  : Delivery::NotListening;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << pMessage;
    socket.write(block);
    if (!socket.waitForBytesWritten(int(pDeadline.remainingTime())))
        return Delivery::NoAnswer;
    while (socket.bytesAvailable() < 1) {
        if (pDeadline.hasExpired() || !socket.waitForReadyRead(int(pDeadline.remainingTime())))
            return Delivery::NoAnswer;
    }
    return socket.read(1).startsWith(kAck) ? Delivery::Received : Delivery::NoAnswer;
}

} // namespace

bool SingleInstance::sendMessage(const QString &pMessage, int pTimeoutMs)
{
    return !primary &&
           deliver(serverName, pMessage, QDeadlineTimer(pTimeoutMs)) == Delivery::Received;
}

SingleInstance::Start SingleInstance::start(const QString &pMessage, int pTimeoutMs)
{
    const QDeadlineTimer deadline(pTimeoutMs);
    while (!primary) {
        switch (deliver(serverName, pMessage, deadline)) {
        case Delivery::Received:
            return Start::Woken;
        case Delivery::NoAnswer:
            qDebug() << "Single instance: the running copy does not answer";
            return Start::NoAnswer;
        case Delivery::NotListening:
            break;
        }
        // The winner of a close race may not listen yet; or it has ended meanwhile,
        // and this copy takes over.
        if (lock->tryLock(0)) {
            becomePrimary();
            break;
        }
        if (deadline.hasExpired()) {
            qDebug() << "Single instance: the running copy does not listen";
            return Start::NoAnswer;
        }
        QThread::msleep(20);
    }
    return Start::Run;
}

void SingleInstance::setActivationWindow(QWidget *pWindow, bool pActivate)
{
    activationWindow = pWindow;
    activateOnMessage = pActivate;
}

void SingleInstance::activateWindow()
{
    if (!activationWindow)
        return;
    activationWindow->setWindowState(activationWindow->windowState() & ~Qt::WindowMinimized);
    activationWindow->show();
    activationWindow->raise();
    activationWindow->activateWindow();
}

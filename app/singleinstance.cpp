#include "app/singleinstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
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
    if (server)
        server->close();
}

QString SingleInstance::defaultKey()
{
    return QCoreApplication::applicationFilePath() + QLatin1Char('|') + QString::number(getuid());
}

void SingleInstance::becomePrimary()
{
    primary = true;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock says no other copy runs, so a socket file left behind is stale.
    QLocalServer::removeServer(serverName);
    if (!server->listen(serverName))
        qDebug() << "Single instance: cannot listen on" << serverName << server->errorString();
    connect(server, &QLocalServer::newConnection, this, [this] {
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
                if (activateOnMessage)
                    activateWindow();
                emit messageReceived(message);
            });
        }
    });
}

bool SingleInstance::sendMessage(const QString &pMessage, int pTimeoutMs)
{
    if (primary)
        return false;
    QDeadlineTimer deadline(pTimeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    QByteArray block;
    QDataStream out(&block, QIODevice::WriteOnly);
    out << pMessage;
    socket.write(block);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.read(1).startsWith(kAck);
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

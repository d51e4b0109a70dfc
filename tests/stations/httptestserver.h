// A small HTTP/1.1 server on 127.0.0.1 for fetch tests. It runs in the test's own
// thread, so it answers only while an event loop runs (as the fetch code does).
#pragma once

#include <functional>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

class HttpTestServer : public QObject
{
    Q_OBJECT
public:
    // Gets the raw request head (request line and headers) and answers on the socket.
    using Handler = std::function<void(QTcpSocket *pSocket, const QByteArray &pRequestHead)>;

    explicit HttpTestServer(QObject *pParent = nullptr);

    bool listen();
    quint16 port() const { return server.serverPort(); }
    // http://127.0.0.1:<port><pPath>
    QUrl url(const QString &pPath) const;

    // Requests for pPath (the path of the request target, also of a proxy's
    // absolute target) go to pHandler; unknown paths get a 404.
    void route(const QString &pPath, Handler pHandler);
    // Shorthands: a complete answer; no answer at all; pHead followed by pBodyBytes
    // bytes of filler (-1: without end).
    void routeReply(const QString &pPath, const QByteArray &pResponse);
    void routeSilent(const QString &pPath);
    void routeFiller(const QString &pPath, const QByteArray &pHead, qint64 pBodyBytes);

    static QByteArray response(int pStatus, const QByteArray &pContentType, const QByteArray &pBody,
                               const QByteArray &pExtraHeaders = {});

    QList<QByteArray> requestHeads; // every request received, in order

private:
    void serve(QTcpSocket *pSocket);

    QTcpServer server;
    QHash<QString, Handler> handlers;
};

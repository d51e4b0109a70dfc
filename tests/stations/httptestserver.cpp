/*
 * Accepts connections on the loopback address, collects each request up to its blank line and
 * passes it to the handler registered for its path. Handlers write raw bytes, so a test can also
 * send broken, endless or non-HTTP answers. Each connection carries one request, and the socket
 * deletes itself once it is disconnected. Call listen() before url(), which needs the port.
 * Complete request heads are kept in requestHeads, including those answered with 404.
 */
#include "tests/stations/httptestserver.h"

#include <memory>

#include <QHostAddress>
#include <QTcpSocket>

HttpTestServer::HttpTestServer(QObject *pParent) : QObject(pParent)
{
    connect(&server, &QTcpServer::newConnection, this, [this] {
        // Takes sockets until none is waiting, so connections that arrive close together are all
        // served.
        while (QTcpSocket *socket = server.nextPendingConnection())
            serve(socket);
    });
}

bool HttpTestServer::listen()
{
    // Without a port argument the system picks a free one, so parallel test runs do not collide.
    return server.listen(QHostAddress::LocalHost);
}

QUrl HttpTestServer::url(const QString &pPath) const
{
    // The path is inserted last, so a "%1" inside it is not taken for a placeholder.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(pPath));
}

void HttpTestServer::route(const QString &pPath, Handler pHandler)
{
    // Registering a path again replaces its earlier handler.
    handlers.insert(pPath, std::move(pHandler));
}

void HttpTestServer::routeReply(const QString &pPath, const QByteArray &pResponse)
{
    route(pPath, [pResponse](QTcpSocket *pSocket, const QByteArray &) {
        pSocket->write(pResponse);
        // The socket closes only after the pending bytes are sent, so the answer is not cut short.
        pSocket->disconnectFromHost();
    });
}

void HttpTestServer::routeSilent(const QString &pPath)
{
    route(pPath, [](QTcpSocket *, const QByteArray &) {});
}

void HttpTestServer::routeFiller(const QString &pPath, const QByteArray &pHead, qint64 pBodyBytes)
{
    route(pPath, [pHead, pBodyBytes](QTcpSocket *pSocket, const QByteArray &) {
        pSocket->write(pHead);
        // Shared, because the connected copy of refill and the one called directly below must
        // count down the same number.
        auto remaining = std::make_shared<qint64>(pBodyBytes);
        // Refill as the client drains, so a huge or endless body never sits in memory.
        auto refill = [pSocket, remaining] {
            const QByteArray chunk(16 * 1024, 'x');
            // At most about 256 KiB waits in the socket. A body of 40000 bytes goes out as 16384,
            // 16384 and 7232; a negative count is never reduced, so it never reaches the zero that
            // ends the body.
            while (pSocket->bytesToWrite() < 256 * 1024 && *remaining != 0) {
                const qint64 size =
                    *remaining < 0 ? chunk.size() : qMin<qint64>(*remaining, chunk.size());
                pSocket->write(chunk.constData(), size);
                if (*remaining > 0)
                    *remaining -= size;
            }
            if (*remaining == 0)
                pSocket->disconnectFromHost();
        };
        connect(pSocket, &QTcpSocket::bytesWritten, pSocket, refill);
        refill();
    });
}

QByteArray HttpTestServer::response(int pStatus, const QByteArray &pContentType,
                                    const QByteArray &pBody, const QByteArray &pExtraHeaders)
{
    // Each line in pExtraHeaders must bring its own "\r\n", since the next header follows
    // directly.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(pStatus) + " Test\r\n";
    if (!pContentType.isEmpty())
        out += "Content-Type: " + pContentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(pBody.size()) + "\r\n";
    out += pExtraHeaders;
    out += "Connection: close\r\n\r\n";
    return out + pBody;
}

void HttpTestServer::serve(QTcpSocket *pSocket)
{
    connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(pSocket, &QTcpSocket::readyRead, this, [this, pSocket, buffer] {
        // Once a head is complete the buffer ends in the blank line, which marks the request as
        // taken. Anything that arrives later is ignored.
        if (buffer->endsWith("\r\n\r\n"))
            return; // one request per connection
        *buffer += pSocket->readAll();
        const int headEnd = buffer->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Cutting behind the blank line drops a request body and keeps the mark tested above
        // valid.
        buffer->truncate(headEnd + 4);
        requestHeads << *buffer;
        const QByteArray target = buffer->split(' ').value(1);
        const QString path = QUrl(QString::fromLatin1(target)).path();
        const Handler handler = handlers.value(path);
        if (handler) {
            handler(pSocket, *buffer);
        } else {
            pSocket->write(response(404, "text/plain", "not found"));
            pSocket->disconnectFromHost();
        }
    });
}

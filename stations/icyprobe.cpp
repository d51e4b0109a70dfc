#include "stations/icyprobe.h"

#include <QDebug>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
const int kMaxHeadBytes = 16 * 1024;
}

QString icyHeaderText(const QByteArray &pBytes)
{
    const QString utf8 = QString::fromUtf8(pBytes);
    return (utf8.toUtf8() == pBytes ? utf8 : QString::fromLatin1(pBytes)).trimmed();
}

IcyAnswer probeIcyServer(const QUrl &pUrl, int pTimeoutMs)
{
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    QByteArray target = pUrl.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (pUrl.hasQuery())
        target += '?' + pUrl.query(QUrl::FullyEncoded).toLatin1();
    const QByteArray request =
        "GET " + target + " HTTP/1.0\r\nHost: " + pUrl.authority(QUrl::FullyEncoded).toLatin1() +
        "\r\nIcy-MetaData: 0\r\nConnection: close\r\n\r\n";

    QByteArray head;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] {
        head += socket.read(kMaxHeadBytes - head.size());
        if (head.contains("\r\n\r\n") || head.contains("\n\n") || head.size() >= kMaxHeadBytes)
            loop.quit();
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
    socket.connectToHost(pUrl.host(), quint16(pUrl.port(80)));
    deadline.start(pTimeoutMs);
    loop.exec();
    socket.disconnect();
    socket.abort();

    IcyAnswer answer;
    const QList<QByteArray> lines = head.split('\n');
    answer.isStream = lines.first().startsWith("ICY 200");
    if (!answer.isStream)
        return answer;
    for (const QByteArray &line : lines) {
        const int colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "icy-name")
            answer.name = icyHeaderText(line.mid(colon + 1));
    }
    qDebug() << "ICY answer from" << pUrl.host() << "named" << answer.name;
    return answer;
}

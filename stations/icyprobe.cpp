/*
 * Sends a hand-written HTTP/1.0 request over a raw socket and gathers the head of the reply until
 * a blank line, the size cap, a disconnect, a socket error or the deadline. Each of these leads to
 * conclude(), which does its work once, judges whatever has arrived by then and emits finished().
 */
#include "stations/icyprobe.h"

#include <QDebug>
#include <QNetworkProxy>

namespace {
const int kMaxHeadBytes = 16 * 1024;

QByteArray requestFor(const QUrl &pUrl)
{
    QByteArray target = pUrl.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (pUrl.hasQuery())
        target += '?' + pUrl.query(QUrl::FullyEncoded).toLatin1();
    return "GET " + target + " HTTP/1.0\r\nHost: " + pUrl.authority(QUrl::FullyEncoded).toLatin1() +
           "\r\nIcy-MetaData: 0\r\nConnection: close\r\n\r\n";
}
} // namespace

QString icyHeaderText(const QByteArray &pBytes)
{
    // Invalid bytes decode to U+FFFD and so do not encode back to themselves: a lone E9 returns as
    // EF BF BD, and the text is then read as Latin-1.
    const QString utf8 = QString::fromUtf8(pBytes);
    return (utf8.toUtf8() == pBytes ? utf8 : QString::fromLatin1(pBytes)).trimmed();
}

IcyProbe::IcyProbe(QObject *pParent) : QObject(pParent)
{
    socket.setProxy(QNetworkProxy::NoProxy);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, &IcyProbe::conclude);
    connect(&socket, &QTcpSocket::connected, this, [this] { socket.write(requestFor(url)); });
    connect(&socket, &QTcpSocket::readyRead, this, &IcyProbe::readHead);
    connect(&socket, &QTcpSocket::disconnected, this, &IcyProbe::conclude);
    connect(&socket, &QTcpSocket::errorOccurred, this, &IcyProbe::conclude);
}

IcyProbe::~IcyProbe()
{
    // Nothing may reach this object from the socket while it goes away.
    socket.disconnect();
    socket.abort();
}

void IcyProbe::start(const QUrl &pUrl, int pTimeoutMs)
{
    url = pUrl;
    deadline.start(pTimeoutMs);
    socket.connectToHost(url.host(), quint16(url.port(80)));
}

void IcyProbe::readHead()
{
    head += socket.read(kMaxHeadBytes - head.size());
    if (head.contains("\r\n\r\n") || head.contains("\n\n") || head.size() >= kMaxHeadBytes)
        conclude();
}

void IcyProbe::conclude()
{
    if (done)
        return;
    done = true;
    deadline.stop();
    // Cut before abort(), whose own signals would otherwise lead back here.
    socket.disconnect(this);
    socket.abort();

    IcyAnswer answer;
    const QList<QByteArray> lines = head.split('\n');
    // split() yields one empty element for an empty head, so first() has something to return and
    // the answer is "no stream".
    answer.isStream = lines.first().startsWith("ICY 200");
    if (answer.isStream) {
        for (const QByteArray &line : lines) {
            const int colon = line.indexOf(':');
            // The status line has no colon and is passed over; "icy-name: Radio 1" with its
            // trailing carriage return gives "Radio 1".
            if (colon > 0 && line.left(colon).trimmed().toLower() == "icy-name")
                answer.name = icyHeaderText(line.mid(colon + 1));
        }
        qDebug() << "ICY answer from" << url.host() << "named" << answer.name;
    }
    emit finished(answer);
}

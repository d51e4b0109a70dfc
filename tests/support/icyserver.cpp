#include "tests/support/icyserver.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <QFile>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

IcyServer::IcyServer() = default;

IcyServer::~IcyServer()
{
    listener_.stop();
}

bool IcyServer::start()
{
    LoopbackListener::Options options;
    options.nonBlocking = true;
    return listener_.start([this](int fd) { serve(fd); }, options);
}

QString IcyServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(listener_.port()).arg(path);
}

void IcyServer::setResponse(const QByteArray &path, const IcyResponse &response)
{
    setResponses(path, {response});
}

void IcyServer::setResponses(const QByteArray &path, const QList<IcyResponse> &responses)
{
    std::lock_guard<std::mutex> lock(mutex_);
    responses_[path] = responses;
}

IcyResponse IcyServer::audio(const QByteArray &extraHeaders, const QByteArray &body,
                             bool icyStatusLine)
{
    IcyResponse r;
    r.head = icyStatusLine ? "ICY 200 OK\r\n" : "HTTP/1.0 200 OK\r\n";
    r.head += extraHeaders;
    r.head += "\r\n";
    r.body = body;
    return r;
}

IcyResponse IcyServer::chunked(IcyResponse response)
{
    const int lineEnd = response.head.indexOf("\r\n");
    response.head.replace(0, lineEnd, response.head.left(lineEnd).replace("HTTP/1.0", "HTTP/1.1"));
    response.head.insert(response.head.indexOf("\r\n") + 2, "Transfer-Encoding: chunked\r\n");
    response.chunked = true;
    return response;
}

void IcyServer::serveDirectory(const QString &dir)
{
    std::lock_guard<std::mutex> lock(mutex_);
    directory_ = dir;
}

IcyResponse IcyServer::fileResponse(const QString &dir, const QByteArray &path)
{
    IcyResponse r;
    const QByteArray name = path.contains('?') ? path.left(path.indexOf('?')) : path;
    QFile file(dir + QString::fromUtf8(name));
    if (name.contains("..") || !file.open(QIODevice::ReadOnly)) {
        r.head = "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\n";
        return r;
    }
    static const QList<QPair<QByteArray, QByteArray>> types = {
        {".m3u8", "application/vnd.apple.mpegurl"},
        {".ts", "video/mp2t"},
        {".m4s", "video/iso.segment"},
        {".mp4", "video/mp4"},
        {".aac", "audio/aac"},
    };
    QByteArray type = "application/octet-stream";
    for (const auto &[ending, contentType] : types) {
        if (name.endsWith(ending))
            type = contentType;
    }
    r.body = file.readAll();
    r.head = "HTTP/1.0 200 OK\r\nContent-Type: " + type +
             "\r\nContent-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n";
    return r;
}

int IcyServer::requestCount(const QByteArray &path) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

QByteArray IcyServer::lastRequest() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return lastRequest_;
}

QByteArray IcyServer::metadataBlock(const QByteArray &text)
{
    const int blocks = (text.size() + 15) / 16;
    QByteArray out(1, static_cast<char>(blocks));
    out += text;
    out += QByteArray(blocks * 16 - text.size(), '\0');
    return out;
}

QByteArray IcyServer::interleave(const QByteArray &audio, int interval,
                                 const QList<QByteArray> &texts, int blocks)
{
    QByteArray out;
    qsizetype pos = 0;
    for (int b = 0; b < blocks; ++b) {
        for (int i = 0; i < interval; ++i) {
            out += audio.at(pos);
            pos = (pos + 1) % audio.size();
        }
        out += texts.isEmpty() ? QByteArray(1, '\0') : metadataBlock(texts.at(b % texts.size()));
    }
    return out;
}

bool IcyServer::sendAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        if (listener_.stopping())
            return false;
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const ssize_t n = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Frames data as chunks of uneven sizes, some with an extension, so that
// chunk edges fall anywhere in the audio and in metadata blocks.
bool IcyServer::sendChunked(int fd, const char *data, qsizetype size, int *chunkNumber)
{
    static const int sizes[] = {1, 13, 700, 4000, 2};
    while (size > 0) {
        const int number = (*chunkNumber)++;
        const qsizetype n = qMin<qsizetype>(sizes[number % 5], size);
        QByteArray frame = QByteArray::number(n, 16);
        if (number % 2)
            frame += ";seq=" + QByteArray::number(number);
        frame += "\r\n";
        frame.append(data, n);
        frame += "\r\n";
        if (!sendAll(fd, frame.constData(), frame.size()))
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// A proxy's tunnel: bytes both ways between the client and a loopback port.
void IcyServer::relay(int fd, quint16 port)
{
    const int target = connectLoopback(port);
    if (target < 0)
        return;
    char buf[16384];
    while (!listener_.stopping()) {
        pollfd p[2] = {{fd, POLLIN, 0}, {target, POLLIN, 0}};
        if (::poll(p, 2, 50) <= 0)
            continue;
        const int from = (p[0].revents & (POLLIN | POLLHUP)) ? fd : target;
        const ssize_t n = ::recv(from, buf, sizeof buf, 0);
        if (n < 0 && errno == EAGAIN)
            continue;
        if (n <= 0 || !sendAll(from == fd ? target : fd, buf, n))
            break;
    }
    ::close(target);
}

void IcyServer::serve(int fd)
{
    // Read the request head.
    QByteArray request;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!request.contains("\r\n\r\n") && !listener_.stopping() &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char buf[2048];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            break;
        request.append(buf, static_cast<int>(n));
    }
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    QByteArray path = words.size() > 1 ? words.at(1) : QByteArray();
    if (path.startsWith("http://")) // a proxy request names the whole URL
        path = path.mid(path.indexOf('/', 7));
    IcyResponse response;
    bool known = false;
    QString directory;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lastRequest_ = request;
        const int served = counts_[path]++;
        const auto it = responses_.find(path);
        if (it != responses_.end() && !it->second.isEmpty()) {
            response = it->second.at(qMin(served, int(it->second.size()) - 1));
            known = true;
        }
        directory = directory_;
    }
    if (!known && !directory.isEmpty()) {
        response = fileResponse(directory, path);
        known = true;
    }
    if (!known)
        response.head = "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\n";

    bool ok = true;
    for (int waited = 0; waited < response.headDelayMs && !listener_.stopping(); waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!response.silent) {
        ok = sendAll(fd, response.head.constData(), response.head.size());
        if (ok && response.tunnelTo != 0)
            relay(fd, response.tunnelTo);
        int chunkNumber = 0;
        const auto sendBody = [&](const char *data, qsizetype n) {
            return response.chunked ? sendChunked(fd, data, n, &chunkNumber) : sendAll(fd, data, n);
        };
        bool paused = false;
        for (int r = 0; ok && r < response.repeatBody; ++r) {
            const int chunk = response.chunkBytes > 0 ? response.chunkBytes : response.body.size();
            for (qsizetype pos = 0; ok && pos < response.body.size();) {
                qsizetype n = qMin<qsizetype>(chunk, response.body.size() - pos);
                const bool pauseNow =
                    !paused && response.pauseAtByte >= 0 && response.pauseAtByte < pos + n;
                if (pauseNow)
                    n = qMax<qsizetype>(0, response.pauseAtByte - pos);
                ok = sendBody(response.body.constData() + pos, n);
                pos += n;
                if (pauseNow) {
                    paused = true;
                    for (int waited = 0; waited < response.pauseMs && !listener_.stopping();
                         waited += 10)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                } else if (response.chunkIntervalMs > 0) {
                    std::this_thread::sleep_for(
                        std::chrono::milliseconds(response.chunkIntervalMs));
                }
            }
        }
        if (ok && response.chunked && response.after == IcyResponse::After::Close)
            ok = sendAll(fd, "0\r\n\r\n", 5);
    }
    if (response.silent || response.after == IcyResponse::After::Hold) {
        // Keep the connection open and quiet until the client leaves.
        while (ok && !listener_.stopping()) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) {
                char buf[512];
                const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
                if (n == 0 || (n < 0 && errno != EAGAIN))
                    break;
            }
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}

} // namespace testsupport

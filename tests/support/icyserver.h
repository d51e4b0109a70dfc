// A scriptable fake HTTP/ICY server on 127.0.0.1 for byte-level stream tests.
// It runs on its own threads (the code under test may block the test thread)
// and answers each request path with a script set beforehand.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QList>
#include <QString>

#include "tests/support/loopbacklistener.h"

namespace testsupport {

struct IcyResponse
{
    enum class After
    {
        Close,
        Hold
    };

    QByteArray head;            // status line, headers and the blank line, sent as is
    QByteArray body;            // sent after the head (already ICY-interleaved if wanted)
    int repeatBody = 1;         // how often the body is sent
    int chunkBytes = 0;         // body pacing: bytes per chunk, 0 = all at once
    int chunkIntervalMs = 0;    // pause between chunks
    int pauseAtByte = -1;       // body offset (first repeat) where sending pauses once
    int pauseMs = 0;            // how long that pause lasts
    After after = After::Close; // what happens once everything was sent
    bool silent = false;        // accept the connection and never answer
    int headDelayMs = 0;        // quiet time before the head is sent
    bool chunked = false;       // body in chunked framing of uneven sizes (see chunked())
    quint16 tunnelTo = 0;       // after the head, relay bytes to this loopback port (CONNECT)
};

class IcyServer
{
public:
    IcyServer();
    ~IcyServer(); // stops and joins everything
    IcyServer(const IcyServer &) = delete;
    IcyServer &operator=(const IcyServer &) = delete;

    bool start();
    quint16 port() const { return listener_.port(); }
    QString url(const QString &path) const;

    // The script for one path (with its query, e.g. "/stream?x=1").
    void setResponse(const QByteArray &path, const IcyResponse &response);
    // One script per request to the path, in order; the last one serves every
    // later request.
    void setResponses(const QByteArray &path, const QList<IcyResponse> &responses);
    // Answers 200 with these headers and streams body (repeated, paced).
    static IcyResponse audio(const QByteArray &extraHeaders, const QByteArray &body,
                             bool icyStatusLine = false);
    // The same response as an HTTP/1.1 answer with "Transfer-Encoding: chunked";
    // a body that is sent to its end gets the last chunk.
    static IcyResponse chunked(IcyResponse response);

    // Paths without a script are served from the files of this folder (as
    // they are at the time of the request), with a content type by extension.
    void serveDirectory(const QString &dir);

    int requestCount(const QByteArray &path) const;
    QByteArray lastRequest() const; // the raw request head of the last connection

    // Interleaves ICY metadata into audio bytes: after every `interval` audio
    // bytes one block from `texts` (cycling; an empty text gives a zero
    // length byte). Audio is repeated until `blocks` blocks were written.
    static QByteArray interleave(const QByteArray &audio, int interval,
                                 const QList<QByteArray> &texts, int blocks);
    static QByteArray metadataBlock(const QByteArray &text);

private:
    void serve(int fd);
    bool sendAll(int fd, const char *data, qsizetype size);
    bool sendChunked(int fd, const char *data, qsizetype size, int *chunkNumber);
    void relay(int fd, quint16 port);
    static IcyResponse fileResponse(const QString &dir, const QByteArray &path);

    mutable std::mutex mutex_;
    std::map<QByteArray, QList<IcyResponse>> responses_; // guarded by mutex_
    std::map<QByteArray, int> counts_;                   // guarded by mutex_
    QByteArray lastRequest_;                             // guarded by mutex_
    QString directory_;                                  // guarded by mutex_
    LoopbackListener listener_; // last: its threads stop before the members above go
};

} // namespace testsupport

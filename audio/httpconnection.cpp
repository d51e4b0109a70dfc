/*
 * Opens an HTTP or ICY stream by hand and serves its body as plain bytes. open() runs one pass per
 * address: connect() builds the transport, through a proxy tunnel if needed, request() sends the
 * GET, and readHead() parses the answer byte by byte. A redirect starts another pass with a new
 * object. Body bytes that arrived along with the head wait in pending_, which read() empties
 * before it turns to the transport, removing chunk framing on the way. The transport is in place
 * before open() returns the object, so read() uses it without the lock that abort() takes.
 */
#include "audio/httpconnection.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>

extern "C" {
#include <libavutil/time.h>
}

#include "audio/audiolib.h"
#include "audio/chunkeddecoder.h"
#include "audio/debuglog.h"
#include "audio/errors.h"
#include "audio/tcpsocket.h"
#include "audio/tlstransport.h"

namespace audio {

namespace {

constexpr int maxRedirects = 8;
// Counts every byte of the head, line ends and blank lines included, so a server that never
// finishes its headers is cut off.
constexpr size_t maxHeaderBytes = 64 * 1024;
constexpr size_t maxReasonPhrase = 60;

// Strips spaces and tabs only. Once a first kept character is found a last one exists too, so the
// second search cannot fail.
std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// False once the first bytes cannot begin "HTTP/1.x 200 OK" or "ICY 200 OK".
bool couldBeStatusLine(const std::string &line)
{
    // Compares only as many characters as both strings have, so an unfinished line passes while it
    // still fits: "HT" passes, "HX" fails at its second character.
    const auto prefixOf = [&](const char *start) {
        return line.compare(0, std::min(line.size(), std::strlen(start)), start,
                            std::min(line.size(), std::strlen(start))) == 0;
    };
    return prefixOf("HTTP/") || prefixOf("ICY ");
}

long sendText(Transport &transport, const std::string &text, const WaitLimit &limit)
{
    return transport.sendAll(reinterpret_cast<const uint8_t *>(text.data()), text.size(), limit);
}

// A failed transport call as a BASS error code and a reason.
int transportFailure(long code, std::string *reason)
{
    // Only a time-out has its own error code; cancelling and a lost connection share one and
    // differ in the reason text.
    if (code == NetTimedOut) {
        *reason = "timed out";
        return BASS_ERROR_TIMEOUT;
    }
    *reason = code == NetCancelled ? "cancelled" : "connection lost";
    return BASS_ERROR_FILEOPEN;
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// ChunkedDecoder and Transport, and unique_ptr needs the complete types to delete them.
HttpConnection::HttpConnection() = default;
HttpConnection::~HttpConnection() = default;

void HttpConnection::abort()
{
    // Set before the lock is taken, so a read() that starts later sees the flag even if there was
    // no transport to interrupt. The lock keeps connect() from replacing the pointer meanwhile.
    aborted_ = true;
    std::lock_guard<std::mutex> lock(transportMutex_);
    if (transport_)
        transport_->interrupt();
}

int64_t HttpConnection::declaredBitRate() const
{
    // Some servers repeat it ("128,128").
    const auto value = header("icy-br");
    if (!value)
        return 0;
    // strtol stops at the first character that is no digit, so "128,128" gives 128 and the result
    // is 128000 bit/s. Zero, negative and absurdly large values count as not declared.
    const long kbit = std::strtol(value->c_str(), nullptr, 10);
    return kbit > 0 && kbit < 100000 ? int64_t(kbit) * 1000 : 0;
}

// "HTTP 404 Not Found": the status and the server's phrase, printable only.
std::string HttpConnection::statusText() const
{
    std::string text = "HTTP " + std::to_string(status_);
    const std::string &line = lines_.empty() ? std::string() : lines_.front();
    const auto codeStart = line.find(' ');
    // The phrase starts after the second blank: in "HTTP/1.1 404 Not Found" the blanks are at 8
    // and 12. A line such as "ICY 404" has no second blank and yields just "HTTP 404".
    const auto phraseStart =
        codeStart == std::string::npos ? std::string::npos : line.find(' ', codeStart + 1);
    if (phraseStart == std::string::npos)
        return text;
    std::string phrase;
    for (const char c : line.substr(phraseStart + 1)) {
        if (c >= 0x20 && c < 0x7F && phrase.size() < maxReasonPhrase)
            phrase += c;
    }
    phrase = trim(phrase);
    return phrase.empty() ? text : text + " " + phrase;
}

// Reads blocks until the blank line that ends the head, with lines_ holding the status line first.
// It resets the state of an earlier call, since a tunnelled connection runs it twice: for the
// proxy's answer, then for the server's.
int HttpConnection::readHead(Transport &transport, const WaitLimit &limit, std::string *reason)
{
    lines_.clear();
    status_ = 0;
    icy_ = false;
    std::string line;
    size_t total = 0;
    uint8_t chunk[4096];
    for (;;) {
        const long n = transport.receive(chunk, sizeof chunk, limit);
        if (n == 0) {
            *reason = "connection closed by the server";
            return BASS_ERROR_FILEFORM;
        }
        if (n < 0)
            return transportFailure(n, reason);
        for (long i = 0; i < n; ++i) {
            const char c = static_cast<char>(chunk[i]);
            if (++total > maxHeaderBytes) {
                *reason = "invalid server answer";
                return BASS_ERROR_FILEFORM;
            }
            if (c != '\n') {
                line += c;
                // Tested on each character of the first line, so a server speaking another
                // protocol is refused at once instead of after a whole line or the time-out. A
                // lone "\r" is let through because it may belong to a stray blank line.
                if (lines_.empty() && !couldBeStatusLine(line) && line != "\r") {
                    *reason = "invalid server answer";
                    return BASS_ERROR_FILEFORM;
                }
                continue;
            }
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty()) {
                if (lines_.empty())
                    continue; // stray blank line before the status line
                // i stands on the newline of the blank line, so whatever follows it in the block
                // is already body. Without this copy the start of the stream would be lost.
                pending_.assign(chunk + i + 1, chunk + n);
                pendingPos_ = 0;
                return 0;
            }
            if (lines_.empty()) {
                // "HTTP/1.x 200 OK" or "ICY 200 OK"
                if (line.rfind("ICY ", 0) == 0)
                    icy_ = true;
                const auto blank = line.find(' ');
                // For "HTTP/1.1 200 OK" the blank is at 8 and atoi reads 200 from index 9. A line
                // without a usable code gives 0, which the range check below rejects.
                status_ = (icy_ || line.rfind("HTTP/", 0) == 0) && blank != std::string::npos
                              ? std::atoi(line.c_str() + blank + 1)
                              : 0;
                if (status_ < 100 || status_ > 999) {
                    *reason = "invalid server answer";
                    return BASS_ERROR_FILEFORM;
                }
            }
            lines_.push_back(line);
            line.clear();
        }
    }
}

// Asks the proxy for a raw connection to the target; 0 means TLS can start on the same socket.
// options.proxy must be set, as it is used unchecked.
int HttpConnection::tunnel(Transport &proxy, const Url &url, const HttpRequestOptions &options,
                           const WaitLimit &limit, std::string *reason)
{
    // An IPv6 host needs brackets to keep its colons apart from the port: "::1" with port 443
    // becomes "[::1]:443".
    const std::string authority =
        (url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host) + ":" +
        std::to_string(url.port);
    std::string text = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (!options.agent.empty())
        text += "User-Agent: " + options.agent + "\r\n";
    if (!options.proxy->userInfo.empty())
        text += "Proxy-Authorization: Basic " + base64(options.proxy->userInfo) + "\r\n";
    text += "\r\n";
    if (const long rc = sendText(proxy, text, limit))
        return transportFailure(rc, reason);
    if (const int error = readHead(proxy, limit, reason)) {
        *reason = "proxy: " + *reason;
        return error;
    }
    // readHead() left the proxy's answer in the members. What is needed is copied first, then they
    // are cleared so that it cannot pass for the server's answer.
    const int status = status_;
    const std::string answer = statusText();
    const bool extraBytes = !pending_.empty();
    lines_.clear();
    pending_.clear();
    status_ = 0;
    if (status == 407) {
        setHttpStatus(status);
        *reason = "proxy authentication failed";
        return BASS_ERROR_FILEOPEN;
    }
    if (status < 200 || status >= 300) {
        setHttpStatus(status);
        *reason = "proxy: " + answer;
        return BASS_ERROR_FILEOPEN;
    }
    if (extraBytes) { // the server speaks first in no TLS
        *reason = "proxy: invalid answer";
        return BASS_ERROR_FILEOPEN;
    }
    return 0;
}

// Layers the transport: a TCP socket to the proxy or the host, then for https the tunnel, then
// TLS, which gets the target's host name even through a proxy. transport_ is assigned only once
// everything has succeeded.
int HttpConnection::connect(const Url &url, const HttpRequestOptions &options,
                            const WaitLimit &limit, std::string *reason)
{
    const bool viaProxy = options.proxy.has_value();
    int error = 0;
    auto socket = viaProxy ? TcpSocket::connect(options.proxy->host, options.proxy->port, limit,
                                                &error, reason)
                           : TcpSocket::connect(url.host, url.port, limit, &error, reason);
    if (!socket) {
        if (viaProxy)
            *reason = "proxy: " + *reason;
        return error;
    }
    std::unique_ptr<Transport> transport;
    if (url.tls) {
        if (viaProxy) {
            if (const int err = tunnel(*socket, url, options, limit, reason))
                return err;
        }
        transport = TlsTransport::start(std::move(socket), url.host, limit, &error, reason);
        if (!transport)
            return error;
    } else {
        transport = std::move(socket);
    }
    std::lock_guard<std::mutex> lock(transportMutex_);
    transport_ = std::move(transport);
    return 0;
}

int HttpConnection::request(const Url &url, const HttpRequestOptions &options,
                            const WaitLimit &limit, std::string *reason)
{
    // A plain http request through a proxy carries the full address and the proxy credentials
    // itself. With https the tunnel has already dealt with the proxy, so the server sees an
    // ordinary request.
    const bool plainViaProxy = options.proxy.has_value() && !url.tls;
    std::string text = "GET ";
    text += plainViaProxy ? url.text() : url.target;
    text += " HTTP/1.0\r\nHost: " + url.hostHeader() + "\r\n";
    if (!options.agent.empty())
        text += "User-Agent: " + options.agent + "\r\n";
    text += "Accept: */*\r\nIcy-MetaData: 1\r\nConnection: close\r\n";
    if (!url.userInfo.empty())
        text += "Authorization: Basic " + base64(url.credentials()) + "\r\n";
    if (plainViaProxy && !options.proxy->userInfo.empty())
        text += "Proxy-Authorization: Basic " + base64(options.proxy->userInfo) + "\r\n";
    text += "\r\n";
    if (const long rc = sendText(*transport_, text, limit))
        return transportFailure(rc, reason);
    return readHead(*transport_, limit, reason);
}

std::unique_ptr<HttpConnection> HttpConnection::open(const std::string &startUrl,
                                                     const HttpRequestOptions &options, int *error,
                                                     const std::atomic<bool> *cancel)
{
    const auto failed = [&](int code, const std::string &reason) {
        *error = code;
        noteFailure(reason);
        return nullptr;
    };
    std::set<std::string> visited;
    std::string current = startUrl;
    // Hop 0 is the first request, so up to eight redirects are followed and a ninth is refused.
    for (int hop = 0; hop <= maxRedirects; ++hop) {
        const auto url = parseUrl(current);
        if (!url)
            return failed(BASS_ERROR_FILEOPEN, hop == 0 ? "not an http or https address"
                                                        : "redirect to a non-HTTP address");
        if (!visited.insert(url->text()).second) {
            debugLog("redirect loop at %s", url->text().c_str());
            return failed(BASS_ERROR_FILEOPEN, "redirect loop");
        }
        std::unique_ptr<HttpConnection> conn(new HttpConnection);
        conn->cancel_ = cancel;
        conn->url_ = url->text();
        conn->readTimeoutMs_ = options.readTimeoutMs;
        // One deadline covers connecting and the whole head, so a server that
        // trickles its headers cannot hold the caller longer.
        WaitLimit limit;
        // Set anew on every hop, so timeoutMs bounds one hop and not the whole chain of redirects.
        limit.deadlineUs = av_gettime_relative() + int64_t(options.timeoutMs) * 1000;
        limit.cancel = cancel;
        limit.abort = &conn->aborted_;
        std::string reason;
        int code = conn->connect(*url, options, limit, &reason);
        if (code == 0)
            code = conn->request(*url, options, limit, &reason);
        if (code != 0)
            return failed(code, reason);

        const int status = conn->status_;
        debugLog("answer %d (%s)", status, conn->icy_ ? "icy" : "http");
        // 304 is no redirect and falls through to the failure below.
        if (status >= 300 && status < 400 && status != 304) {
            const auto location = conn->header("Location");
            if (!location || location->empty())
                return failed(BASS_ERROR_FILEOPEN, "redirect without an address");
            // Resolved against the address just asked, so a relative Location works. The old
            // connection is destroyed as the loop goes on.
            current = resolveUrl(*url, *location);
            continue;
        }
        if (status < 200 || status >= 300) {
            setHttpStatus(status);
            // Only for plain http does the proxy answer here; its 407 for https is handled in
            // tunnel().
            if (status == 407 && options.proxy && !url->tls)
                return failed(BASS_ERROR_FILEOPEN, "proxy authentication failed");
            return failed(BASS_ERROR_FILEOPEN, conn->statusText());
        }
        const std::string coding = asciiLower(conn->header("Transfer-Encoding").value_or(""));
        if (coding.find("chunked") != std::string::npos)
            conn->chunked_ = std::make_unique<ChunkedDecoder>();
        // Starts the silence clock; left at 0, the first read() would compute a deadline from the
        // clock's origin.
        conn->lastByteUs_ = av_gettime_relative();
        return conn;
    }
    return failed(BASS_ERROR_FILEOPEN, "too many redirects");
}

int HttpConnection::read(uint8_t *buffer, int size)
{
    return read(buffer, size, 0);
}

// Loops because a block may hold nothing but chunk framing. Returning 0 for it would look like the
// end of the body, so it goes on until there is data, an end or a failure.
int HttpConnection::read(uint8_t *buffer, int size, int64_t deadlineUs)
{
    timedOut_ = false;
    while (!ended_) {
        long n = 0;
        if (pendingPos_ < pending_.size()) {
            n = static_cast<long>(std::min<size_t>(size, pending_.size() - pendingPos_));
            std::memcpy(buffer, pending_.data() + pendingPos_, n);
            pendingPos_ += n;
            if (pendingPos_ == pending_.size()) {
                pending_.clear();
                pending_.shrink_to_fit();
                pendingPos_ = 0;
            }
        } else {
            WaitLimit limit;
            limit.cancel = cancel_;
            limit.abort = &aborted_;
            if (readTimeoutMs_ != 0)
                limit.deadlineUs = lastByteUs_ + int64_t(readTimeoutMs_) * 1000;
            // The earlier limit wins, with 0 meaning none. If the last byte came at 10 s and
            // readTimeoutMs_ is 15000, the limit is 25 s; a caller's deadline of 20 s shortens it
            // to 20 s.
            if (deadlineUs != 0 && (limit.deadlineUs == 0 || deadlineUs < limit.deadlineUs))
                limit.deadlineUs = deadlineUs;
            n = transport_->receive(buffer, static_cast<size_t>(size), limit);
            if (n == NetTimedOut) {
                // ended_ stays false, so a caller whose own deadline passed can call again and
                // carry on.
                timedOut_ = true;
                if (deadlineUs == 0 || limit.deadlineUs < deadlineUs)
                    debugLog("no data for %u ms: connection dropped", readTimeoutMs_);
                return -1;
            }
            // A close after abort() gives -1, so an interrupted stream is not taken for a finished
            // one.
            if (n < 0 || (n == 0 && aborted_))
                return -1;
            if (n == 0) {
                if (chunked_ && !chunked_->finished())
                    debugLog("connection closed inside a chunked body");
                ended_ = true;
                return 0;
            }
            lastByteUs_ = av_gettime_relative();
        }
        if (!chunked_)
            return static_cast<int>(n);
        // Decodes in place and returns the count of data bytes now in the buffer: the ten bytes
        // "5\r\nhello\r\n" leave 5.
        n = static_cast<long>(chunked_->decode(buffer, static_cast<size_t>(n)));
        if (chunked_->failed()) {
            debugLog("broken chunked body");
            ended_ = true;
            return -1;
        }
        // Set even when this call still returns data. The next call then returns 0 without waiting
        // on a server that keeps the connection open after the last chunk.
        ended_ = chunked_->finished();
        if (n > 0)
            return static_cast<int>(n);
    }
    return 0;
}

} // namespace audio

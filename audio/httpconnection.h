// One HTTP/ICY connection, opened over FFmpeg's tcp/tls transports with our
// own request and header parsing, so that every response header and the kind
// of status line ("ICY 200 OK" or HTTP) stay known. Follows redirects.
// Used by one thread at a time; abort() may be called from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/url.h"

struct AVIOContext;

namespace audio {

struct HttpRequestOptions
{
    std::string agent;
    std::optional<Proxy> proxy;
    uint32_t timeoutMs = 3000; // connect, answer and read time-out
};

class HttpConnection
{
public:
    ~HttpConnection();
    HttpConnection(const HttpConnection &) = delete;
    HttpConnection &operator=(const HttpConnection &) = delete;

    // Connects, sends the request and reads the response headers, following
    // redirects. Returns null on failure with *error set to a BASS error code.
    static std::unique_ptr<HttpConnection> open(const std::string &url,
                                                const HttpRequestOptions &options, int *error,
                                                const std::atomic<bool> *cancel = nullptr);

    // Reads body bytes: > 0 bytes read, 0 when the server closed the
    // connection, -1 on a time-out, an error or abort().
    int read(uint8_t *buffer, int size);
    // Makes a blocked or later read() return -1 soon; any thread.
    void abort() { aborted_ = true; }

    bool isIcy() const { return icy_; }
    int status() const { return status_; }
    // The status line followed by each header line, as received.
    const std::vector<std::string> &headerLines() const { return lines_; }
    // Value of the first header with this name (any letter case), trimmed.
    std::optional<std::string> header(const std::string &name) const;
    const std::string &url() const { return url_; }

private:
    HttpConnection() = default;
    static int interruptCallback(void *opaque);
    int connect(const Url &url, const HttpRequestOptions &options);
    int readHeaders();
    int readRaw(uint8_t *buffer, int size);

    AVIOContext *pb_ = nullptr;
    std::atomic<bool> aborted_{false};
    const std::atomic<bool> *cancel_ = nullptr; // owned by the caller, outlives open()
    std::atomic<int64_t> deadlineUs_{0};        // 0 = no overall deadline
    std::vector<uint8_t> pending_;              // body bytes read together with the headers
    size_t pendingPos_ = 0;
    std::vector<std::string> lines_;
    std::string url_;
    int status_ = 0;
    bool icy_ = false;
};

} // namespace audio

// One HTTP/ICY connection over our own TCP and TLS transports, with our own
// request and header parsing, so that every response header and the kind of
// status line ("ICY 200 OK" or HTTP) stay known. Follows redirects, tunnels
// https through a proxy, and takes chunked bodies apart.
// Used by one thread at a time; abort() may be called from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/streamsource.h"
#include "audio/url.h"

namespace audio {

class ChunkedDecoder;
class Transport;
struct WaitLimit;

struct HttpRequestOptions
{
    std::string agent;
    std::optional<Proxy> proxy;
    uint32_t timeoutMs = 3000;      // connecting and the response head
    uint32_t readTimeoutMs = 15000; // the body: the longest wait for a byte; 0 = none
};

class HttpConnection final : public StreamSource
{
public:
    ~HttpConnection() override;
    HttpConnection(const HttpConnection &) = delete;
    HttpConnection &operator=(const HttpConnection &) = delete;

    // Connects, sends the request and reads the response head, following
    // redirects. Returns null on failure with *error set to a BASS error code
    // and the reason noted for BASS_ErrorGetText().
    static std::unique_ptr<HttpConnection> open(const std::string &url,
                                                const HttpRequestOptions &options, int *error,
                                                const std::atomic<bool> *cancel = nullptr);

    // Reads body bytes: > 0 bytes read, 0 at the end of the body, -1 after
    // the read time-out without a byte, on an error or after abort().
    int read(uint8_t *buffer, int size) override;
    // The same, also giving up at deadlineUs (av_gettime_relative clock).
    int read(uint8_t *buffer, int size, int64_t deadlineUs);
    // The last read() returned -1 because no byte came in time.
    bool timedOut() const { return timedOut_; }
    // Makes a blocked or later read() return -1 at once; any thread.
    void abort() override;

    bool isIcy() const override { return icy_; }
    // From "icy-br: 128" (kbit/s).
    int64_t declaredBitRate() const override;
    int status() const { return status_; }
    // The status line followed by each header line, as received.
    const std::vector<std::string> &headerLines() const override { return lines_; }
    const std::string &url() const { return url_; }

private:
    HttpConnection();
    int connect(const Url &url, const HttpRequestOptions &options, const WaitLimit &limit,
                std::string *reason);
    int tunnel(Transport &proxy, const Url &url, const HttpRequestOptions &options,
               const WaitLimit &limit, std::string *reason);
    int request(const Url &url, const HttpRequestOptions &options, const WaitLimit &limit,
                std::string *reason);
    int readHead(Transport &transport, const WaitLimit &limit, std::string *reason);
    std::string statusText() const;

    std::mutex transportMutex_;            // guards the pointer for abort()
    std::unique_ptr<Transport> transport_; // set once, while opening
    std::atomic<bool> aborted_{false};
    const std::atomic<bool> *cancel_ = nullptr; // owned by the caller, outlives us
    std::unique_ptr<ChunkedDecoder> chunked_;   // when the body is chunked
    std::vector<uint8_t> pending_;              // body bytes read together with the head
    size_t pendingPos_ = 0;
    std::vector<std::string> lines_;
    std::string url_;
    uint32_t readTimeoutMs_ = 0;
    int64_t lastByteUs_ = 0; // when the last byte arrived
    int status_ = 0;
    bool icy_ = false;
    bool timedOut_ = false;
    bool ended_ = false;
};

} // namespace audio

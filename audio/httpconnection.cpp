#include "audio/httpconnection.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/time.h>
}

#include "audio/audiolib.h"
#include "audio/debuglog.h"
#include "audio/errors.h"

namespace audio {

namespace {

constexpr int maxRedirects = 8;
constexpr size_t maxHeaderBytes = 64 * 1024;

// Only network transports may ever be opened, also through redirects.
constexpr const char *transportWhitelist = "tcp,tls,httpproxy";

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return std::string();
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

bool iequalsPrefix(const std::string &line, const std::string &name)
{
    if (line.size() < name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) !=
            std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    }
    return true;
}

} // namespace

HttpConnection::~HttpConnection()
{
    if (pb_)
        avio_closep(&pb_);
}

int HttpConnection::interruptCallback(void *opaque)
{
    auto *self = static_cast<HttpConnection *>(opaque);
    if (self->aborted_ || (self->cancel_ && *self->cancel_))
        return 1;
    const int64_t deadline = self->deadlineUs_;
    return deadline != 0 && av_gettime_relative() > deadline;
}

std::optional<std::string> HttpConnection::header(const std::string &name) const
{
    for (size_t i = 1; i < lines_.size(); ++i) {
        const std::string &line = lines_[i];
        if (line.size() > name.size() && line[name.size()] == ':' && iequalsPrefix(line, name))
            return trim(line.substr(name.size() + 1));
    }
    return std::nullopt;
}

int HttpConnection::connect(const Url &url, const HttpRequestOptions &options)
{
    const std::string timeoutUs = std::to_string(int64_t(options.timeoutMs) * 1000);
    AVDictionary *dict = nullptr;
    av_dict_set(&dict, "protocol_whitelist", transportWhitelist, 0);
    av_dict_set(&dict, "timeout", timeoutUs.c_str(), 0);
    av_dict_set(&dict, "rw_timeout", timeoutUs.c_str(), 0);

    const bool viaProxy = options.proxy.has_value();
    std::string hostPort =
        url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    std::string transport;
    if (url.tls) {
        transport = "tls://" + hostPort + ":" + std::to_string(url.port);
        av_dict_set(&dict, "tls_verify", "1", 0);
        if (viaProxy) {
            // The tls transport tunnels through the proxy with CONNECT.
            std::string proxyUrl = "http://";
            if (!options.proxy->userInfo.empty())
                proxyUrl += options.proxy->userInfo + "@";
            proxyUrl += options.proxy->host + ":" + std::to_string(options.proxy->port);
            av_dict_set(&dict, "http_proxy", proxyUrl.c_str(), 0);
        } else {
            // Without this the tls transport would take the http_proxy
            // environment variable; only our own setting may pick a proxy.
            av_dict_set(&dict, "http_proxy", "", 0);
        }
    } else if (viaProxy) {
        transport = "tcp://" + options.proxy->host + ":" + std::to_string(options.proxy->port);
    } else {
        transport = "tcp://" + hostPort + ":" + std::to_string(url.port);
    }

    AVIOInterruptCB cb{&HttpConnection::interruptCallback, this};
    const int ret = avio_open2(&pb_, transport.c_str(), AVIO_FLAG_READ_WRITE, &cb, &dict);
    av_dict_free(&dict);
    if (ret < 0) {
        debugLog("connect to %s:%d failed: %d", url.host.c_str(), url.port, ret);
        return ret;
    }

    std::string request = "GET ";
    request += (viaProxy && !url.tls) ? url.text() : url.target;
    request += " HTTP/1.0\r\nHost: " + url.hostHeader() + "\r\n";
    if (!options.agent.empty())
        request += "User-Agent: " + options.agent + "\r\n";
    request += "Accept: */*\r\nIcy-MetaData: 1\r\nConnection: close\r\n";
    if (!url.userInfo.empty())
        request += "Authorization: Basic " + base64(url.userInfo) + "\r\n";
    if (viaProxy && !url.tls && !options.proxy->userInfo.empty())
        request += "Proxy-Authorization: Basic " + base64(options.proxy->userInfo) + "\r\n";
    request += "\r\n";
    avio_write(pb_, reinterpret_cast<const unsigned char *>(request.data()),
               static_cast<int>(request.size()));
    avio_flush(pb_);
    return pb_->error < 0 ? pb_->error : 0;
}

int HttpConnection::readRaw(uint8_t *buffer, int size)
{
    // The context is opened for reading and writing; partial reads go straight
    // to the transport and return what one receive delivered.
    return avio_read_partial(pb_, buffer, size);
}

int HttpConnection::readHeaders()
{
    std::string line;
    size_t total = 0;
    uint8_t chunk[4096];
    for (;;) {
        const int n = readRaw(chunk, sizeof chunk);
        if (n == AVERROR_EOF || n == 0)
            return AVERROR_INVALIDDATA; // closed before the headers ended
        if (n < 0)
            return n;
        for (int i = 0; i < n; ++i) {
            const char c = static_cast<char>(chunk[i]);
            if (++total > maxHeaderBytes)
                return AVERROR_INVALIDDATA;
            if (c != '\n') {
                line += c;
                continue;
            }
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty()) {
                if (lines_.empty())
                    continue; // stray blank line before the status line
                pending_.assign(chunk + i + 1, chunk + n);
                pendingPos_ = 0;
                return 0;
            }
            if (lines_.empty()) {
                // "HTTP/1.x 200 OK" or "ICY 200 OK"
                if (line.rfind("ICY ", 0) == 0)
                    icy_ = true;
                else if (line.rfind("HTTP/", 0) != 0)
                    return AVERROR_INVALIDDATA;
                const auto blank = line.find(' ');
                status_ = std::atoi(line.c_str() + blank + 1);
                if (status_ < 100 || status_ > 999)
                    return AVERROR_INVALIDDATA;
            }
            lines_.push_back(line);
            line.clear();
        }
    }
}

std::unique_ptr<HttpConnection> HttpConnection::open(const std::string &startUrl,
                                                     const HttpRequestOptions &options, int *error,
                                                     const std::atomic<bool> *cancel)
{
    std::set<std::string> visited;
    std::string current = startUrl;
    for (int hop = 0; hop <= maxRedirects; ++hop) {
        const auto url = parseUrl(current);
        if (!url) {
            *error = BASS_ERROR_FILEOPEN; // not an http(s) URL: never opened
            return nullptr;
        }
        if (!visited.insert(url->text()).second) {
            debugLog("redirect loop at %s", url->text().c_str());
            *error = BASS_ERROR_FILEOPEN;
            return nullptr;
        }
        std::unique_ptr<HttpConnection> conn(new HttpConnection);
        conn->cancel_ = cancel;
        conn->url_ = url->text();
        // One deadline covers connecting and the whole answer, so a server
        // that trickles its headers cannot hold the caller longer.
        conn->deadlineUs_ = av_gettime_relative() + int64_t(options.timeoutMs) * 1000;
        int ret = conn->connect(*url, options);
        if (ret >= 0)
            ret = conn->readHeaders();
        const bool timedOut = av_gettime_relative() > conn->deadlineUs_ ||
                              ret == AVERROR(ETIMEDOUT) || ret == AVERROR_EXIT;
        if (ret < 0) {
            *error = timedOut                     ? BASS_ERROR_TIMEOUT
                     : ret == AVERROR_INVALIDDATA ? BASS_ERROR_FILEFORM
                                                  : BASS_ERROR_FILEOPEN;
            return nullptr;
        }
        conn->deadlineUs_ = 0;
        const int status = conn->status_;
        debugLog("answer %d (%s)", status, conn->icy_ ? "icy" : "http");
        if (status >= 300 && status < 400 && status != 304) {
            const auto location = conn->header("Location");
            if (!location || location->empty()) {
                *error = BASS_ERROR_FILEOPEN;
                return nullptr;
            }
            current = resolveUrl(*url, *location);
            continue;
        }
        if (status < 200 || status >= 300) {
            setHttpStatus(status);
            *error = BASS_ERROR_FILEOPEN;
            return nullptr;
        }
        return conn;
    }
    *error = BASS_ERROR_FILEOPEN; // too many redirects
    return nullptr;
}

int HttpConnection::read(uint8_t *buffer, int size)
{
    if (pendingPos_ < pending_.size()) {
        const int n = static_cast<int>(std::min<size_t>(size, pending_.size() - pendingPos_));
        std::memcpy(buffer, pending_.data() + pendingPos_, n);
        pendingPos_ += n;
        if (pendingPos_ == pending_.size()) {
            pending_.clear();
            pending_.shrink_to_fit();
            pendingPos_ = 0;
        }
        return n;
    }
    const int n = readRaw(buffer, size);
    if (n > 0)
        return n;
    if (n == AVERROR_EOF || n == 0)
        return 0;
    return -1;
}

} // namespace audio

#include "audio/streamopener.h"

#include <optional>
#include <set>

extern "C" {
#include <libavutil/time.h>
}

#include "audio/audiolib.h"
#include "audio/debuglog.h"
#include "audio/errors.h"
#include "audio/hlsplaylist.h"
#include "audio/hlsreader.h"
#include "audio/playlist.h"

namespace audio {

namespace {

constexpr int maxPlaylistDepth = 5;
constexpr size_t maxPlaylistBytes = 64 * 1024;
constexpr size_t headBytes = 512; // body bytes looked at to tell playlists from audio
// A playlist of dead entries must not hold the caller for minutes.
constexpr size_t maxPlaylistEntries = 10;

class Opener
{
public:
    Opener(const NetConfig &config, std::optional<Proxy> proxy, const std::atomic<bool> &cancel)
        : config_(config), cancel_(cancel)
    {
        options_.proxy = std::move(proxy);
        options_.agent = config.agent;
        options_.timeoutMs = config.timeoutMs;
        options_.readTimeoutMs = config.readTimeoutMs;
    }

    int open(const std::string &url, int depth, OpenedStream *out);

private:
    int fail(int code, const char *reason)
    {
        noteFailure(reason);
        return code;
    }
    int followPlaylist(const std::string &text, const std::string &base, int depth,
                       OpenedStream *out);

    const NetConfig &config_;
    const std::atomic<bool> &cancel_;
    HttpRequestOptions options_;
    std::set<std::string> visited_; // URLs asked for so far
};

int Opener::open(const std::string &url, int depth, OpenedStream *out)
{
    if (depth >= maxPlaylistDepth)
        return fail(BASS_ERROR_FILEOPEN, "playlists nested too deep");
    const auto parsed = parseUrl(url);
    if (!parsed)
        return fail(BASS_ERROR_FILEOPEN, "not an http or https address");
    if (!visited_.insert(parsed->text()).second) {
        debugLog("playlist names itself");
        return fail(BASS_ERROR_FILEOPEN, "playlist names itself");
    }
    int error = BASS_ERROR_FILEOPEN;
    setHttpStatus(0); // only the last answer's status counts
    auto conn = HttpConnection::open(url, options_, &error, &cancel_);
    if (!conn)
        return error;

    // The first bytes tell a playlist from audio; like the head, they must
    // come within the connect time-out.
    const int64_t deadline = av_gettime_relative() + int64_t(config_.timeoutMs) * 1000;
    std::vector<uint8_t> head;
    uint8_t chunk[4096];
    while (head.size() < headBytes) {
        const int n = conn->read(chunk, sizeof chunk, deadline);
        if (n <= 0)
            break;
        head.insert(head.end(), chunk, chunk + n);
    }
    if (head.empty()) {
        if (conn->timedOut())
            return fail(BASS_ERROR_TIMEOUT, "timed out");
        return fail(BASS_ERROR_FILEFORM, "the server sent no data");
    }
    const std::string contentType = conn->header("Content-Type").value_or(std::string());
    std::string text(head.begin(), head.end());
    if (!looksLikePlaylist(contentType, text)) {
        out->connection = std::move(conn);
        out->head = std::move(head);
        noteFailure({}); // an entry tried before may have failed
        return 0;
    }
    // A server that keeps the connection open still says how long its text is.
    // One byte past the limit tells a playlist that is too large: it is refused
    // whole rather than read in part (its last entries are not all of it).
    const size_t length = conn->contentLength().value_or(SIZE_MAX);
    const auto readUpTo = [&](size_t pLimit) {
        while (text.size() < std::min(length, pLimit + 1)) {
            const int n = conn->read(chunk, sizeof chunk, deadline);
            if (n <= 0)
                break;
            text.append(reinterpret_cast<const char *>(chunk), n);
        }
    };
    readUpTo(maxPlaylistBytes);
    // A programme's HLS playlist may list hours of segments.
    const size_t limit = isHlsPlaylist(text) ? HlsReader::maxPlaylistBytes : maxPlaylistBytes;
    if (limit > maxPlaylistBytes)
        readUpTo(limit);
    if (text.size() > limit || (length != SIZE_MAX && length > limit))
        return fail(BASS_ERROR_FILEFORM,
                    ("playlist larger than " + std::to_string(limit / 1024) + " KB").c_str());
    // HLS is a stream of its own, not a list of streams to follow.
    if (isHlsPlaylist(text)) {
        auto reader = HlsReader::open(std::move(conn), text, options_, &cancel_, &error);
        if (!reader)
            return error;
        out->connection = std::move(reader);
        out->head.clear();
        noteFailure({});
        return 0;
    }
    if (!config_.followPlaylists)
        return fail(BASS_ERROR_FILEFORM, "a playlist, not a stream");
    const std::string base = conn->url();
    conn.reset(); // closed before the entries are tried
    return followPlaylist(text, base, depth, out);
}

int Opener::followPlaylist(const std::string &text, const std::string &base, int depth,
                           OpenedStream *out)
{
    const std::vector<std::string> entries = playlistEntries(text, base);
    if (entries.empty())
        return fail(BASS_ERROR_FILEFORM, "playlist without a stream address");
    int error = BASS_ERROR_FILEOPEN;
    for (size_t i = 0; i < entries.size() && i < maxPlaylistEntries && !cancel_; ++i) {
        debugLog("playlist entry %zu", i + 1);
        error = open(entries[i], depth + 1, out);
        if (error == 0)
            return 0;
    }
    return error; // the last entry's reason stays noted
}

} // namespace

int openStream(const std::string &url, const NetConfig &config, const std::atomic<bool> &cancel,
               OpenedStream *out)
{
    std::optional<Proxy> proxy;
    if (!config.proxy.empty()) {
        proxy = parseProxy(config.proxy);
        if (!proxy) {
            noteFailure("invalid proxy setting");
            return BASS_ERROR_ILLPARAM;
        }
    }
    return Opener(config, std::move(proxy), cancel).open(url, 0, out);
}

} // namespace audio

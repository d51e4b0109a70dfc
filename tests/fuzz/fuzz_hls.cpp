// HLS playlists as a server sends them: the variant a master playlist leads
// to and the segments, keys and initialisation sections of a media playlist.
// Every URL that comes out is one the library will fetch: http or https and
// safe on a request line. Sequence numbers count up by one and durations are
// times the reader can wait for.
#include <cmath>

#include "audio/hlsplaylist.h"
#include "audio/url.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void checkFetchable(const std::string &pUrl)
{
    if (pUrl.empty())
        return;
    const auto url = audio::parseUrl(pUrl);
    FUZZ_CHECK(url.has_value());
    FUZZ_CHECK(fuzzsupport::requestLineSafe(url->target) && !url->target.empty());
    FUZZ_CHECK(fuzzsupport::requestLineSafe(url->host) && !url->host.empty());
}

// The reader turns seconds into microseconds in an int64_t.
void checkSeconds(double pSeconds)
{
    FUZZ_CHECK(std::isfinite(pSeconds) && pSeconds >= 0 && pSeconds * 1e6 < 9.2e18);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::Input in(data, size);
    const uint8_t mode = in.byte();
    std::string text = in.restText();
    // The playlist's own URL: usually a plain one, sometimes the input's first
    // line (a redirect may have led anywhere).
    std::string base = (mode & 1) ? "https://cdn.example:8443/live/a%20b/index.m3u8?token=x"
                                  : "http://127.0.0.1:8000/hls/index.m3u8";
    if (mode & 2) {
        const size_t cut = text.find('\n');
        base = text.substr(0, cut);
        text.erase(0, cut == std::string::npos ? text.size() : cut + 1);
    }

    audio::isHlsPlaylist(text);
    audio::isMasterPlaylist(text);
    if (const auto choice = audio::pickAudioPlaylist(text, base)) {
        FUZZ_CHECK(!choice->url.empty());
        checkFetchable(choice->url);
    }

    const audio::HlsMediaPlaylist playlist = audio::parseMediaPlaylist(text, base);
    checkSeconds(playlist.targetDuration);
    FUZZ_CHECK(playlist.mediaSequence >= 0);
    for (size_t i = 0; i < playlist.segments.size(); ++i) {
        const audio::HlsSegment &segment = playlist.segments[i];
        FUZZ_CHECK(segment.sequence >= 0);
        if (i > 0)
            FUZZ_CHECK(segment.sequence == playlist.segments[i - 1].sequence + 1);
        checkSeconds(segment.duration);
        checkFetchable(segment.uri);
        checkFetchable(segment.key.uri);
        checkFetchable(segment.mapUri);
        checkFetchable(segment.mapKey.uri);
        if (segment.key.method == audio::HlsKey::Method::None)
            FUZZ_CHECK(segment.key.uri.empty() && !segment.key.iv);
    }
    return 0;
}

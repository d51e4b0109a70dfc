// The PLS and M3U readers (of a file or of a fetched body), and the audio
// library's own playlist recogniser.
#include "audio/playlist.h"
#include "audio/url.h"
#include "stations/playlistparse.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietTraces();
    fuzzsupport::useScratchAppPath(); // a fetched body is kept as a file there
    fuzzsupport::Input in(data, size);
    const std::string text = in.restText();

    audio::looksLikeAudio(text);
    audio::looksLikePlaylist("audio/x-scpls", text);
    for (const std::string &entry :
         audio::playlistEntries(text, "http://127.0.0.1:8000/dir/list.pls"))
        FUZZ_CHECK(audio::parseUrl(entry).has_value());

    const QByteArray body(text.data(), int(text.size()));
    for (const ParsedPlaylist &list : {parsePls(body), parseM3U(body), parsePlaylistBody(body)})
        FUZZ_CHECK(list.urls.size() <= kMaxPlaylistEntries);
    return 0;
}

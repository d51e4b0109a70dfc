// The PLS and M3U readers as a fetched body reaches them (and so the file
// readers behind them), and the audio library's own playlist recogniser.
#include "audio/playlist.h"
#include "stations/playlistparse.h"
#include "stations/radiocl.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::quietTraces();
    fuzzsupport::useScratchAppPath();
    fuzzsupport::Input in(data, size);
    const std::string text = in.restText();

    audio::looksLikeAudio(text);
    audio::looksLikePlaylist("audio/x-scpls", text);
    for (const std::string &entry :
         audio::playlistEntries(text, "http://127.0.0.1:8000/dir/list.pls"))
        FUZZ_CHECK(entry.rfind("http://", 0) == 0 || entry.rfind("https://", 0) == 0);

    const QByteArray body(text.data(), int(text.size()));
    if (RadioCL *radio = parsePlaylistBody(body)) {
        FUZZ_CHECK(radio->URLs != nullptr);
        FUZZ_CHECK(radio->URLs->size() <= 10000 || !body.contains("[playlist]"));
        delete radio;
    }
    return 0;
}

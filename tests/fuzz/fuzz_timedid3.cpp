// The timed ID3 tags of an HLS segment (packed audio, MPEG-TS, fragmented
// MP4) and the ID3v2 reader under them: any bytes give whole metadata texts,
// and a tag never reaches past the bytes it was found in.
#include "audio/id3.h"
#include "audio/timedid3.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

bool endsWith(const std::string &pText, const std::string &pEnd)
{
    return pText.size() >= pEnd.size() &&
           pText.compare(pText.size() - pEnd.size(), pEnd.size(), pEnd) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const std::string &title : audio::timedId3Titles(data, size)) {
        FUZZ_CHECK(title.rfind("StreamTitle='", 0) == 0 && endsWith(title, "';"));
        FUZZ_CHECK(title.size() > 15);
    }

    FUZZ_CHECK(audio::id3TagSize(data, size) <= size);
    if (const auto text = audio::readId3(data, size))
        FUZZ_CHECK(!text->title.empty() || !text->artist.empty());
    return 0;
}

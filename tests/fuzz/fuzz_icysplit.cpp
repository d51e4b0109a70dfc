// The ICY block de-interleaver and the icy-metaint value: any stream, whole or
// in pieces, gives the same audio bytes and metadata texts, and never more
// audio than it holds.
#include "audio/icymetadata.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::Input in(data, size);
    const uint8_t seed = in.byte();
    // Small intervals reach the block boundaries often; 0 means no metadata.
    const size_t interval = in.byte() % 64;
    const uint8_t headerLength = in.byte() % 16;
    std::string header;
    for (uint8_t i = 0; i < headerLength && in.left(); ++i)
        header += char(in.byte());
    audio::IcyMetadataSplitter::parseInterval(header);

    std::vector<uint8_t> wholeAudio, pieceAudio;
    std::vector<std::string> wholeTexts, pieceTexts;
    audio::IcyMetadataSplitter whole(interval);
    whole.feed(in.rest(), in.left(), &wholeAudio, &wholeTexts);

    audio::IcyMetadataSplitter pieces(interval);
    for (const auto &[pos, n] : in.pieces(seed, 40))
        pieces.feed(in.rest() + pos, n, &pieceAudio, &pieceTexts);

    FUZZ_CHECK(wholeAudio.size() <= in.left());
    FUZZ_CHECK(wholeAudio == pieceAudio);
    FUZZ_CHECK(wholeTexts == pieceTexts);
    for (const std::string &text : wholeTexts)
        FUZZ_CHECK(!text.empty() && text.size() <= 255 * 16);
    return 0;
}

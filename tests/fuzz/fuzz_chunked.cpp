// The chunked body decoder: any bytes, whole or cut into pieces as the network
// delivers them, decode to the same body and end in the same state.
#include <cstring>

#include "audio/chunkeddecoder.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::Input in(data, size);
    const uint8_t seed = in.byte();
    std::vector<uint8_t> bytes(in.rest(), in.rest() + in.left());

    audio::ChunkedDecoder whole;
    std::vector<uint8_t> wholeBytes = bytes;
    wholeBytes.resize(whole.decode(wholeBytes.data(), wholeBytes.size()));

    audio::ChunkedDecoder pieces;
    std::vector<uint8_t> pieceBytes;
    for (const auto &[pos, n] : in.pieces(seed, 64)) {
        std::vector<uint8_t> piece(bytes.begin() + long(pos), bytes.begin() + long(pos + n));
        const size_t got = pieces.decode(piece.data(), piece.size());
        FUZZ_CHECK(got <= n);
        pieceBytes.insert(pieceBytes.end(), piece.begin(), piece.begin() + long(got));
    }
    FUZZ_CHECK(wholeBytes.size() <= bytes.size());
    FUZZ_CHECK(whole.failed() == pieces.failed());
    FUZZ_CHECK(whole.finished() == pieces.finished());
    FUZZ_CHECK(wholeBytes == pieceBytes);
    return 0;
}

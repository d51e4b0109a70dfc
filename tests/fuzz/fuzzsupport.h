// Shared by the fuzz targets: quiet tracing, a scratch application folder, and
// a reader that cuts the input into a few values and pieces.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// A property every input must keep; a broken one is a finding like a crash.
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond);       \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace fuzzsupport {

// True for text that can stand in a request line or Host header as it is: no
// blank, control byte or non-ASCII byte.
inline bool requestLineSafe(const std::string &pText)
{
    for (const char c : pText) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f)
            return false;
    }
    return true;
}

// Traces would cost more than the parsing; they are dropped. Idempotent.
void quietTraces();

// Points AppPath at a private temporary folder (for readers that write a
// temporary file there). Idempotent.
void useScratchAppPath();

// Takes leading bytes of the input as small numbers, then hands out the rest.
class Input
{
public:
    Input(const uint8_t *pData, size_t pSize) : data(pData), size(pSize) {}

    uint8_t byte() { return size ? (--size, *data++) : 0; }
    size_t left() const { return size; }
    const uint8_t *rest() const { return data; }
    std::string restText() const { return std::string(reinterpret_cast<const char *>(data), size); }

    // The rest cut into pieces of 1..pMaxPiece bytes, their lengths taken from
    // pSeed so that the same input always gives the same pieces.
    std::vector<std::pair<size_t, size_t>> pieces(uint8_t pSeed, size_t pMaxPiece) const
    {
        std::vector<std::pair<size_t, size_t>> out;
        uint32_t state = pSeed * 2654435761u + 1;
        for (size_t pos = 0; pos < size;) {
            state = state * 1103515245u + 12345u;
            const size_t n = std::min(size - pos, 1 + (state >> 16) % pMaxPiece);
            out.emplace_back(pos, n);
            pos += n;
        }
        return out;
    }

private:
    const uint8_t *data;
    size_t size;
};

} // namespace fuzzsupport

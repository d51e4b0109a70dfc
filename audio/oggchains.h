// The header pages of each Ogg chain (logical stream) that the time shift
// keeps, by the chain's place in the stream. A demuxer drops the pages of a
// serial it was not set up for: a jump into another chain than the one it is
// in hands it that chain's headers first. Decoder thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "audio/oggpage.h"

namespace audio {

class OggChainHeaders
{
public:
    // The bytes handed to the demuxer, read from stream position `at`.
    void scan(uint64_t at, const uint8_t *data, size_t size);

    struct Landing
    {
        uint64_t from = 0;            // where to read on
        std::vector<uint8_t> prelude; // to hand over first (another chain's headers)
    };
    // A jump to `to` from a demuxer that last read at `current`.
    Landing land(uint64_t to, uint64_t current) const;
    // What lies before the oldest kept byte is never jumped to.
    void dropBefore(uint64_t keptFrom);

    size_t chains() const { return chains_.size(); }

private:
    struct Chain
    {
        uint64_t byte; // the beginning-of-stream page
        uint32_t serial;
        std::vector<uint8_t> headers; // the pages before the first sound
        bool complete;
    };
    const Chain *inForce(uint64_t position) const;

    std::deque<Chain> chains_;
    bool filling_ = false; // the last chain's headers are still coming
    OggPageReader reader_;
    uint64_t readerStart_ = 0; // stream position of the reader's first byte
    uint64_t readerEnd_ = UINT64_MAX;
};

} // namespace audio

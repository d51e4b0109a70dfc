/*
 * Strips chunk framing with a state machine that reads framing byte by byte and moves chunk data
 * in blocks. All progress is kept in members, so a body may be split between calls at any byte,
 * provided the pieces come in order. Done and Failed are final: later input yields no bytes.
 */
#include "audio/chunkeddecoder.h"

#include <algorithm>
#include <cstring>

namespace audio {

namespace {
// Longer size or trailer lines are not framing a sane server sends.
constexpr size_t maxLineLength = 4096;
// 15 hex digits: far beyond any chunk, far below an overflow.
constexpr int maxDigits = 15;

int hexValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

void ChunkedDecoder::endSizeLine()
{
    if (digits_ == 0) {
        state_ = State::Failed;
        return;
    }
    // A zero size marks the last chunk, so no data follows it, only trailer lines.
    state_ = size_ == 0 ? State::Trailer : State::Data;
    digits_ = 0;
    lineLength_ = 0;
}

size_t ChunkedDecoder::decode(uint8_t *data, size_t size)
{
    size_t out = 0;
    size_t pos = 0;
    while (pos < size && state_ != State::Done && state_ != State::Failed) {
        if (state_ == State::Data) {
            // Takes what this call holds of the chunk: with 26 bytes due and 10 here, 16 stay in
            // size_ for the next call.
            const size_t n = static_cast<size_t>(std::min<uint64_t>(size_, size - pos));
            // The ranges may overlap, hence memmove; out never passes pos, so no unread byte is
            // overwritten.
            std::memmove(data + out, data + pos, n);
            out += n;
            pos += n;
            size_ -= n;
            if (size_ == 0) {
                state_ = State::DataEnd;
                sawCr_ = false;
            }
            continue;
        }
        const uint8_t c = data[pos++];
        // Chunk bytes are not counted, only line bytes, so an endless line fails instead of being
        // read forever.
        if ((state_ == State::Size || state_ == State::SizeTail || state_ == State::Trailer) &&
            ++lineLength_ > maxLineLength) {
            state_ = State::Failed;
            break;
        }
        switch (state_) {
        case State::Size:
            if (const int v = hexValue(c); v >= 0) {
                if (++digits_ > maxDigits)
                    state_ = State::Failed;
                // Each digit shifts the value by four bits: "1a" gives 1 * 16 + 10 = 26.
                size_ = size_ * 16 + static_cast<uint64_t>(v);
            } else if (c == '\n') {
                endSizeLine();
            } else if (c == ';' || c == ' ' || c == '\t' || c == '\r') {
                state_ = digits_ > 0 ? State::SizeTail : State::Failed;
            } else {
                state_ = State::Failed;
            }
            break;
        case State::SizeTail:
            if (c == '\n')
                endSizeLine();
            break;
        case State::DataEnd:
            // CR LF or a bare LF may end the chunk; a second CR fails.
            if (c == '\r' && !sawCr_) {
                sawCr_ = true;
            } else if (c == '\n') {
                state_ = State::Size;
                size_ = 0;
                lineLength_ = 0;
            } else {
                state_ = State::Failed;
            }
            break;
        case State::Trailer:
            if (c == '\n') {
                // An empty line (at most a CR before the LF) ends the body.
                if (!trailerText_)
                    state_ = State::Done;
                lineLength_ = 0;
                trailerText_ = false;
            } else if (c != '\r') {
                trailerText_ = true;
            }
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace audio

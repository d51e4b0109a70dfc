// Takes the framing out of an HTTP body sent with "Transfer-Encoding:
// chunked" (size lines, chunk ends, trailers), leaving the body as sent.
#pragma once

#include <cstddef>
#include <cstdint>

namespace audio {

class ChunkedDecoder
{
public:
    // Decodes in place: the body bytes among the size bytes at data move to
    // its start; returns how many there are.
    size_t decode(uint8_t *data, size_t size);
    // The last chunk and its trailers have been read.
    bool finished() const { return state_ == State::Done; }
    // The framing is broken; nothing more is decoded.
    bool failed() const { return state_ == State::Failed; }

private:
    enum class State
    {
        Size,     // hex digits of the chunk size
        SizeTail, // blanks or an extension up to the line end
        Data,     // chunk bytes
        DataEnd,  // the line end after the chunk bytes
        Trailer,  // trailer lines until an empty one
        Done,
        Failed
    };
    void endSizeLine();

    State state_ = State::Size;
    uint64_t size_ = 0;        // the size line's value, then the bytes left in the chunk
    int digits_ = 0;           // hex digits read on the size line
    size_t lineLength_ = 0;    // bytes on the current size or trailer line
    bool sawCr_ = false;       // DataEnd: the CR has come
    bool trailerText_ = false; // Trailer: the current line is not empty
};

} // namespace audio

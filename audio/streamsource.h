// What a stream's network thread reads its bytes from: one HTTP/ICY
// connection, or an HLS presentation put together from its segments.
// Used by one thread at a time; abort() may be called from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

class StreamSource
{
public:
    virtual ~StreamSource() = default;

    // > 0 bytes read, 0 at the end, -1 when the source gave up (no byte
    // within the read time-out, an error, abort()).
    virtual int read(uint8_t *buffer, int size) = 0;
    // Makes a blocked or later read() return -1 soon; any thread.
    virtual void abort() = 0;

    virtual bool isIcy() const = 0;
    // The status line and header lines of the answer that began the stream.
    virtual const std::vector<std::string> &headerLines() const = 0;
    // Value of the first header with this name (any letter case), trimmed.
    std::optional<std::string> header(const std::string &name) const;
    // The Content-Length header's value, when it is a number.
    std::optional<size_t> contentLength() const;

    // The bit rate the source declares (bit/s), 0 when it does not.
    virtual int64_t declaredBitRate() const = 0;

    // A track text that came with the bytes read so far (HLS timed ID3), as
    // a Shoutcast metadata text; false when there is none.
    virtual bool takeMetadata(std::string * /*text*/) { return false; }
    // After read() returned 0: the source came to its own end (an HLS
    // programme's last segment) rather than losing its connection.
    virtual bool complete() const { return false; }
};

} // namespace audio

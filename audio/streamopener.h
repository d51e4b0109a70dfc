// Opens a stream URL the way listeners expect: redirects are followed by the
// connection; an HLS playlist is played from its segments; another playlist
// answered in place of a stream is read and its entries are tried in order
// until one answers with a stream.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/config.h"
#include "audio/streamsource.h"

namespace audio {

struct OpenedStream
{
    std::unique_ptr<StreamSource> connection;
    std::vector<uint8_t> head; // the first body bytes, already read from the connection
};

// Returns 0 and fills *out, or a BASS error code with the reason noted for
// BASS_ErrorGetText(). Gives up early once cancel is set.
int openStream(const std::string &url, const NetConfig &config, const std::atomic<bool> &cancel,
               OpenedStream *out);

} // namespace audio

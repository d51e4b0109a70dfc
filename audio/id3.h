// Reads the title and artist of an ID3v2 tag (versions 2.2 to 2.4), as HLS
// streams carry them in their segments ("timed ID3").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace audio {

struct Id3Text
{
    std::string title;  // TIT2 (TT2), UTF-8
    std::string artist; // TPE1 (TP1), UTF-8
};

// The size of the ID3v2 tag at data (header and footer included), 0 when
// there is none or it is cut short.
size_t id3TagSize(const uint8_t *data, size_t size);

// The texts of the tag at data; nothing when it is no tag or holds neither.
std::optional<Id3Text> readId3(const uint8_t *data, size_t size);

// The track text as a Shoutcast metadata text, the form the player reads:
// "StreamTitle='Artist - Title';".
std::string streamTitleText(const Id3Text &text);

} // namespace audio

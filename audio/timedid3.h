// Finds the timed ID3 tags of one HLS segment: the tags in front of packed
// audio (ADTS), the metadata stream of an MPEG-TS segment, and the ID3 event
// messages of a fragmented MP4 segment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

// The track texts of the segment's tags, in their order, as Shoutcast
// metadata texts (see streamTitleText()).
std::vector<std::string> timedId3Titles(const uint8_t *segment, size_t size);

} // namespace audio

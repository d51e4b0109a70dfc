// What BASS_ChannelGetLevel and BASS_ChannelGetData report, taken from a
// channel's output tap: what is heard now, not what was decoded ahead.
#pragma once

#include <cstdint>

#include "audio/audiolib.h"

namespace audio {

class OutputTap;

// Peak of each channel over the last 20 ms: left in the low word, right in
// the high word, 0 to 32768. A null tap (a channel that is not heard) gives 0.
DWORD tapLevel(const OutputTap *tap, int rate);

// BASS_DATA_FFT2048: 1024 magnitudes of the last 2048 frames mixed to mono.
// BASS_DATA_FLOAT | bytes: the last frames that fit, interleaved floats of
// the stream's channels (1: the tap's left, which a mono stream fills like
// the right). A null tap gives zeros. Returns the bytes of sample data used,
// or -1 for a request it does not support.
int64_t tapData(const OutputTap *tap, int channels, void *buffer, DWORD length);

} // namespace audio

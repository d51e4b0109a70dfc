// Minimal library-internal logging to stderr, only when WAVORIA_AUDIO_DEBUG is
// set in the environment. Never pass credentials to it.
#pragma once

#include <cstdarg>

namespace audio {

bool debugEnabled();
void debugLog(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

} // namespace audio

/*
 * Writes timestamped debug lines to stderr when an environment variable is present.
 */
#include "audio/debuglog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace audio {

bool debugEnabled()
{
    // Read once, at the first call; even an empty value enables logging.
    static const bool enabled = std::getenv("WAVORIA_AUDIO_DEBUG") != nullptr;
    return enabled;
}

void debugLog(const char *fmt, ...)
{
    if (!debugEnabled())
        return;
    std::va_list args;
    va_start(args, fmt);
    // Set by the first line logged, so times count from there.
    static const auto start = std::chrono::steady_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    std::fprintf(stderr, "[audio %6lld] ", static_cast<long long>(ms));
    std::vfprintf(stderr, fmt, args);
    std::fputc('\n', stderr);
    va_end(args);
}

} // namespace audio

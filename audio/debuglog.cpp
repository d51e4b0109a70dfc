#include "audio/debuglog.h"

#include <cstdio>
#include <cstdlib>

namespace audio {

bool debugEnabled()
{
    static const bool enabled = std::getenv("WAVORIA_AUDIO_DEBUG") != nullptr;
    return enabled;
}

void debugLog(const char *fmt, ...)
{
    if (!debugEnabled())
        return;
    std::va_list args;
    va_start(args, fmt);
    std::fputs("[audio] ", stderr);
    std::vfprintf(stderr, fmt, args);
    std::fputc('\n', stderr);
    va_end(args);
}

} // namespace audio

#include "audio/errors.h"

namespace audio {

namespace {
thread_local int tlsError = 0;
}

int setError(int code)
{
    tlsError = code;
    return code;
}

int lastError()
{
    return tlsError;
}

} // namespace audio

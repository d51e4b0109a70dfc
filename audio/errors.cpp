#include "audio/errors.h"

namespace audio {

namespace {
thread_local int tlsError = 0;
thread_local int tlsHttpStatus = 0;
} // namespace

int setError(int code)
{
    tlsError = code;
    return code;
}

int lastError()
{
    return tlsError;
}

void setHttpStatus(int status)
{
    tlsHttpStatus = status;
}

int lastHttpStatus()
{
    return tlsHttpStatus;
}

} // namespace audio

/*
 * Keeps each thread's last error code, text and HTTP status in thread-local variables, so that
 * threads need no lock and do not overwrite one another's failures. A step that fails notes a
 * reason, and the next setError() turns it into the text and uses it up. A caller that wants the
 * reason itself takes it with takeNotedFailure() instead.
 */
#include "audio/errors.h"

#include "audio/audiolib.h"

namespace audio {

namespace {

thread_local int tlsError = 0;
thread_local int tlsHttpStatus = 0;
thread_local std::string tlsText;
thread_local std::string tlsNoted;

// What a code means when no reason was noted.
const char *codeText(int code)
{
    switch (code) {
    case BASS_OK:
        return "";
    case BASS_ERROR_MEM:
        return "out of memory";
    case BASS_ERROR_FILEOPEN:
        return "cannot open the address";
    case BASS_ERROR_DRIVER:
        return "no sound server";
    case BASS_ERROR_HANDLE:
        return "invalid handle";
    case BASS_ERROR_INIT:
        return "not initialised";
    case BASS_ERROR_ALREADY:
        return "already initialised";
    case BASS_ERROR_ILLTYPE:
        return "invalid type";
    case BASS_ERROR_ILLPARAM:
        return "invalid parameter";
    case BASS_ERROR_DEVICE:
        return "invalid device";
    case BASS_ERROR_FREQ:
        return "invalid sample rate";
    case BASS_ERROR_NOTAVAIL:
        return "not available";
    case BASS_ERROR_TIMEOUT:
        return "timed out";
    case BASS_ERROR_FILEFORM:
        return "not an audio stream";
    case BASS_ERROR_CODEC:
        return "unsupported codec";
    default:
        return "unknown error";
    }
}

} // namespace

int setError(int code)
{
    tlsError = code;
    if (code == BASS_OK)
        tlsText.clear();
    else
        tlsText = tlsNoted.empty() ? codeText(code) : tlsNoted;
    // Forgotten on success too: otherwise the reason of a step that was recovered from would
    // become the text of a later, unrelated failure.
    tlsNoted.clear();
    return code;
}

int lastError()
{
    return tlsError;
}

const char *lastErrorText()
{
    return tlsText.c_str();
}

void noteFailure(const std::string &reason)
{
    tlsNoted = reason;
}

std::string takeNotedFailure()
{
    std::string reason;
    // The swap hands the reason over and leaves an empty one, so a second call returns an empty
    // string.
    reason.swap(tlsNoted);
    return reason;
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

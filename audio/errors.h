// The per-thread error code behind BASS_ErrorGetCode().
#pragma once

namespace audio {

// Sets the calling thread's error code; returns it for chaining.
int setError(int code);
int lastError();

// The HTTP status of the calling thread's last failed open, 0 when it had none.
void setHttpStatus(int status);
int lastHttpStatus();

// Helpers for the C entry points: set the code and return the failure value.
inline int fail(int code)
{
    setError(code);
    return 0;
}

} // namespace audio

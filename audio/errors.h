// The per-thread error code behind BASS_ErrorGetCode() and its short English
// text behind BASS_ErrorGetText().
#pragma once

#include <string>

namespace audio {

// Sets the calling thread's error code and its text: the reason noted with
// noteFailure() since the last setError(), else the code's own short text.
// Returns the code for chaining.
int setError(int code);
int lastError();
// Valid until the calling thread's next library call.
const char *lastErrorText();

// Notes why the operation under way on this thread fails ("connection
// refused"); the next setError() with a failure code takes it. An empty
// reason forgets what was noted (a later step succeeded).
void noteFailure(const std::string &reason);
// The reason noted and not yet taken, which is then forgotten.
std::string takeNotedFailure();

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

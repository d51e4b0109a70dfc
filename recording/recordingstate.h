// The recording state that the metadata handler reads on the library's thread.
#pragma once

#include <atomic>

#include "audio/audiolib.h"

// The running encoder, 0 when nothing records.
extern std::atomic<HENCODE> m_Encoder;
// A recording is under way (main thread).
extern bool bIsEncoding;

// What recording needs of the audio library's encoders, as one small
// interface: LibraryEncoder drives our C API; tests use a fake.
#pragma once

#include <QString>

#include "audio/audiolib.h"

class RecordingEncoder
{
public:
    virtual ~RecordingEncoder() = default;

    // Records what pStream plays from now on into pPath: AAC at 128 kbit/s in
    // MPEG-4, or the stream's own frames (pOriginal). The encoder stops by
    // itself when its stream is freed. Its handle, or 0 with *pError set.
    virtual HENCODE start(HSTREAM pStream, const QString &pPath, bool pOriginal, int *pError) = 0;
    // The extension of pStream's own format (".mp3", ".aac", ".ogg"); empty
    // when it cannot be recorded as it is.
    virtual QString originalExtension(HSTREAM pStream) const = 0;
    // Finishes the file; false with *pError set when the library refuses.
    virtual bool stop(HENCODE pEncoder, int *pError) = 0;
    // True once pEncoder's file could not be written any more (a full disk);
    // false while it writes and for an encoder that went with its stream.
    virtual bool writeFailed(HENCODE pEncoder) const = 0;
    // Why, in the system's words ("No space left on device"); empty when not known.
    virtual QString writeError(HENCODE pEncoder) const = 0;
};

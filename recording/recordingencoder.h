// What recording needs of the audio library's encoders, as one small
// interface: the library's encoder (libraryencoder.h) drives our C API; tests
// use a fake.
#pragma once

#include <QString>

#include "engine/playbackengine.h"

// A running recording of the encoder; 0 stands for none.
using EncoderHandle = quint32;

class RecordingEncoder
{
public:
    virtual ~RecordingEncoder() = default;

    // Records what pStream plays from now on into pPath: AAC at 128 kbit/s in
    // MPEG-4, or the stream's own frames (pOriginal). The encoder stops by
    // itself when its stream is freed. Its handle, or 0 with *pError set to
    // the library's error code.
    virtual EncoderHandle start(StreamHandle pStream, const QString &pPath, bool pOriginal,
                                int *pError) = 0;
    // The extension of pStream's own format (".mp3", ".aac", ".ogg"); empty
    // when it cannot be recorded as it is.
    virtual QString originalExtension(StreamHandle pStream) const = 0;
    // Finishes the file; true also when the encoder already went with its
    // stream. False with *pError set when the library refuses.
    virtual bool stop(EncoderHandle pEncoder, int *pError) = 0;
    // True once pEncoder's file could not be written any more (a full disk);
    // false while it writes and for an encoder that went with its stream.
    virtual bool writeFailed(EncoderHandle pEncoder) const = 0;
    // Why, in the system's words ("No space left on device"); empty when not known.
    virtual QString writeError(EncoderHandle pEncoder) const = 0;
};

// The recording encoder over the audio library's encoder calls.
#pragma once

#include "recording/recordingencoder.h"

// Keeps no state: an encoder is known only by the handle passed in, so one object can serve
// several RecordingController instances at the same time.
class LibraryEncoder final : public RecordingEncoder
{
public:
    EncoderHandle start(StreamHandle pStream, const QString &pPath, bool pOriginal,
                        int *pError) override;
    QString originalExtension(StreamHandle pStream) const override;
    bool stop(EncoderHandle pEncoder, int *pError) override;
    bool writeFailed(EncoderHandle pEncoder) const override;
    QString writeError(EncoderHandle pEncoder) const override;
};

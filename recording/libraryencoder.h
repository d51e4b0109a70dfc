// The recording encoder over the audio library's encoder calls.
#pragma once

#include "recording/recordingencoder.h"

class LibraryEncoder final : public RecordingEncoder
{
public:
    HENCODE start(HSTREAM pStream, const QString &pPath, bool pOriginal, int *pError) override;
    QString originalExtension(HSTREAM pStream) const override;
    bool stop(HENCODE pEncoder, int *pError) override;
    bool writeFailed(HENCODE pEncoder) const override;
    QString writeError(HENCODE pEncoder) const override;
};

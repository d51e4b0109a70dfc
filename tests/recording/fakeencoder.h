// A recording encoder for tests: it makes empty files, so that names,
// numbering and failures show on disk, and fails where the test says.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "recording/recordingencoder.h"

class FakeEncoder final : public RecordingEncoder
{
public:
    // The library's codes for a file it cannot create and for a failure it
    // cannot name.
    static constexpr int createError = 33;
    static constexpr int unknownError = -1;

    EncoderHandle start(StreamHandle, const QString &pPath, bool pOriginal, int *pError) override
    {
        QFile file(pPath);
        if (refuseStart || !file.open(QIODevice::WriteOnly)) {
            *pError = createError;
            return 0;
        }
        started << QFileInfo(pPath).fileName() + (pOriginal ? " original" : "");
        running = nextHandle++;
        return running;
    }
    QString originalExtension(StreamHandle) const override { return ownExtension; }
    bool stop(EncoderHandle pEncoder, int *pError) override
    {
        if (stopError != 0) {
            *pError = stopError;
            return false;
        }
        // One that went with its stream has finished its file too.
        if (pEncoder == running)
            running = 0;
        return true;
    }
    bool writeFailed(EncoderHandle pEncoder) const override { return diskFull && pEncoder == running; }
    QString writeError(EncoderHandle pEncoder) const override
    {
        return writeFailed(pEncoder) ? QStringLiteral("No space left on device") : QString();
    }

    QStringList started; // file names, " original" appended for the own format
    EncoderHandle running = 0;
    EncoderHandle nextHandle = 7;
    bool refuseStart = false;
    int stopError = 0;
    bool diskFull = false;
    QString ownExtension;
};

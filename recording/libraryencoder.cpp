/*
 * Passes each call of the recording interface on to the BASS encoder functions and turns their
 * results into Qt types. Error codes are fetched right after the failing call, since the next
 * library call may replace them; on success *pError is left untouched.
 */
#include "recording/libraryencoder.h"

#include <QFile>

namespace {

constexpr DWORD mpeg4File = 0x6d703466; // 'mp4f'
constexpr DWORD aacAudio = 0x61616320;  // 'aac '
constexpr DWORD recordingBitRate = 128000;

} // namespace

HENCODE LibraryEncoder::start(HSTREAM pStream, const QString &pPath, bool pOriginal, int *pError)
{
    // Kept in a variable so that the bytes outlive the call that gets their pointer.
    const QByteArray path = QFile::encodeName(pPath);
    const HENCODE encoder =
        pOriginal ? BASS_Encode_StartOriginalFile(pStream, BASS_ENCODE_AUTOFREE, path.constData())
                  : BASS_Encode_StartCAFile(pStream, mpeg4File, aacAudio,
                                            BASS_ENCODE_AUTOFREE | BASS_ENCODE_FP_16BIT,
                                            recordingBitRate, path.constData());
    if (!encoder)
        *pError = BASS_ErrorGetCode();
    return encoder;
}

QString LibraryEncoder::originalExtension(HSTREAM pStream) const
{
    const char *extension = BASS_Encode_GetOriginalExt(pStream);
    return extension ? QString::fromLatin1(extension) : QString();
}

bool LibraryEncoder::stop(HENCODE pEncoder, int *pError)
{
    if (BASS_Encode_Stop(pEncoder))
        return true;
    *pError = BASS_ErrorGetCode();
    return false;
}

// The order matters: the state query sets the error code that the second test reads. An unknown
// handle also counts as stopped, but with an error, and so gives false.
bool LibraryEncoder::writeFailed(HENCODE pEncoder) const
{
    // Stopped with no error: the library knows the encoder and it gave up writing.
    return BASS_Encode_IsActive(pEncoder) == BASS_ACTIVE_STOPPED && BASS_ErrorGetCode() == BASS_OK;
}

QString LibraryEncoder::writeError(HENCODE pEncoder) const
{
    const char *text = BASS_Encode_GetWriteError(pEncoder);
    return text ? QString::fromLocal8Bit(text) : QString();
}

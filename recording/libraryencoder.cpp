/*
 * Turns recording requests into BASS encoder calls that write straight to a file, and hands back
 * their error codes, with C strings converted to QString.
 */
#include "recording/libraryencoder.h"

#include <QFile>

#include "audio/audiolib.h"

namespace {

constexpr DWORD mpeg4File = 0x6d703466; // 'mp4f'
constexpr DWORD aacAudio = 0x61616320;  // 'aac '
constexpr DWORD recordingBitRate = 128000;

} // namespace

EncoderHandle LibraryEncoder::start(StreamHandle pStream, const QString &pPath, bool pOriginal,
                                   int *pError)
{
    const QByteArray path = QFile::encodeName(pPath);
    // AUTOFREE ties the encoder to its stream: freeing the stream ends the recording too, which is
    // the case stop() accepts below.
    const HENCODE encoder =
        pOriginal ? BASS_Encode_StartOriginalFile(pStream, BASS_ENCODE_AUTOFREE, path.constData())
                  : BASS_Encode_StartCAFile(pStream, mpeg4File, aacAudio,
                                            BASS_ENCODE_AUTOFREE | BASS_ENCODE_FP_16BIT,
                                            recordingBitRate, path.constData());
    // Read at once, because the next BASS call on this thread replaces the code.
    if (!encoder)
        *pError = BASS_ErrorGetCode();
    return encoder;
}

QString LibraryEncoder::originalExtension(StreamHandle pStream) const
{
    // A null extension becomes an empty string, on which RecordingController falls back to ".mp4".
    const char *extension = BASS_Encode_GetOriginalExt(pStream);
    return extension ? QString::fromLatin1(extension) : QString();
}

bool LibraryEncoder::stop(EncoderHandle pEncoder, int *pError)
{
    if (BASS_Encode_Stop(pEncoder))
        return true;
    // An encoder that went with its stream (the stream ended) has finished its file.
    *pError = BASS_ErrorGetCode();
    return *pError == BASS_ERROR_HANDLE;
}

// An unknown handle also reads as stopped but leaves an error code, so the code must be fetched
// directly after the activity call.
bool LibraryEncoder::writeFailed(EncoderHandle pEncoder) const
{
    // Stopped with no error: the library knows the encoder and it gave up writing.
    return BASS_Encode_IsActive(pEncoder) == BASS_ACTIVE_STOPPED && BASS_ErrorGetCode() == BASS_OK;
}

QString LibraryEncoder::writeError(EncoderHandle pEncoder) const
{
    const char *text = BASS_Encode_GetWriteError(pEncoder);
    return text ? QString::fromLocal8Bit(text) : QString();
}

// Test helper: what FFmpeg's own tools say about a recorded file: ffprobe's
// stream and format fields, the decoded samples, the compressed packets.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace testsupport {

struct MediaInfo
{
    bool valid = false; // ffprobe read the file and found an audio stream
    QString format;     // "mov,mp4,m4a,3gp,3g2,mj2", "mp3", "ogg", ...
    QString codec;      // "aac", "mp3", "vorbis", ...
    QString profile;    // "LC"
    int sampleRate = 0;
    int channels = 0;
    double startTime = 0.0; // seconds
    double duration = 0.0;  // seconds
    qint64 bitRate = 0;     // the stream's, else the file's
};

// The programs probeMedia() runs.
QStringList mediaTools();

MediaInfo probeMedia(const QString &path);
// Decodes the whole file to interleaved s16le stereo at 44.1 kHz; *errors
// gets what ffmpeg complained about.
QByteArray decodeToPcm(const QString &path, QString *errors = nullptr);
// One hash per compressed packet of the first audio stream, in file order.
QStringList packetHashes(const QString &path);
// Where `part` occurs as an unbroken run in `whole`, or -1.
int indexOfRun(const QStringList &whole, const QStringList &part);
// Runs ffmpeg with these arguments (after "-nostdin -v error -y"); true on success.
bool runFfmpeg(const QStringList &arguments, QString *errors = nullptr);

} // namespace testsupport

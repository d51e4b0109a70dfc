/*
 * Runs ffprobe and ffmpeg as child processes and turns their output into values a test can
 * compare. Each call goes through run(), which blocks until the program ends or its time is up.
 * probeMedia() parses JSON, decodeToPcm() passes raw samples through, and packetHashes() makes
 * lists that indexOfRun() can search, for example to find one recording's packets inside
 * another's.
 */
#include "tests/support/mediaprobe.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace testsupport {

namespace {

// Returns whatever the program wrote to standard output, even when it failed; only *ok tells
// success, which takes a normal exit with code 0 within the time limits. Both out parameters may
// be null.
QByteArray run(const QString &program, const QStringList &arguments, QString *errors,
               bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.closeWriteChannel();
    const bool finished = process.waitForStarted(5000) && process.waitForFinished(120000);
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

} // namespace

QStringList mediaTools()
{
    return {QStringLiteral("ffprobe"), QStringLiteral("ffmpeg")};
}

MediaInfo probeMedia(const QString &path)
{
    MediaInfo info;
    bool ok = false;
    const QByteArray json =
        run(QStringLiteral("ffprobe"),
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
             QStringLiteral("a:0"), QStringLiteral("-show_entries"),
             QStringLiteral("stream=codec_name,profile,sample_rate,channels,bit_rate:"
                            "format=format_name,start_time,duration,bit_rate"),
             QStringLiteral("-of"), QStringLiteral("json"), path},
            nullptr, &ok);
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
    // The result keeps valid == false here, so a failed run and a file without audio look the same
    // to the caller.
    if (!ok || streams.isEmpty())
        return info;
    const QJsonObject stream = streams.first().toObject();
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    info.valid = true;
    info.format = format.value(QStringLiteral("format_name")).toString();
    info.codec = stream.value(QStringLiteral("codec_name")).toString();
    info.profile = stream.value(QStringLiteral("profile")).toString();
    // ffprobe writes the sample rate, times and bit rates as JSON strings but the channel count as
    // a number, hence the different conversions.
    info.sampleRate = stream.value(QStringLiteral("sample_rate")).toString().toInt();
    info.channels = stream.value(QStringLiteral("channels")).toInt();
    info.startTime = format.value(QStringLiteral("start_time")).toString().toDouble();
    info.duration = format.value(QStringLiteral("duration")).toString().toDouble();
    info.bitRate = stream.value(QStringLiteral("bit_rate")).toString().toLongLong();
    // A missing or non-numeric stream bit rate converts to 0, which selects the rate of the whole
    // file instead.
    if (info.bitRate == 0)
        info.bitRate = format.value(QStringLiteral("bit_rate")).toString().toLongLong();
    return info;
}

QByteArray decodeToPcm(const QString &path, QString *errors)
{
    // One second of output is 44100 * 4 = 176400 bytes. No success flag is passed on, so after a
    // failure the caller gets the samples decoded so far and has to look at *errors.
    return run(QStringLiteral("ffmpeg"),
               {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("s16le"),
                QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-ar"),
                QStringLiteral("44100"), QStringLiteral("-")},
               errors);
}

QStringList packetHashes(const QString &path)
{
    // Copying the stream instead of decoding it makes framemd5 print one line for each compressed
    // packet.
    const QByteArray text =
        run(QStringLiteral("ffmpeg"),
            {QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
             QStringLiteral("-i"), path, QStringLiteral("-map"), QStringLiteral("0:a:0"),
             QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
             QStringLiteral("framemd5"), QStringLiteral("-")},
            nullptr);
    QStringList hashes;
    for (const QByteArray &line : text.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // stream, dts, pts, duration, size, hash
        const QList<QByteArray> fields = line.split(',');
        // Only size and hash are kept, because timestamps differ when the same packets sit
        // elsewhere in another file: "0, 1024, 1024, 1024, 371, ab12" gives "371 ab12".
        if (fields.size() >= 6)
            hashes << QString::fromLatin1(fields.at(4).trimmed() + ' ' + fields.at(5).trimmed());
    }
    return hashes;
}

int indexOfRun(const QStringList &whole, const QStringList &part)
{
    // An empty part would otherwise match at 0 and make a file without packets look found.
    if (part.isEmpty())
        return -1;
    // With whole = a b a c and part = a c, start 0 fails on its second entry, start 1 on its
    // first, and start 2 is returned. A part longer than whole never enters the loop.
    for (int start = 0; start + part.size() <= whole.size(); ++start) {
        int i = 0;
        while (i < part.size() && whole.at(start + i) == part.at(i))
            ++i;
        if (i == part.size())
            return start;
    }
    return -1;
}

bool runFfmpeg(const QStringList &arguments, QString *errors)
{
    bool ok = false;
    run(QStringLiteral("ffmpeg"),
        QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
                    QStringLiteral("-y")} +
            arguments,
        errors, &ok);
    return ok;
}

} // namespace testsupport

#include "tests/support/hlsfeed.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace testsupport {

HlsFeed::~HlsFeed()
{
    stop();
}

bool HlsFeed::start(const QString &dir, const Options &options, QString *error)
{
    dir_ = dir;
    QDir().mkpath(dir);
    QStringList args = {
        "-nostdin",
        "-loglevel",
        "error",
        "-re",
        "-f",
        "lavfi",
        "-i",
        QStringLiteral("sine=frequency=%1:sample_rate=44100").arg(options.frequency),
        "-ac",
        "2",
        "-c:a",
        "aac",
        "-b:a",
        QStringLiteral("%1k").arg(options.kbps),
        "-f",
        "hls",
        "-hls_time",
        "2",
        "-hls_list_size",
        "5",
        "-hls_flags",
        "delete_segments"};
    if (options.fmp4)
        args << "-hls_segment_type"
             << "fmp4";
    if (options.encrypted) {
        QFile key(dir + "/live.key");
        QFile info(dir + "/keyinfo");
        if (!key.open(QIODevice::WriteOnly) || !info.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot write the key in %1").arg(dir);
            return false;
        }
        key.write(QByteArray::fromHex("00112233445566778899aabbccddeeff"));
        // No IV line: each segment's sequence number is its IV.
        info.write("live.key\n" + key.fileName().toLocal8Bit() + "\n");
        args << "-hls_key_info_file" << info.fileName();
    }
    args << dir + "/live.m3u8";
    ffmpeg_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg_.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg_.waitForStarted(5000)) {
        *error = QStringLiteral("ffmpeg does not start: %1").arg(ffmpeg_.errorString());
        return false;
    }
    return true;
}

bool HlsFeed::waitForSegments(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired() && ffmpeg_.state() == QProcess::Running) {
        QFile playlist(dir_ + "/live.m3u8");
        if (playlist.open(QIODevice::ReadOnly) && playlist.readAll().count("#EXTINF") >= count)
            return true;
        QThread::msleep(100);
    }
    return false;
}

void HlsFeed::stop()
{
    if (ffmpeg_.state() != QProcess::NotRunning) {
        ffmpeg_.terminate();
        if (!ffmpeg_.waitForFinished(3000)) {
            ffmpeg_.kill();
            ffmpeg_.waitForFinished(2000);
        }
    }
}

} // namespace testsupport

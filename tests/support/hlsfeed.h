// A live HLS presentation made by ffmpeg from a sine tone: AAC in 2-second
// MPEG-TS or fragmented MP4 segments, five in the playlist DIR/live.m3u8,
// old ones deleted, optionally AES-128 encrypted (key DIR/live.key, named
// relative to the playlist). Started and stopped by this object.
#pragma once

#include <QProcess>
#include <QString>

namespace testsupport {

class HlsFeed
{
public:
    struct Options
    {
        bool fmp4 = false;
        bool encrypted = false;
        int frequency = 440;
        int kbps = 128;
    };

    ~HlsFeed();
    // Starts ffmpeg; false with *error when it cannot.
    bool start(const QString &dir, const Options &options, QString *error);
    // Waits until the playlist names at least this many segments.
    bool waitForSegments(int count, int timeoutMs);
    void stop();

private:
    QProcess ffmpeg_;
    QString dir_;
};

} // namespace testsupport

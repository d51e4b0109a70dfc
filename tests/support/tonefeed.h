// Tracks of alternating tones for an Icecast source, written in real time into
// a file that ffmpeg follows as it grows (IcecastServer::Mount::input). Right
// after the first sample of a track is written, the feed tells its title (the
// admin metadata call), so that each title change sits where its tone begins.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QVector>

namespace testsupport {

class ToneFeed
{
public:
    // Track n (from 1) is titled "Track n" and plays 440 Hz when n is odd, 880 Hz
    // when even, for `seconds` each.
    explicit ToneFeed(double seconds);
    ~ToneFeed();
    ToneFeed(const ToneFeed &) = delete;
    ToneFeed &operator=(const ToneFeed &) = delete;

    static QString title(int track) { return QStringLiteral("Track %1").arg(track); }
    // The track a shown title names ("Track 3": 3), 0 for any other text.
    static int trackOf(const QString &shown)
    {
        return shown.startsWith(QLatin1String("Track ")) ? shown.mid(6).toInt() : 0;
    }
    static int frequency(int track) { return track % 2 ? 440 : 880; }

    // Makes the file and starts writing; setTitle is called on the feed's own
    // thread, from the first call of mountIsLive() on: then for the track being
    // written, and after that at each new track.
    bool start(std::function<bool(const QString &)> setTitle);
    void mountIsLive() { live_ = true; }
    void stop();
    QString path() const;
    // The track being written now.
    int track() const { return track_.load(); }

private:
    void run();

    const double seconds_;
    QTemporaryDir dir_;
    std::function<bool(const QString &)> setTitle_;
    int fd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> live_{false};
    std::atomic<int> track_{0};
    std::thread thread_;
};

} // namespace testsupport

/*
 * Writes a 16-bit stereo sine signal to a growing file on a thread of its own, paced by a clock
 * and switching tone at each track's end. start() opens the file and starts the thread, which
 * reports titles once live_ is set. stop() ends the thread and closes the file.
 */
#include "tests/support/tonefeed.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr int kRate = 44100;
constexpr int kLeadMs = 200; // written ahead of the clock, so that the encoder never waits

bool writeAll(int fd, const char *data, size_t size)
{
    // A write may take only part of the data or be interrupted by a signal, so this goes on until
    // all is written.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

ToneFeed::ToneFeed(double seconds) : seconds_(seconds) {}

ToneFeed::~ToneFeed()
{
    stop();
}

QString ToneFeed::path() const
{
    return dir_.filePath(QStringLiteral("tones.pcm"));
}

bool ToneFeed::start(std::function<bool(const QString &)> setTitle)
{
    if (!dir_.isValid())
        return false;
    fd_ = ::open(path().toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0)
        return false;
    setTitle_ = std::move(setTitle);
    thread_ = std::thread([this] { run(); });
    return true;
}

void ToneFeed::stop()
{
    if (!thread_.joinable())
        return;
    stopping_ = true;
    // The file is closed only after the join, since run() writes to the same descriptor.
    thread_.join();
    ::close(fd_);
    fd_ = -1;
}

void ToneFeed::run()
{
    const int fd = fd_;
    const qint64 perTrack = qint64(std::llround(seconds_ * kRate));
    QElapsedTimer clock;
    clock.start();
    qint64 written = 0; // sample frames
    bool titled = false;
    std::vector<qint16> chunk;
    while (!stopping_) {
        // At 0 ms 200 * 44100 / 1000 = 8820 frames are due, at 1000 ms 52920.
        const qint64 due = (clock.elapsed() + kLeadMs) * kRate / 1000;
        while (written < due && !stopping_) {
            const int track = int(written / perTrack) + 1;
            const qint64 trackEnd = qint64(track) * perTrack;
            // Stops at the track's end, so a chunk holds one frequency, and at 882 frames (20 ms),
            // so stopping_ is seen soon.
            const qint64 frames = std::min({due - written, trackEnd - written, qint64(kRate / 50)});
            chunk.resize(size_t(frames) * 2);
            const double step = 2.0 * M_PI * frequency(track) / kRate;
            for (qint64 i = 0; i < frames; ++i) {
                // The phase comes from the total frame count, so chunks join without a jump.
                const auto sample =
                    qint16(std::lround(0.5 * 32767 * std::sin(step * (written + i))));
                chunk[size_t(2 * i)] = sample;
                chunk[size_t(2 * i + 1)] = sample;
            }
            if (!writeAll(fd, reinterpret_cast<const char *>(chunk.data()),
                          chunk.size() * sizeof(qint16)))
                return;
            const bool newTrack = track != track_.load();
            written += frames;
            if (newTrack) {
                track_ = track;
                if (titled)
                    setTitle_(title(track));
            }
        }
        // Not before: a title set while an Ogg source starts can keep Icecast
        // from ever taking the mount live.
        if (!titled && live_) {
            setTitle_(title(track_.load()));
            titled = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace testsupport

#include "tests/support/tonefeed.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr int kRate = 44100;
constexpr int kLeadMs = 200; // written ahead of the clock, so that the encoder never waits

bool writeAll(int fd, const char *data, size_t size)
{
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

QString ToneFeed::pipePath() const
{
    return dir_.filePath(QStringLiteral("tones.pcm"));
}

bool ToneFeed::start(std::function<bool(const QString &)> setTitle)
{
    if (!dir_.isValid() || ::mkfifo(pipePath().toLocal8Bit().constData(), 0600) != 0)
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
    // A writer still waiting for its reader is let go by a reader of our own.
    const int unblock = ::open(pipePath().toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    thread_.join();
    if (unblock >= 0)
        ::close(unblock);
}

void ToneFeed::run()
{
    // The reader going away ends the feed with EPIPE rather than the signal.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

    const int fd = ::open(pipePath().toLocal8Bit().constData(), O_WRONLY);
    if (fd < 0)
        return;
    const qint64 perTrack = qint64(std::llround(seconds_ * kRate));
    QElapsedTimer clock;
    clock.start();
    qint64 written = 0; // sample frames
    bool firstTitled = false;
    qint64 nextTry = 0; // the first title is tried again every 200 ms until the mount is up
    std::vector<qint16> chunk;
    while (!stopping_) {
        const qint64 due = (clock.elapsed() + kLeadMs) * kRate / 1000;
        while (written < due && !stopping_) {
            const int track = int(written / perTrack) + 1;
            const qint64 trackEnd = qint64(track) * perTrack;
            const qint64 frames = std::min({due - written, trackEnd - written, qint64(kRate / 50)});
            chunk.resize(size_t(frames) * 2);
            const double step = 2.0 * M_PI * frequency(track) / kRate;
            for (qint64 i = 0; i < frames; ++i) {
                const auto sample =
                    qint16(std::lround(0.5 * 32767 * std::sin(step * (written + i))));
                chunk[size_t(2 * i)] = sample;
                chunk[size_t(2 * i + 1)] = sample;
            }
            if (!writeAll(fd, reinterpret_cast<const char *>(chunk.data()),
                          chunk.size() * sizeof(qint16))) {
                ::close(fd);
                return;
            }
            const bool newTrack = track != track_.load();
            written += frames;
            if (newTrack) {
                track_ = track;
                if (track > 1)
                    setTitle_(title(track));
            }
        }
        if (!firstTitled && clock.elapsed() >= nextTry) {
            firstTitled = track_.load() > 1 || setTitle_(title(1));
            nextTry = clock.elapsed() + 200;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(fd);
}

} // namespace testsupport

// The recorder with FFmpeg's AAC encoder: a synthetic 440 Hz tone goes in,
// ffprobe and ffmpeg check what comes out, also after a kill or a full disk.
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <QtTest>

#include "audio/aacmp4writer.h"
#include "audio/audiolib.h"
#include "audio/pcmtap.h"
#include "audio/recorder.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace audio;
using testsupport::PulseMonitor;

namespace {

// Feeds a generated tone through a recorder into an MP4 file and measures the result with outside
// tools. The tone is pushed in blocks, the recorder queues them for its writer, and stop followed
// by join completes the file before it is probed. For the kill and the full disk the test program
// starts itself again as a child, which reports its progress on standard output. The last test
// swaps in a writer that blocks, so that the queue itself can be filled and compared byte for
// byte.
constexpr int rate = 44100;
constexpr size_t queueBytes = 8 * rate * 4; // eight seconds, as the library uses

// Interleaved 16-bit stereo 440 Hz at half scale, continuous across calls.
class Tone
{
public:
    std::vector<int16_t> next(int frames)
    {
        std::vector<int16_t> out(size_t(frames) * 2);
        for (int i = 0; i < frames; ++i, ++n_) {
            // The phase comes from the running frame number, not from the index in this block, so
            // two blocks join without a jump that would disturb the frequency measurement.
            const auto v = static_cast<int16_t>(16384 * std::sin(2 * M_PI * 440.0 * n_ / rate));
            out[size_t(i) * 2] = out[size_t(i) * 2 + 1] = v;
        }
        return out;
    }

private:
    // Frames produced so far; next() continues from here, so one recording needs one Tone
    // throughout.
    int64_t n_ = 0;
};

// Gives null when the file cannot be created and drops the error code. The recorder takes
// ownership of the writer.
std::unique_ptr<Recorder> startRecorder(const QString &path)
{
    int error = 0;
    auto writer = AacMp4Writer::create(path.toStdString(), rate, 2, 128000, &error);
    if (!writer)
        return nullptr;
    return std::make_unique<Recorder>(std::move(writer), queueBytes);
}

// Pushes `frames` of the tone in 100 ms blocks, waiting whenever the queue is full.
void pushTone(Recorder &recorder, Tone &tone, int frames)
{
    while (frames > 0) {
        // A full block is 4410 frames, or 17640 bytes of 16-bit stereo, so the queue of 1411200
        // bytes has room for 80 of them.
        const int n = std::min(frames, rate / 10);
        const auto block = tone.next(n);
        // The same block is offered again until it is taken, so the tone has no gaps. This ends
        // only if push also accepts blocks after the writer has failed, which the full disk run
        // depends on.
        while (!recorder.push(block.data(), block.size() * sizeof(int16_t)))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frames -= n;
    }
}

// Looks at the left channel between 300 and 600 Hz, a band that holds the 440 Hz tone but not its
// first overtone at 880 Hz.
double dominantHz(const QByteArray &pcm)
{
    return PulseMonitor::dominantFrequency(PulseMonitor::leftChannel(pcm), 300, 600);
}

// The child process: records the tone into argv[3] and is killed or runs
// into its file size limit.
int recordChild(const char *mode, const char *path)
{
    const bool fullDisk = std::strcmp(mode, "fulldisk") == 0;
    if (fullDisk) {
        signal(SIGXFSZ, SIG_IGN); // a write past the limit fails with EFBIG instead
        // Set before the recorder opens its file. At 128 kbit/s, about 16000 bytes a second, the
        // limit is reached after roughly six seconds of tone.
        const rlimit limit{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    auto recorder = startRecorder(QString::fromLocal8Bit(path));
    if (!recorder)
        return 2;
    Tone tone;
    int pushed = 0;
    // In paced mode 300 blocks last at least 30 s, longer than the parent's 20 s deadline, so the
    // child is still recording when it is killed.
    for (int block = 0; block < 300; ++block) {
        pushTone(*recorder, tone, rate / 10);
        pushed += rate / 10;
        std::printf("%d\n", pushed);
        // Standard output is a pipe here and would otherwise be buffered, leaving the parent
        // without progress lines until much later.
        std::fflush(stdout);
        if (!fullDisk)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        else if (block == 200)
            break;
    }
    recorder->stop();
    // The result is read after the join, when queued data has been handled and a late write error
    // is already recorded.
    recorder->join();
    std::printf("failed %d\n", recorder->failed() ? 1 : 0);
    return 0;
}

// Holds every write until released, to fill the queue.
class StuckWriter final : public RecordWriter
{
public:
    bool write(const uint8_t *data, size_t size) override
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waiting releases the mutex, which lets the test set the flag. Once it is set, later
        // writes pass straight through.
        released.wait(lock, [this] { return free; });
        received.insert(received.end(), data, data + size);
        return true;
    }
    bool finish() override { return true; }
    void abandon() override {}

    std::mutex mutex;
    std::condition_variable released;
    bool free = false; // guarded by mutex
    // Filled under the mutex; the test reads it without the lock, but after joining the recorder.
    std::vector<uint8_t> received;
};

// Keeps what it is given.
class MemoryWriter final : public RecordWriter
{
public:
    bool write(const uint8_t *data, size_t size) override
    {
        received.insert(received.end(), data, data + size);
        return true;
    }
    bool finish() override { return true; }
    void abandon() override {}

    std::vector<uint8_t> received; // the recorder's thread until it is joined
};

struct MemoryRecording
{
    MemoryRecording()
    {
        auto owned = std::make_unique<MemoryWriter>();
        writer = owned.get();
        recorder = std::make_shared<Recorder>(std::move(owned), queueBytes);
    }
    // The samples written, once the recording is stopped.
    std::vector<int16_t> samples()
    {
        recorder->stop();
        recorder->join();
        std::vector<int16_t> out(writer->received.size() / sizeof(int16_t));
        std::memcpy(out.data(), writer->received.data(), out.size() * sizeof(int16_t));
        return out;
    }
    MemoryWriter *writer;
    std::shared_ptr<Recorder> recorder;
};

// Feeds samples [from, to) of a count that each sample carries as its value,
// in blocks of the size the decoder hands over.
void feedCount(PcmTap &tap, int from, int to)
{
    std::vector<float> block;
    for (int at = from; at < to; at += 4096) {
        block.clear();
        for (int i = at; i < std::min(to, at + 4096); ++i)
            block.push_back(float(i % 32000) / 32768.0f);
        tap.feed(block.data(), block.size());
    }
}

// Why the samples are not the count [from, to); empty when they are.
QString countFault(const std::vector<int16_t> &samples, int from, int to)
{
    if (samples.size() != size_t(to - from))
        return QStringLiteral("%1 samples, not %2").arg(samples.size()).arg(to - from);
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] != (from + int(i)) % 32000)
            return QStringLiteral("sample %1 is %2").arg(from + int(i)).arg(samples[i]);
    }
    return QString();
}

} // namespace

class TestEncoder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void encodesToneAsFragmentedAac();
    void killLosesAtMostTheLastFragments();
    void fullDiskEndsTheFileCleanly();
    void refusesFileThatCannotBeCreated_data();
    void refusesFileThatCannotBeCreated();
    void fullQueueDropsWithoutWaiting();
    void trackChangeEndsTheFileAtItsSample_data();
    void trackChangeEndsTheFileAtItsSample();

private:
    QTemporaryDir dir_;
};

void TestEncoder::initTestCase()
{
    WAVORIA_SKIP_UNLESS_INSTALLED(testsupport::mediaTools());
    QVERIFY(dir_.isValid());
}

void TestEncoder::encodesToneAsFragmentedAac()
{
    const QString path = dir_.filePath(QStringLiteral("tone.mp4"));
    auto recorder = startRecorder(path);
    QVERIFY(recorder);
    Tone tone;
    // This is 441123 frames: 100 full blocks and a rest of 123 frames.
    pushTone(*recorder, tone, 10 * rate + 123); // a short last frame too
    recorder->stop();
    recorder->join();
    QVERIFY(recorder->done());
    QVERIFY(!recorder->failed());

    const auto info = testsupport::probeMedia(path);
    QVERIFY(info.valid);
    QCOMPARE(info.codec, QStringLiteral("aac"));
    QCOMPARE(info.profile, QStringLiteral("LC"));
    QCOMPARE(info.sampleRate, 44100);
    QCOMPARE(info.channels, 2);
    // The tone lasts 10.003 s; half a second of tolerance leaves room for encoder padding. The bit
    // rate below may differ from the requested 128000 by up to 18000 either way.
    QVERIFY2(std::abs(info.duration - 10.0) < 0.5, qPrintable(QString::number(info.duration)));
    QVERIFY2(info.bitRate > 110000 && info.bitRate < 146000,
             qPrintable(QString::number(info.bitRate)));

    // A fragment for about every second: each one stands on its own.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().count("moof") >= 9);

    QString errors;
    const QByteArray pcm = testsupport::decodeToPcm(path, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QCOMPARE(dominantHz(pcm), 440.0);
}

void TestEncoder::killLosesAtMostTheLastFragments()
{
    const QString path = dir_.filePath(QStringLiteral("killed.mp4"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--record-child"), QStringLiteral("paced"), path});
    QVERIFY(child.waitForStarted());
    int pushed = 0;
    QDeadlineTimer deadline(20000);
    // Runs until the child has reported 220500 frames, five seconds of tone. The short wait inside
    // lets the deadline be checked even if the child says nothing.
    while (pushed < 5 * rate && !deadline.hasExpired()) {
        child.waitForReadyRead(200);
        // Drains the waiting lines so that the count is the latest one reported, not one left over
        // from an earlier block.
        while (child.canReadLine())
            pushed = child.readLine().trimmed().toInt();
    }
    QVERIFY(pushed >= 5 * rate);
    child.kill(); // SIGKILL: no stop, no trailer
    QVERIFY(child.waitForFinished(5000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    const double seconds = double(pushed) / rate;
    const auto info = testsupport::probeMedia(path);
    QVERIFY(info.valid);
    QCOMPARE(info.codec, QStringLiteral("aac"));
    // With 5.0 s reported, a length from 3.0 to 5.5 s passes. The upper margin covers blocks
    // pushed between the last line read and the kill.
    QVERIFY2(info.duration >= seconds - 2.0 && info.duration <= seconds + 0.5,
             qPrintable(QStringLiteral("%1 s of %2 s").arg(info.duration).arg(seconds)));
    bool decoded = testsupport::runFfmpeg({QStringLiteral("-i"), path, QStringLiteral("-f"),
                                           QStringLiteral("null"), QStringLiteral("-")});
    QVERIFY(decoded);
    QCOMPARE(dominantHz(testsupport::decodeToPcm(path)), 440.0);
}

void TestEncoder::fullDiskEndsTheFileCleanly()
{
    // The child's file size limit stands in for a full disk.
    const QString path = dir_.filePath(QStringLiteral("full.mp4"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--record-child"), QStringLiteral("fulldisk"), path});
    QVERIFY(child.waitForFinished(60000));
    // Exit code 0 means the child outlived the failed write and ran to its end; 2 would mean that
    // the file was never created.
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(child.readAllStandardOutput().contains("failed 1"));

    QVERIFY(QFileInfo(path).size() <= 100000);
    const auto info = testsupport::probeMedia(path);
    QVERIFY(info.valid);
    // The limit allows about six seconds at this bit rate, so more than three must survive the
    // cut.
    QVERIFY2(info.duration > 3.0, qPrintable(QString::number(info.duration)));
    // Cut back to the last whole fragment: nothing half-written at the end.
    QString errors;
    const QByteArray pcm = testsupport::decodeToPcm(path, &errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QCOMPARE(dominantHz(pcm), 440.0);
}

void TestEncoder::refusesFileThatCannotBeCreated_data()
{
    QTest::addColumn<QString>("path");
    QTest::addRow("missing folder") << QStringLiteral("no/such/folder/x.mp4");
    QTest::addRow("a folder") << QString();
}

void TestEncoder::refusesFileThatCannotBeCreated()
{
    QFETCH(QString, path);
    const QString full = path.isEmpty() ? dir_.path() : dir_.filePath(path);
    int error = 0;
    QVERIFY(!AacMp4Writer::create(full.toStdString(), rate, 2, 128000, &error));
    QCOMPARE(error, BASS_ERROR_CREATE);
    // The folder exists anyway, so just the other row can show that a refused call leaves no file
    // behind.
    QVERIFY(path.isEmpty() || !QFileInfo::exists(full));
}

void TestEncoder::fullQueueDropsWithoutWaiting()
{
    auto writer = std::make_unique<StuckWriter>();
    // The recorder owns the writer from the next line on; this pointer stays usable as long as the
    // recorder lives.
    StuckWriter *stuck = writer.get();
    Recorder recorder(std::move(writer), 64 * 1024);
    std::vector<uint8_t> accepted;
    uint64_t refused = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 200; ++i) {
        // Each block is filled with its own number, 0 to 199, so a lost, split or swapped block
        // shows up in the final comparison. Together they are 200000 bytes against a queue of
        // 65536.
        const std::vector<uint8_t> block(1000, static_cast<uint8_t>(i));
        if (recorder.push(block.data(), block.size()))
            accepted.insert(accepted.end(), block.begin(), block.end());
        else
            refused += block.size();
    }
    QVERIFY(timer.elapsed() < 1000); // nothing waited for the stuck writer
    QVERIFY(refused > 0);
    QCOMPARE(recorder.droppedBytes(), refused);
    {
        // Changing the flag under the mutex keeps the writer from missing the wake-up between its
        // check and its wait.
        std::lock_guard<std::mutex> lock(stuck->mutex);
        stuck->free = true;
    }
    stuck->released.notify_all();
    // Stop does not discard the queue: the blocks accepted earlier must still reach the writer
    // before join returns.
    recorder.stop();
    recorder.join();
    QVERIFY(stuck->received == accepted); // whole blocks, in order
}

void TestEncoder::trackChangeEndsTheFileAtItsSample_data()
{
    QTest::addColumn<int>("lateSamples"); // fed after the change before the new file starts
    QTest::addColumn<bool>("newFile");    // false: the title stayed, no file starts
    QTest::addRow("new file at once") << 0 << true;
    QTest::addRow("new file half a second late") << 44100 << true;
    QTest::addRow("no new file") << 44100 << false;
}

// The change comes in order with the heard samples, while the window splits
// the recording when it gets to it: the old file still ends at the change and
// the new one begins there; with no new file, the one that goes on loses nothing.
void TestEncoder::trackChangeEndsTheFileAtItsSample()
{
    QFETCH(int, lateSamples);
    QFETCH(bool, newFile);
    PcmTap tap;
    MemoryRecording first;
    QVERIFY(tap.attach(first.recorder));
    constexpr int change = 30002;
    feedCount(tap, 0, change);
    tap.trackChanged();
    feedCount(tap, change, change + lateSamples);
    const int end = change + lateSamples + 20000;
    if (!newFile) {
        // Held a moment for a new file, then given back.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        feedCount(tap, change + lateSamples, end);
        tap.detach(first.recorder.get());
        const QString fault = countFault(first.samples(), 0, end);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        return;
    }
    tap.detach(first.recorder.get());
    MemoryRecording second;
    QVERIFY(tap.attach(second.recorder));
    feedCount(tap, change + lateSamples, end);
    tap.detach(second.recorder.get());
    QString fault = countFault(first.samples(), 0, change);
    QVERIFY2(fault.isEmpty(), qPrintable("first file: " + fault));
    fault = countFault(second.samples(), change, end);
    QVERIFY2(fault.isEmpty(), qPrintable("second file: " + fault));
}

int main(int argc, char **argv)
{
    // Handled before the application object and the test run exist, so the child does nothing but
    // record. Other arguments go to Qt Test.
    if (argc == 4 && std::strcmp(argv[1], "--record-child") == 0)
        return recordChild(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestEncoder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_encoder.moc"

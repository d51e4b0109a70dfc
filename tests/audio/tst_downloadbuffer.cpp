// The fixed download ring: its counters and that it never grows; the time
// shift's file behind it: kept in order, the oldest dropped only while paused,
// and a file that fails gives way to the ring, live.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <QTemporaryDir>
#include <QtTest>

#include "audio/downloadbuffer.h"

#include <fcntl.h>
#include <unistd.h>

using namespace audio;

class TestDownloadBuffer : public QObject
{
    Q_OBJECT

private slots:
    void countersFollowWritesAndReads();
    void fullRingBlocksTheWriterInsteadOfGrowing();
    void finishEndsTheReaderAfterTheLastByte();
    void abortWakesBothSides();
    void resizeKeepsBufferedBytes();
    void historyKeepsWhatThePauseMissed();
    void historyWaitsForAReaderFarBehindWhilePlaying();
    void failingHistoryGoesOnLive();
};

namespace {

QByteArray counting(int pFrom, int pCount)
{
    QByteArray bytes;
    for (int i = pFrom; i < pFrom + pCount; ++i)
        bytes += char(i % 251);
    return bytes;
}

bool write(DownloadBuffer &pBuffer, const QByteArray &pBytes)
{
    return pBuffer.write(reinterpret_cast<const uint8_t *>(pBytes.constData()),
                         size_t(pBytes.size()));
}

QByteArray read(DownloadBuffer &pBuffer, int pCount)
{
    QByteArray out(pCount, 0);
    int done = 0;
    while (done < pCount) {
        const long n = pBuffer.readFor(reinterpret_cast<uint8_t *>(out.data()) + done,
                                       size_t(pCount - done), 1000);
        if (n <= 0)
            break;
        done += int(n);
    }
    return out.left(done);
}

int tempFile(const QTemporaryDir &pDir)
{
    return ::open(qPrintable(pDir.path()), O_TMPFILE | O_RDWR, 0600);
}

} // namespace

void TestDownloadBuffer::historyKeepsWhatThePauseMissed()
{
    QTemporaryDir dir;
    DownloadBuffer buffer(64);
    QVERIFY(write(buffer, counting(0, 40)));
    QCOMPARE(read(buffer, 10), counting(0, 10));
    QVERIFY(buffer.keepHistory(tempFile(dir), 1000));
    QCOMPARE(buffer.historyStart(), uint64_t(10));
    // Paused: the writer never waits, far past the ring's 64 bytes.
    buffer.setDropOldest(true);
    QVERIFY(write(buffer, counting(40, 700)));
    QCOMPARE(buffer.buffered(), size_t(730));
    QCOMPARE(read(buffer, 100), counting(10, 100));
    // Past what the file keeps: the oldest go, and the reader moves on to the
    // oldest kept.
    QVERIFY(write(buffer, counting(740, 1400)));
    QCOMPARE(buffer.historyStart(), uint64_t(2140 - 1000));
    QCOMPARE(buffer.readPosition(), uint64_t(1140));
    QCOMPARE(buffer.skipped(), uint64_t(1140 - 110));
    QCOMPARE(read(buffer, 1000), counting(1140, 1000));
    QCOMPARE(buffer.buffered(), size_t(0));
    QCOMPARE(QString::fromStdString(buffer.historyError()), QString());
}

void TestDownloadBuffer::historyWaitsForAReaderFarBehindWhilePlaying()
{
    QTemporaryDir dir;
    DownloadBuffer buffer(64);
    QVERIFY(buffer.keepHistory(tempFile(dir), 500));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        write(buffer, counting(0, 800));
        done = true;
    });
    // A programme that downloads faster than it plays loses nothing.
    // The write goes in under one lock: a writer that did not wait would show
    // all 800 bytes, never 500.
    QTRY_COMPARE(buffer.buffered(), size_t(500));
    QVERIFY(!done);
    QCOMPARE(read(buffer, 800), counting(0, 800));
    writer.join();
    QCOMPARE(buffer.skipped(), uint64_t(0));
}

void TestDownloadBuffer::failingHistoryGoesOnLive()
{
    DownloadBuffer buffer(64);
    QVERIFY(write(buffer, counting(0, 10)));
    // The bytes waiting in the ring cannot go to the file: no time shift.
    QVERIFY(!buffer.keepHistory(::open("/dev/full", O_RDWR), 1000));
    QVERIFY(!buffer.keepsHistory());
    QCOMPARE(read(buffer, 10), counting(0, 10));

    QTemporaryDir dir;
    const int fd = tempFile(dir);
    QVERIFY(buffer.keepHistory(fd, 1000));
    buffer.setDropOldest(true);
    QVERIFY(write(buffer, counting(10, 300)));
    QVERIFY(buffer.keepsHistory());
    // The disk fills up: what waited in the file is given up, and what comes
    // now is played live, through the ring.
    const int full = ::open("/dev/full", O_RDWR);
    QVERIFY(full >= 0 && ::dup2(full, fd) == fd);
    ::close(full);
    QVERIFY(write(buffer, counting(310, 20)));
    QVERIFY(!buffer.keepsHistory());
    QCOMPARE(QString::fromStdString(buffer.historyError()),
             QString::fromLocal8Bit(std::strerror(ENOSPC)));
    QCOMPARE(buffer.skipped(), uint64_t(300));
    QCOMPARE(read(buffer, 20), counting(310, 20));
}

void TestDownloadBuffer::countersFollowWritesAndReads()
{
    DownloadBuffer buffer(100);
    const QByteArray data(60, 'x');
    QVERIFY(buffer.write(reinterpret_cast<const uint8_t *>(data.constData()), 60));
    QCOMPARE(buffer.downloaded(), uint64_t(60));
    QCOMPARE(buffer.buffered(), size_t(60));
    uint8_t out[40];
    QCOMPARE(buffer.read(out, 40), size_t(40));
    QCOMPARE(buffer.buffered(), size_t(20));
    // Wrapping around the end of the ring.
    QVERIFY(buffer.write(reinterpret_cast<const uint8_t *>(data.constData()), 60));
    QCOMPARE(buffer.downloaded(), uint64_t(120)); // only grows
    QCOMPARE(buffer.buffered(), size_t(80));
    QCOMPARE(buffer.capacity(), size_t(100));
}

void TestDownloadBuffer::fullRingBlocksTheWriterInsteadOfGrowing()
{
    DownloadBuffer buffer(64);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        const QByteArray data(1000, 'y');
        buffer.write(reinterpret_cast<const uint8_t *>(data.constData()), 1000);
        done = true;
    });
    // The writer fits 64 of its 1000 bytes and then waits for room, so the count settles at 64
    // with 936 still to come.
    QTRY_COMPARE(buffer.buffered(), size_t(64));
    QTest::qWait(50);
    QVERIFY(!done);
    QCOMPARE(buffer.capacity(), size_t(64));
    uint8_t out[64];
    size_t total = 0;
    // A read may return less than a full 64 bytes, so the loop counts what arrived. The writer can
    // return once its last byte fits, which makes the join below finish.
    while (total < 1000)
        total += buffer.read(out, sizeof out);
    writer.join();
    QVERIFY(done);
    QCOMPARE(buffer.downloaded(), uint64_t(1000));
    QCOMPARE(buffer.buffered(), size_t(0));
}

void TestDownloadBuffer::finishEndsTheReaderAfterTheLastByte()
{
    DownloadBuffer buffer(16);
    const uint8_t data[3] = {1, 2, 3};
    buffer.write(data, 3);
    buffer.finish();
    uint8_t out[8];
    QCOMPARE(buffer.read(out, 8), size_t(3));
    QCOMPARE(buffer.read(out, 8), size_t(0));
    QVERIFY(buffer.finished());
}

void TestDownloadBuffer::abortWakesBothSides()
{
    DownloadBuffer buffer(8);
    const uint8_t data[16] = {};
    // Sixteen bytes cannot fit into eight and nobody reads, so abort is what ends this write, with
    // false as its result.
    std::thread writer([&] { QVERIFY(!buffer.write(data, 16)); });
    DownloadBuffer empty(8);
    std::thread reader([&] {
        uint8_t out[4];
        QCOMPARE(empty.read(out, 4), size_t(0));
    });
    QTest::qWait(50);
    buffer.abort();
    empty.abort();
    writer.join();
    reader.join();
}

void TestDownloadBuffer::resizeKeepsBufferedBytes()
{
    DownloadBuffer buffer(10);
    const uint8_t first[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    buffer.write(first, 8);
    uint8_t out[16];
    // Of 1 to 8, the bytes 7 and 8 stay behind. Six more bring the count to 8 and wrap past
    // position 9, so resize has to copy two separate runs in reading order.
    buffer.read(out, 6); // the head is now in the middle of the ring
    buffer.write(first, 6);
    buffer.resize(4); // never below what is buffered
    QCOMPARE(buffer.capacity(), size_t(8));
    buffer.resize(32);
    QCOMPARE(buffer.capacity(), size_t(32));
    QCOMPARE(buffer.read(out, 16), size_t(8));
    const uint8_t expected[8] = {7, 8, 1, 2, 3, 4, 5, 6};
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), 8),
             QByteArray(reinterpret_cast<const char *>(expected), 8));
}

QTEST_GUILESS_MAIN(TestDownloadBuffer)
#include "tst_downloadbuffer.moc"

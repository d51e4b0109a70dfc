// The fixed download ring: its counters and that it never grows.
#include <atomic>
#include <thread>

#include <QtTest>

#include "audio/downloadbuffer.h"

using namespace audio;

// Exercises a bounded byte ring shared by a writer and a reader: plain calls cover counters,
// wrapping, finishing and resizing, and extra threads cover calls that have to block. A write
// raises both the downloaded and the buffered count, while a read lowers just the buffered one.
// Where a thread has to be blocked, the test waits 50 ms before it checks or ends that state.
class TestDownloadBuffer : public QObject
{
    Q_OBJECT

private slots:
    void countersFollowWritesAndReads();
    void fullRingBlocksTheWriterInsteadOfGrowing();
    void finishEndsTheReaderAfterTheLastByte();
    void abortWakesBothSides();
    void resizeKeepsBufferedBytes();
};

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

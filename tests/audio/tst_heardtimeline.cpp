// The timeline of what is heard: bytes go to the recording as the packets
// they belong to are heard, and what a stop reads ahead joins on to what the
// recording has, also while bytes are on their way to it.
#include <cstring>
#include <string>

#include <QtTest>

#include "audio/heardtimeline.h"

class TestHeardTimeline : public QObject
{
    Q_OBJECT
private slots:
    void bytesGoOnceHeard();
    void aheadJoinsOnWhileBytesAreHandedOver();
};

namespace {
std::vector<uint8_t> bytes(const char *pText)
{
    return std::vector<uint8_t>(pText, pText + std::strlen(pText));
}
} // namespace

void TestHeardTimeline::bytesGoOnceHeard()
{
    std::string heard;
    audio::HeardTimeline timeline(
        [&](const uint8_t *pData, size_t pSize) { heard.append(pData, pData + pSize); });
    timeline.addBytes(bytes("aaaabbbbcccc").data(), 12);
    timeline.packetAt(0, 0);
    timeline.packetAt(4, 100);
    timeline.packetAt(8, 200);
    timeline.heardUpTo(150); // packet b plays: a is heard
    QCOMPARE(heard, std::string("aaaa"));
    QCOMPARE(timeline.bytesAhead(6), bytes("bbbbcc"));
    timeline.finish();
    QCOMPARE(heard, std::string("aaaabbbbcccc"));
    QVERIFY(timeline.bytesAhead(10).empty());
}

// A stop on another thread reads ahead while the recording is still being
// handed the bytes just heard: those bytes come first, so nothing between
// what it has and what it reads is skipped.
void TestHeardTimeline::aheadJoinsOnWhileBytesAreHandedOver()
{
    audio::HeardTimeline *self = nullptr;
    std::vector<uint8_t> seenAhead;
    audio::HeardTimeline timeline([&](const uint8_t *, size_t) {
        // As a stop would, between the release and the recording taking it.
        seenAhead = self->bytesAhead(8);
    });
    self = &timeline;
    timeline.addBytes(bytes("aaaabbbbcccc").data(), 12);
    timeline.packetAt(0, 0);
    timeline.packetAt(4, 100);
    timeline.packetAt(8, 200);
    timeline.heardUpTo(150);
    QCOMPARE(seenAhead, bytes("aaaabbbb"));
    // Taken: ahead starts after it again.
    QCOMPARE(timeline.bytesAhead(4), bytes("bbbb"));
}

QTEST_GUILESS_MAIN(TestHeardTimeline)
#include "tst_heardtimeline.moc"

// HLS playlists, ID3 tags and where segments carry them (packed audio,
// MPEG-TS, fragmented MP4).
#include <QtTest>

#include "audio/hlsplaylist.h"
#include "audio/id3.h"
#include "audio/timedid3.h"
#include "tests/support/id3tag.h"

using namespace audio;
using testsupport::id3Tag;

namespace {

// Writes the low `bytes` bytes of value, most significant first: i counts from the lowest byte
// while the index runs back from the end. bigEndian(9999, 4) gives 00 00 27 0F.
QByteArray bigEndian(quint64 value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        out[bytes - 1 - i] = char((value >> (8 * i)) & 0xFF);
    return out;
}

// Builds one 188-byte transport packet: 4 header bytes and 184 for payload and stuffing. A longer
// payload is cut at 184 bytes, so the caller must pass the rest in a further packet.
QByteArray tsPacket(int pid, bool unitStart, const QByteArray &payload)
{
    QByteArray packet(1, '\x47');
    // The 13-bit PID is split over two bytes: the low five bits here, the other eight in the next.
    // PID 0x102 gives 01 and 02, and 0x40 is added where a section or PES packet begins.
    packet += char((unitStart ? 0x40 : 0) | ((pid >> 8) & 0x1F));
    packet += char(pid & 0xFF);
    if (payload.size() >= 184) {
        packet += char(0x10);
        return packet + payload.left(184);
    }
    // Stuffing in the adaptation field fills the packet.
    packet += char(0x30);
    // One byte goes to the adaptation length itself, hence 183 and not 184. A payload of 30 bytes
    // gives 153, and 4 + 1 + 153 + 30 = 188.
    const int adaptation = 183 - payload.size();
    packet += char(adaptation);
    // With 183 payload bytes the length byte alone fills the packet, so there is no flags byte and
    // the stuffing count must not become -1.
    if (adaptation > 0)
        packet += char(0) + QByteArray(adaptation - 1, '\xff');
    return packet + payload;
}

// A PSI section with its pointer field; the CRC is not checked by the reader.
QByteArray section(int tableId, const QByteArray &afterLength)
{
    // The section length counts what follows it, including the four CRC bytes: 9 bytes of content
    // give 13. Its upper bits share a byte with the fixed 0xB0 flags.
    const int length = afterLength.size() + 4;
    return QByteArray(1, '\0') + char(tableId) + char(0xB0 | (length >> 8)) + char(length) +
           afterLength + QByteArray(4, '\0');
}

// Wraps content in an MP4 box. The size field counts its own four bytes and the type's four, so
// "styp" with four bytes of content says 12. Boxes nest or follow one another by plain
// concatenation.
QByteArray box(const QByteArray &type, const QByteArray &content)
{
    return bigEndian(8 + content.size(), 4) + type + content;
}

} // namespace

// Feeds the playlist, ID3 and segment parsers with bytes built in memory, without network or
// sound. QtTest runs a test once for each row of the function with the same name plus _data, and
// the test fetches the columns by name, so names and types must agree in both. The segment rows
// put id3Tag() output into the containers built by the helpers above, then compare the resulting
// StreamTitle texts.
class TestHlsParsers : public QObject
{
    Q_OBJECT

private slots:
    void readsId3_data();
    void readsId3();
    void findsTimedId3_data();
    void findsTimedId3();
    void picksTheAudioPlaylist_data();
    void picksTheAudioPlaylist();
    void parsesMediaPlaylists();
    void keepsNumbersInRange_data();
    void keepsNumbersInRange();
};

// The first byte of each text frame selects its encoding: 0 Latin-1, 1 UTF-16 with byte order
// mark, 2 UTF-16BE, 3 UTF-8. The expected text is UTF-8 in each row. Bodies holding a zero byte
// need the explicit length, or QByteArray would stop at it.
void TestHlsParsers::readsId3_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<QByteArray>("text"); // empty: no track text
    QTest::addRow("2.3, Latin-1") << id3Tag(3, {{"TIT2", QByteArray("\0Caf\xe9", 5)},
                                                {"TPE1", QByteArray("\0Artist", 7)}})
                                  << QByteArray("StreamTitle='Artist - Caf\xc3\xa9';");
    // The literal is split after \x03 because B is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    QTest::addRow("2.4, UTF-8") << id3Tag(4, {{"TPE1", "\x03"
                                                       "B\xc3\xa4nd"},
                                              {"TIT2", "\x03Song"}})
                                << QByteArray("StreamTitle='B\xc3\xa4nd - Song';");
    QTest::addRow("2.3, UTF-16 with byte order mark")
        << id3Tag(3, {{"TIT2", QByteArray("\x01\xff\xfeS\0o\0n\0g\0\0\0", 12)}})
        << QByteArray("StreamTitle='Song';");
    // The last character is U+017E, in UTF-8 C5 BE, which Latin-1 lacks: dropping the high bytes
    // would not pass this row.
    QTest::addRow("2.4, UTF-16BE") << id3Tag(4, {{"TIT2", QByteArray("\x02\0S\0o\x01\x7e", 7)}})
                                   << QByteArray("StreamTitle='So\xc5\xbe';");
    QTest::addRow("2.2 frames") << id3Tag(2, {{"TT2", QByteArray("\0Old", 4)},
                                              {"TP1", QByteArray("\0Format", 7)}})
                                << QByteArray("StreamTitle='Format - Old';");
    // In version 2.4 a zero byte separates several values in one frame; the expected text joins
    // them with " / ".
    QTest::addRow("2.4, several artists") << id3Tag(4, {{"TPE1", QByteArray("\x03"
                                                                            "A\0B",
                                                                            4)},
                                                        {"TIT2", "\x03T"}})
                                          << QByteArray("StreamTitle='A / B - T';");
    // 44 characters of owner name, its terminating zero and 8 bytes of timestamp make 53. The tag
    // is well formed but has neither title nor artist.
    QTest::addRow("only a timestamp")
        << id3Tag(4, {{"PRIV", QByteArray("com.apple.streaming.transportStreamTimestamp\0"
                                          "\0\0\0\0\0\0\0\0",
                                          53)}})
        << QByteArray();
    // The data ends two bytes before the tag does. No text is expected, not a shortened title.
    QTest::addRow("cut short") << id3Tag(3, {{"TIT2", "\x03Song"}}).chopped(2) << QByteArray();
    // The tag header takes 10 bytes and the frame name 4, so the frame's size field is at offset
    // 14. It now claims 9999 bytes, far more than the tag holds.
    QTest::addRow("frame larger than the tag")
        << id3Tag(3, {{"TIT2", "\x03Song"}}).replace(14, 4, bigEndian(9999, 4)) << QByteArray();
}

void TestHlsParsers::readsId3()
{
    QFETCH(QByteArray, tag);
    QFETCH(QByteArray, text);
    const auto *data = reinterpret_cast<const uint8_t *>(tag.constData());
    const auto found = readId3(data, size_t(tag.size()));
    // No tag found and a tag that gives an empty text both compare as empty here, so a row cannot
    // tell the two apart.
    QCOMPARE(found ? QByteArray::fromStdString(streamTitleText(*found)) : QByteArray(), text);
}

void TestHlsParsers::findsTimedId3_data()
{
    QTest::addColumn<QByteArray>("segment");
    QTest::addColumn<QByteArrayList>("titles");
    const QByteArray tag = id3Tag(4, {{"TPE1", "\x03The Band"}, {"TIT2", "\x03The Song"}});
    // An ADTS header alone, without audio data: the rows look only for tags ahead of it.
    const QByteArray adts("\xff\xf1\x50\x80\x02\x1f\xfc", 7);
    QTest::addRow("packed audio") << tag + adts
                                  << QByteArrayList{"StreamTitle='The Band - The Song';"};
    QTest::addRow("packed audio without a tag") << adts << QByteArrayList();

    // PAT -> PMT on 0x1000 -> AAC on 0x101 and ID3 on 0x102. The tag is long
    // enough to span two packets.
    const QByteArray longTag = id3Tag(4, {{"TIT2", "\x03" + QByteArray(300, 'x')}});
    // The last two bytes hold the PID in their low 13 bits: F0 00 is 0x1000, where the PMT packet
    // below is sent.
    const QByteArray pat = section(0x00, QByteArray("\0\x01\xc1\0\0\0\x01\xf0\x00", 9));
    // Nine bytes of program header, then five for each stream: type, PID and an empty descriptor
    // length. Type 0x0F is ADTS AAC on 0x101, type 0x15 metadata in PES packets on 0x102.
    const QByteArray pmt = section(0x02, QByteArray("\0\x01\xc1\0\0\xe1\x01\xf0\x00"
                                                    "\x0f\xe1\x01\xf0\x00"
                                                    "\x15\xe1\x02\xf0\x00",
                                                    19));
    // The PES header is 14 bytes: start code and stream id, a length left at 0, two flag bytes,
    // the count 5 and five bytes of time stamp. The tag starts only after them.
    const QByteArray pes = QByteArray("\0\0\x01\xbd\0\0\x84\x80\x05\x21\0\x01\0\x01", 14) + longTag;
    // An AAC packet lies between the two halves of the tag, so the reader must collect payload by
    // PID. What remains after the first 184 bytes has to fit one packet, since tsPacket() would
    // cut it.
    const QByteArray ts =
        tsPacket(0, true, pat) + tsPacket(0x1000, true, pmt) +
        tsPacket(0x101, true, QByteArray(184, '\x55')) + tsPacket(0x102, true, pes.left(184)) +
        tsPacket(0x101, false, QByteArray(184, '\x55')) + tsPacket(0x102, false, pes.mid(184));
    QTest::addRow("MPEG-TS metadata stream")
        << ts << QByteArrayList{"StreamTitle='" + QByteArray(300, 'x') + "';"};
    // Keeps the PAT, the PMT and the first AAC packet. The PMT still announces the metadata
    // stream, but none of its packets follow.
    QTest::addRow("MPEG-TS without one") << ts.left(3 * 188) << QByteArrayList();

    // Version 0 puts the strings first: 4 bytes of version and flags, the 28-character scheme and
    // two zeros, one ending it and one for the empty value, make 34. Four 32-bit fields follow,
    // then the tag.
    const QByteArray v0 = box("emsg", QByteArray("\0\0\0\0https://aomedia.org/emsg/ID3\0\0", 34) +
                                          QByteArray(16, '\0') + tag);
    // Version 1 has its fixed fields, 20 bytes with a 64-bit time, before the strings. Reading it
    // with the version 0 layout would miss the scheme.
    const QByteArray v1 = box("emsg", QByteArray("\x01\0\0\0", 4) + QByteArray(20, '\0') +
                                          QByteArray("https://aomedia.org/emsg/ID3\0\0", 30) +
                                          id3Tag(3, {{"TIT2", QByteArray("\0Next", 5)}}));
    const QByteArray moof = box("moof", QByteArray(40, '\0'));
    QTest::addRow("fragmented MP4 event messages")
        << box("styp", "iso6") + v0 + v1 + moof + box("mdat", QByteArray(100, '\x11'))
        << QByteArrayList{"StreamTitle='The Band - The Song';", "StreamTitle='Next';"};
    // With one byte missing, the size in the box header points past the end of the segment, and
    // the box must give no title.
    QTest::addRow("fragmented MP4, box larger than the segment")
        << v0.left(v0.size() - 1) << QByteArrayList();
}

void TestHlsParsers::findsTimedId3()
{
    QFETCH(QByteArray, segment);
    QFETCH(QByteArrayList, titles);
    QByteArrayList found;
    for (const auto &t : timedId3Titles(reinterpret_cast<const uint8_t *>(segment.constData()),
                                        size_t(segment.size())))
        found.append(QByteArray::fromStdString(t));
    QCOMPARE(found, titles);
}

// The base address lies in /live/, so relative names are expected there. The bandwidth column is
// compared only where a playlist is chosen.
void TestHlsParsers::picksTheAudioPlaylist_data()
{
    QTest::addColumn<QByteArray>("master");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<qint64>("bandwidth");
    // The distances to 128000 are 64000, 128000 and 32000, so the last entry wins, being neither
    // the first, the lowest nor the highest.
    QTest::addRow("audio variant nearest 128 kbit/s")
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.5\"\nlo.m3u8\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=256000,CODECS=\"mp4a.40.2\"\nhi.m3u8\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=96000,CODECS=\"mp4a.40.2\"\nmid.m3u8\n")
        << "http://h/live/mid.m3u8" << qint64(96000);
    QTest::addRow("first of equals")
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=128000\na.m3u8\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=128000\nb.m3u8\n")
        << "http://h/live/a.m3u8" << qint64(128000);
    // The first variant is known as video by its RESOLUTION, the second only by the avc1 codec.
    // The audio one wins though 128000 would be an exact match, and its leading slash replaces the
    // /live/ path.
    QTest::addRow("video variants passed over")
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=128000,RESOLUTION=640x360\nv.m3u8\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=900000,CODECS=\"avc1.4d401e,mp4a.40.2\"\n"
                      "w.m3u8\n#EXT-X-STREAM-INF:BANDWIDTH=48000,CODECS=\"mp4a.40.5\"\n"
                      "/radio/a.m3u8\n")
        << "http://h/radio/a.m3u8" << qint64(48000);
    // The comma inside the quoted name must not end the attribute, or DEFAULT and URI would be
    // misread. DEFAULT=YES beats the earlier entry, and a rendition states no bandwidth, hence 0.
    QTest::addRow("default audio rendition of a video presentation")
        << QByteArray("#EXTM3U\n"
                      "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"de\",URI=\"de.m3u8\"\n"
                      "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"en, main\",DEFAULT=YES,"
                      "URI=\"en.m3u8\"\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=900000,RESOLUTION=640x360,AUDIO=\"a\"\nv.m3u8\n")
        << "http://h/live/en.m3u8" << qint64(0);
    QTest::addRow("only video: the nearest")
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=900000,RESOLUTION=640x360\nv1.m3u8\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=300000,RESOLUTION=320x180\nv2.m3u8\n")
        << "http://h/live/v2.m3u8" << qint64(300000);
    QTest::addRow("local files passed over")
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=128000\nfile:///etc/passwd\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=64000\nhttps://cdn.example/a.m3u8\n")
        << "https://cdn.example/a.m3u8" << qint64(64000);
    // The smallest 64-bit number, for which a plain subtraction or negation would overflow. Read
    // as 0 it is 128000 away, while the other variant is 127999 away and wins.
    QTest::addRow("negative bandwidth read as none")
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=-9223372036854775808\na.m3u8\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=1\nb.m3u8\n")
        << "http://h/live/b.m3u8" << qint64(1);
    QTest::addRow("nothing usable")
        << QByteArray("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=128000\nfile:///x.m3u8\n") << QString()
        << qint64(0);
}

void TestHlsParsers::picksTheAudioPlaylist()
{
    QFETCH(QByteArray, master);
    QFETCH(QString, chosen);
    QFETCH(qint64, bandwidth);
    QVERIFY(isHlsPlaylist(master.toStdString()));
    QVERIFY(isMasterPlaylist(master.toStdString()));
    const auto choice = pickAudioPlaylist(master.toStdString(), "http://h/live/master.m3u8");
    QCOMPARE(choice ? QString::fromStdString(choice->url) : QString(), chosen);
    if (choice)
        QCOMPARE(qint64(choice->bandwidth), bandwidth);
}

void TestHlsParsers::parsesMediaPlaylists()
{
    // A key line holds until the next one: the first covers the map and seg100, NONE ends it for
    // seg101, and SAMPLE-AES stands for a method that is not supported. The blank line between
    // EXTINF and its address must not count as a segment.
    const std::string text = "#EXTM3U\n#EXT-X-VERSION:7\n#EXT-X-TARGETDURATION:2\n"
                             "#EXT-X-MEDIA-SEQUENCE:100\n"
                             "#EXT-X-KEY:METHOD=AES-128,URI=\"k1.key\","
                             "IV=0x000102030405060708090a0b0c0d0e0f\n"
                             "#EXT-X-MAP:URI=\"init.mp4\"\n"
                             "#EXTINF:2.000,\nseg100.m4s\n"
                             "#EXT-X-KEY:METHOD=NONE\n#EXTINF:1.5,\n\n/abs/seg101.m4s\n"
                             "#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"k2.key\"\n#EXTINF:2,\n"
                             "seg102.m4s\n#EXT-X-ENDLIST\n";
    QVERIFY(isHlsPlaylist(text));
    QVERIFY(!isMasterPlaylist(text));
    const HlsMediaPlaylist p = parseMediaPlaylist(text, "https://h/live/index.m3u8");
    QCOMPARE(p.targetDuration, 2.0);
    QVERIFY(p.endList);
    QVERIFY(!p.byteRanges);
    // Must come before the indexing below: a failed check leaves the function, so a short list is
    // never read past its end.
    QCOMPARE(p.segments.size(), size_t(3));
    const HlsSegment &first = p.segments[0];
    QCOMPARE(first.sequence, int64_t(100));
    QCOMPARE(first.uri, std::string("https://h/live/seg100.m4s"));
    QCOMPARE(first.mapUri, std::string("https://h/live/init.mp4"));
    QCOMPARE(int(first.key.method), int(HlsKey::Method::Aes128));
    QCOMPARE(first.key.uri, std::string("https://h/live/k1.key"));
    QVERIFY(first.key.iv);
    // The last of the 16 bytes shows that the whole hexadecimal value was read, in order.
    QCOMPARE((*first.key.iv)[15], uint8_t(0x0f));
    QCOMPARE(int(first.mapKey.method), int(HlsKey::Method::Aes128));
    QCOMPARE(p.segments[1].sequence, int64_t(101));
    QCOMPARE(p.segments[1].duration, 1.5);
    QCOMPARE(p.segments[1].uri, std::string("https://h/abs/seg101.m4s"));
    QCOMPARE(int(p.segments[1].key.method), int(HlsKey::Method::None));
    QCOMPARE(int(p.segments[2].key.method), int(HlsKey::Method::Unsupported));
    // The #EXTM3U header alone does not make HLS: a plain M3U station list has it too.
    QVERIFY(!isHlsPlaylist("#EXTM3U\nhttp://radio/stream\n"));
}

// A hostile or broken server's numbers: sequence numbers still count up by
// one, and durations stay waits the reader can compute in microseconds.
void TestHlsParsers::keepsNumbersInRange_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<qint64>("sequence"); // of the first of two segments
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("duration"); // of the first segment
    // 2^63 - 1 is lowered to 2^62, which leaves room for counting up; the second segment would
    // otherwise overflow. There is no target duration in this header, hence 0.
    QTest::addRow("sequence at the top of the range")
        << QByteArray("#EXT-X-MEDIA-SEQUENCE:9223372036854775807\n#EXTINF:2,\n")
        << (qint64(1) << 62) << 0.0 << 2.0;
    QTest::addRow("negative sequence")
        << QByteArray("#EXT-X-MEDIA-SEQUENCE:-3\n") << qint64(0) << 0.0 << 0.0;
    // A finite excess is cut to one day, 86400 s, but an infinite segment duration becomes 0, not
    // the limit.
    QTest::addRow("durations beyond a day")
        << QByteArray("#EXT-X-TARGETDURATION:1e300\n#EXTINF:inf,\n") << qint64(0) << 86400.0 << 0.0;
    QTest::addRow("durations that are no number")
        << QByteArray("#EXT-X-TARGETDURATION:nan\n#EXTINF:-6,\n") << qint64(0) << 0.0 << 0.0;
}

void TestHlsParsers::keepsNumbersInRange()
{
    QFETCH(QByteArray, header);
    QFETCH(qint64, sequence);
    QFETCH(double, target);
    QFETCH(double, duration);
    // The header stands directly before a.ts, so an EXTINF in it belongs to the first segment
    // only.
    const HlsMediaPlaylist p = parseMediaPlaylist(
        "#EXTM3U\n" + header.toStdString() + "a.ts\nb.ts\n", "http://h/live/index.m3u8");
    QCOMPARE(p.segments.size(), size_t(2));
    // QCOMPARE wants both sides of one type, and int64_t and qint64 can be different types of the
    // same size.
    QCOMPARE(qint64(p.segments[0].sequence), sequence);
    QCOMPARE(qint64(p.segments[1].sequence), sequence + 1);
    QCOMPARE(p.targetDuration, target);
    QCOMPARE(p.segments[0].duration, duration);
}

QTEST_APPLESS_MAIN(TestHlsParsers)
#include "tst_hlsparsers.moc"

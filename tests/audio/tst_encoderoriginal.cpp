// Recordings in the station's own format: the tap cuts the compressed bytes
// into whole frames or pages, starts Ogg files with the chain's headers and
// ends a file where the next chain begins. Files made by ffmpeg stand in for
// the streams; ffmpeg's packet hashes show that nothing was re-encoded.
#include <QtTest>

#include "audio/compressedframes.h"
#include "audio/originaltap.h"
#include "audio/rawfilewriter.h"
#include "audio/recorder.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"

using namespace audio;
using testsupport::PulseMonitor;

namespace {

// A file that cannot be opened reads as empty, just like a file with nothing in it, so the tests
// check the path from make() before they rely on the bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Feeds bytes [from, to) in uneven pieces, as the network delivers them.
void feed(OriginalTap &tap, const QByteArray &bytes, int from, int to)
{
    // The five sizes repeat until the range is used up. The 5-byte piece is shorter than a 7-byte
    // ADTS header, so frames and headers arrive split across calls and the tap has to keep the
    // incomplete part between them.
    static const int sizes[] = {997, 16384, 5, 4096, 1400};
    int i = 0;
    for (int pos = from; pos < to; ++i) {
        const int n = std::min(sizes[i % 5], to - pos);
        tap.feed(reinterpret_cast<const uint8_t *>(bytes.constData()) + pos, size_t(n));
        pos += n;
    }
}

// Gives null when the file cannot be created; the error code is not passed on.
std::shared_ptr<Recorder> recorderFor(const QString &path)
{
    int error = 0;
    auto writer = RawFileWriter::create(path.toStdString(), &error);
    return writer ? std::make_shared<Recorder>(std::move(writer), 1 << 20) : nullptr;
}

void finish(const std::shared_ptr<Recorder> &recorder, OriginalTap &tap)
{
    // The tap lets go before the recorder is stopped and joined. The tests read the file after
    // this returns, since until the join the recorder may still be at work on it.
    tap.detach(recorder.get());
    recorder->stop();
    recorder->join();
}

// The limits 300 and 800 bracket both tones used in this test, 440 and 660 Hz, so one helper can
// tell the two chains apart.
double dominantHz(const QString &path)
{
    return PulseMonitor::dominantFrequency(
        PulseMonitor::leftChannel(testsupport::decodeToPcm(path)), 300, 800);
}

} // namespace

// Most tests here follow one path: make() encodes a sine tone, feed() passes its bytes to a tap, a
// recorder is attached part of the way through, and finish() closes the file. The packet hashes of
// source and recording are then compared: a recording is right when its hashes form one unbroken
// run within those of the source.
class TestEncoderOriginal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameHeaders_data();
    void frameHeaders();
    void keepsTheStreamsOwnFrames_data();
    void keepsTheStreamsOwnFrames();
    // Qt Test finds a test's rows by the _data suffix, so this forwards to the same four formats
    // instead of listing them twice.
    void stopTakesWhatIsBeingHeardWhole_data() { keepsTheStreamsOwnFrames_data(); }
    void stopTakesWhatIsBeingHeardWhole();
    void oggFileEndsWhereTheNextChainBegins();
    void refusesWhatItCannotKeep();

private:
    QString make(const QString &name, const QStringList &encode, int hz, int seconds,
                 const QStringList &extra = {});

    QTemporaryDir dir_;
};

// Returns the path of the new file, or an empty string when ffmpeg fails. The sine source has no
// end of its own, so -t is what makes ffmpeg finish. The encode and extra options stand after the
// input and before the path, which makes them apply to the output.
QString TestEncoderOriginal::make(const QString &name, const QStringList &encode, int hz,
                                  int seconds, const QStringList &extra)
{
    const QString path = dir_.filePath(name);
    QString errors;
    const bool ok = testsupport::runFfmpeg(
        QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                    QStringLiteral("sine=frequency=%1:sample_rate=44100").arg(hz),
                    QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-t"),
                    QString::number(seconds)} +
            encode + extra + QStringList{path},
        &errors);
    return ok ? path : QString();
}

// Qt Test runs none of the other tests when this one skips or fails.
void TestEncoderOriginal::initTestCase()
{
    WAVORIA_SKIP_UNLESS_INSTALLED(testsupport::mediaTools());
    QVERIFY(dir_.isValid());
}

void TestEncoderOriginal::frameHeaders_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("adts");
    QTest::addColumn<int>("length"); // 0: not a header

    // The length is 144 * bit rate / sample rate, rounded down: 144 * 128000 / 44100 = 417.96, so
    // 417. The next row sets the padding bit (0x92 instead of 0x90), which adds one byte.
    QTest::addRow("MP3 128k 44.1k") << QByteArray::fromHex("FFFB9064") << false << 417;
    QTest::addRow("MP3 128k 44.1k padded") << QByteArray::fromHex("FFFB9264") << false << 418;
    // MPEG-2 Layer III has half the samples per frame, so the factor is 72: 72 * 64000 / 22050 =
    // 208.98, so 208.
    QTest::addRow("MPEG-2 Layer III 64k 22.05k") << QByteArray::fromHex("FFF38064") << false << 208;
    QTest::addRow("MPEG-1 Layer II 192k 48k") << QByteArray::fromHex("FFFDA444") << false << 576;
    QTest::addRow("MPEG-1 Layer I 32k 32k") << QByteArray::fromHex("FFFF1844") << false << 48;
    QTest::addRow("reserved version") << QByteArray::fromHex("FFEB9064") << false << 0;
    QTest::addRow("bad bit rate") << QByteArray::fromHex("FFFBF064") << false << 0;
    QTest::addRow("free format") << QByteArray::fromHex("FFFB0064") << false << 0;
    QTest::addRow("reserved rate") << QByteArray::fromHex("FFFB9C64") << false << 0;
    // The layer bits tell the two formats apart: they are zero in ADTS, a reserved value for MPEG
    // audio. The last row tries the opposite mix-up.
    QTest::addRow("ADTS as MP3") << QByteArray::fromHex("FFF15080") << false << 0;
    // The 13-bit length spans three bytes: the low two bits of 0x80 give 0, 0x2E << 3 gives 368
    // and 0x7F >> 5 gives 3, together 371. It includes the header itself.
    QTest::addRow("ADTS 371 bytes") << QByteArray::fromHex("FFF150802E7FFC") << true << 371;
    QTest::addRow("ADTS with CRC") << QByteArray::fromHex("FFF050802E7FFC") << true << 371;
    // The length field says 7, which is the bare header with no audio after it.
    QTest::addRow("ADTS too short") << QByteArray::fromHex("FFF1508000FFFC") << true << 0;
    QTest::addRow("ADTS bad rate") << QByteArray::fromHex("FFF17C802E7FFC") << true << 0;
    QTest::addRow("MP3 as ADTS") << QByteArray::fromHex("FFFB90642E7FFC") << true << 0;
}

void TestEncoderOriginal::frameHeaders()
{
    QFETCH(QByteArray, header);
    QFETCH(bool, adts);
    QFETCH(int, length);
    FrameHeader parsed;
    // The parsers get a pointer without a size, so each row must hold a full header for its
    // parser: 4 bytes for MPEG audio, 7 for ADTS.
    const auto *p = reinterpret_cast<const uint8_t *>(header.constData());
    const bool ok = adts ? parseAdtsHeader(p, &parsed) : parseMpegAudioHeader(p, &parsed);
    QCOMPARE(ok, length > 0);
    if (ok)
        QCOMPARE(parsed.length, length);
}

void TestEncoderOriginal::keepsTheStreamsOwnFrames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("demuxer");
    QTest::addColumn<QStringList>("encode");
    QTest::addColumn<QString>("codec");

    QTest::addRow("MP3") << "tone.mp3"
                         << "mp3" << QStringList{"-c:a", "libmp3lame", "-b:a", "128k"} << "mp3";
    QTest::addRow("AAC in ADTS") << "tone.aac"
                                 << "aac"
                                 << QStringList{"-c:a", "aac", "-b:a", "128k", "-f", "adts"}
                                 << "aac";
    QTest::addRow("Ogg Vorbis") << "tone.ogg"
                                << "ogg" << QStringList{"-c:a", "libvorbis", "-q:a", "4"}
                                << "vorbis";
    QTest::addRow("Ogg Opus") << "tone.opus"
                              << "ogg" << QStringList{"-c:a", "libopus", "-b:a", "96k"} << "opus";
}

void TestEncoderOriginal::keepsTheStreamsOwnFrames()
{
    QFETCH(QString, name);
    QFETCH(QString, demuxer);
    QFETCH(QStringList, encode);
    QFETCH(QString, codec);
    const QString source = make(name, encode, 440, 9);
    QVERIFY(!source.isEmpty());
    const QByteArray bytes = readFile(source);

    // MP3 and ADTS are joined mid-frame; Ogg from its first page, as servers send it.
    OriginalTap tap;
    const auto format = OriginalTap::formatForDemuxer(demuxer.toStdString());
    tap.setFormat(format);
    // The first third goes by before the recorder is attached, the second is recorded and the last
    // is not fed at all.
    const int third = bytes.size() / 3;
    const int from = format == OriginalTap::Format::Ogg ? 0 : 1001;
    feed(tap, bytes, from, third);
    const QString path = dir_.filePath(QStringLiteral("kept") + OriginalTap::extension(format));
    const auto recorder = recorderFor(path);
    QVERIFY(tap.attach(recorder));
    feed(tap, bytes, third, 2 * third);
    finish(recorder, tap);
    QVERIFY(!recorder->failed());

    const QStringList all = testsupport::packetHashes(source);
    const QStringList kept = testsupport::packetHashes(path);
    // About a third of the packets should be kept; asking for a quarter leaves room for the frames
    // or pages cut at both ends.
    QVERIFY2(kept.size() >= all.size() / 4, qPrintable(QString::number(kept.size())));
    // The run has to start after packet 0, because the recording began in mid-stream.
    QVERIFY(testsupport::indexOfRun(all, kept) > 0);

    // A file of its own: its time starts at 0 and its length is what it holds.
    const auto info = testsupport::probeMedia(path);
    QVERIFY(info.valid);
    QCOMPARE(info.codec, codec);
    // The expected length is the source's, scaled by the share of packets kept: 100 of 300 packets
    // from 9 s would give 3 s.
    const double expected = testsupport::probeMedia(source).duration * kept.size() / all.size();
    // Ogg pages carry their position in the stream, so pages copied with their old times would
    // start at about 3 s here.
    QVERIFY2(std::abs(info.startTime) < 0.1, qPrintable(QString::number(info.startTime)));
    QVERIFY2(std::abs(info.duration - expected) < 0.3,
             qPrintable(QStringLiteral("%1 s, expected %2 s").arg(info.duration).arg(expected)));
    QCOMPARE(dominantHz(path), 440.0);
}

// Stopped while a frame or page is being heard, whose last bytes are still on
// their way to the output: the file ends with it whole. Without the bytes
// ahead, it would end with the one before (a long Ogg page is a third of a
// second and more).
void TestEncoderOriginal::stopTakesWhatIsBeingHeardWhole()
{
    QFETCH(QString, name);
    QFETCH(QString, demuxer);
    QFETCH(QStringList, encode);
    const QString source = make(name, encode, 440, 6);
    QVERIFY(!source.isEmpty());
    const QByteArray bytes = readFile(source);
    const QStringList all = testsupport::packetHashes(source);
    // The stop has to fall inside a frame or page: the size check below expects the bytes ahead to
    // complete at least one more packet.
    const int stop = bytes.size() / 2 + 333;

    // Makes the same recording with and without the bytes ahead, so that any difference comes from
    // them. A refused attach gives an empty list, which fails the checks below.
    const auto record = [&](bool ahead) {
        OriginalTap tap;
        tap.setFormat(OriginalTap::formatForDemuxer(demuxer.toStdString()));
        if (ahead) {
            // Continues exactly where the last feed ended. mid() stops at the end of the data, so
            // fewer than max bytes may come back.
            tap.setBytesAhead([&](size_t max) {
                const QByteArray rest = bytes.mid(stop, int(max));
                return std::vector<uint8_t>(rest.begin(), rest.end());
            });
        }
        feed(tap, bytes, 0, bytes.size() / 4);
        const QString path = dir_.filePath(QStringLiteral("stop-%1-%2").arg(ahead).arg(name));
        const auto recorder = recorderFor(path);
        if (!tap.attach(recorder))
            return QStringList();
        feed(tap, bytes, bytes.size() / 4, stop);
        finish(recorder, tap);
        return testsupport::packetHashes(path);
    };
    const QStringList before = record(false);
    const QStringList whole = record(true);
    QVERIFY(!before.isEmpty());
    QVERIFY2(whole.size() > before.size(), qPrintable(QString::number(whole.size())));
    // The longer recording must begin with the shorter one and still be one run of the source, so
    // nothing is repeated or skipped where the bytes ahead join on.
    QCOMPARE(whole.mid(0, before.size()), before);
    QVERIFY(testsupport::indexOfRun(all, whole) >= 0);
}

void TestEncoderOriginal::oggFileEndsWhereTheNextChainBegins()
{
    const QStringList vorbis{QStringLiteral("-c:a"), QStringLiteral("libvorbis")};
    const QString first = make(QStringLiteral("a.ogg"), vorbis, 440, 4);
    // The serial offset gives the second file another Ogg stream serial number, as the links of a
    // chain must differ in it.
    const QString second = make(QStringLiteral("b.ogg"), vorbis, 660, 4,
                                {QStringLiteral("-serial_offset"), QStringLiteral("7")});
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    const QByteArray a = readFile(first);
    const QByteArray chained = a + readFile(second);

    OriginalTap tap;
    tap.setFormat(OriginalTap::Format::Ogg);
    feed(tap, chained, 0, a.size() / 2);
    const QString firstPath = dir_.filePath(QStringLiteral("first.ogg"));
    const auto firstRecorder = recorderFor(firstPath);
    QVERIFY(tap.attach(firstRecorder));
    // The track change reaches the recording a while after the network passed it.
    feed(tap, chained, a.size() / 2, a.size() + 8000);
    // By now 8000 bytes of the second chain have gone through the tap. They must stay out of the
    // first file, yet the second recorder, attached after them, must still get them.
    finish(firstRecorder, tap);
    const QString secondPath = dir_.filePath(QStringLiteral("second.ogg"));
    const auto secondRecorder = recorderFor(secondPath);
    QVERIFY(tap.attach(secondRecorder));
    feed(tap, chained, a.size() + 8000, chained.size());
    finish(secondRecorder, tap);

    // The first file ends with the first chain's last packet; the second has all of the next.
    const QStringList chainA = testsupport::packetHashes(first);
    const QStringList keptA = testsupport::packetHashes(firstPath);
    QVERIFY(!keptA.isEmpty());
    // The run has to end at the chain's last packet: with 150 of 300 packets kept, it must start
    // at index 150.
    QCOMPARE(testsupport::indexOfRun(chainA, keptA), chainA.size() - keptA.size());
    QCOMPARE(testsupport::packetHashes(secondPath), testsupport::packetHashes(second));
    QCOMPARE(dominantHz(firstPath), 440.0);
    QCOMPARE(dominantHz(secondPath), 660.0);
}

void TestEncoderOriginal::refusesWhatItCannotKeep()
{
    // The same recorder is offered to all three taps; two refusals must leave it fit for the
    // third.
    const auto recorder = recorderFor(dir_.filePath(QStringLiteral("refused")));
    OriginalTap unknown;
    unknown.setFormat(OriginalTap::formatForDemuxer("flac"));
    QVERIFY(!unknown.attach(recorder));

    // An Ogg stream joined without its headers cannot start a file.
    const QByteArray ogg = readFile(make(
        QStringLiteral("late.ogg"), {QStringLiteral("-c:a"), QStringLiteral("libvorbis")}, 440, 2));
    OriginalTap late;
    late.setFormat(OriginalTap::Format::Ogg);
    // Leaving out the first 5000 bytes drops the page that opens the stream, without which the
    // Vorbis data cannot be decoded.
    feed(late, ogg, 5000, ogg.size());
    QVERIFY(!late.attach(recorder));

    OriginalTap busy;
    busy.setFormat(OriginalTap::Format::Mp3);
    // MP3 has no stream headers to wait for, so the tap accepts a recorder before any bytes
    // arrive. While it holds that one, it must turn down a second.
    QVERIFY(busy.attach(recorder));
    QVERIFY(!busy.attach(recorderFor(dir_.filePath(QStringLiteral("second")))));
    finish(recorder, busy);
}

// The tests need no window system, so a main without a GUI will do. As the class is declared in a
// .cpp file, its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestEncoderOriginal)
#include "tst_encoderoriginal.moc"

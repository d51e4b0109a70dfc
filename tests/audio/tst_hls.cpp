// HLS live presentations end to end: ffmpeg writes AAC in MPEG-TS and in
// fragmented MP4 segments (one presentation AES-128 encrypted) and a local
// server hands them out beside a master playlist of two variants.
// wavoria-play must play each tone for 20 s, across many playlist refreshes.
// Packed audio (ADTS) with timed ID3 gives the track text through the
// library's metadata texts and syncs.
#include <mutex>

#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/hlsfeed.h"
#include "tests/support/icyserver.h"
#include "tests/support/id3tag.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/testpaths.h"

using testsupport::HlsFeed;
using testsupport::IcyServer;
using testsupport::PulseMonitor;

namespace {

struct Titles
{
    std::mutex mutex;
    QByteArrayList texts; // guarded by mutex
    std::atomic<bool> ended{false};

    static void onMeta(HSYNC, DWORD channel, DWORD, void *user)
    {
        auto *self = static_cast<Titles *>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->texts.append(BASS_ChannelGetTags(channel, BASS_TAG_META));
    }
    static void onEnd(HSYNC, DWORD, DWORD, void *user)
    {
        static_cast<Titles *>(user)->ended = true;
    }
};

// The ADTS frames of an AAC file.
QByteArrayList adtsFrames(const QByteArray &aac)
{
    QByteArrayList frames;
    for (int at = 0; at + 7 <= aac.size();) {
        const auto *b = reinterpret_cast<const uchar *>(aac.constData() + at);
        const int length = ((b[3] & 3) << 11) | (b[4] << 3) | (b[5] >> 5);
        if (b[0] != 0xFF || (b[1] & 0xF0) != 0xF0 || length < 7)
            break;
        frames.append(aac.mid(at, length));
        at += length;
    }
    return frames;
}

} // namespace

class TestHls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsLiveToneFor20Seconds_data();
    void playsLiveToneFor20Seconds();
    void packedAudioGivesTrackTexts();

private:
    void writePackedAudio();

    QTemporaryDir dir_;
    IcyServer server_;
    HlsFeed ts_, fmp4_, encrypted_, low_;
};

void TestHls::initTestCase()
{
    WAVORIA_SKIP_UNLESS_INSTALLED({"ffmpeg", "parec"});
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    QVERIFY(dir_.isValid());
    QVERIFY(server_.start());
    server_.serveDirectory(dir_.path());
    QString error;
    QVERIFY2(ts_.start(dir_.path() + "/ts", {false, false, 440, 128}, &error), qPrintable(error));
    QVERIFY2(fmp4_.start(dir_.path() + "/fmp4", {true, false, 550, 128}, &error),
             qPrintable(error));
    QVERIFY2(encrypted_.start(dir_.path() + "/enc", {false, true, 660, 128}, &error),
             qPrintable(error));
    QVERIFY2(low_.start(dir_.path() + "/low", {false, false, 330, 48}, &error), qPrintable(error));
    // Two variants: the one nearest 128 kbit/s is the 440 Hz one.
    QFile master(dir_.path() + "/master.m3u8");
    QVERIFY(master.open(QIODevice::WriteOnly));
    master.write("#EXTM3U\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=56000,CODECS=\"mp4a.40.2\"\nlow/live.m3u8\n"
                 "#EXT-X-STREAM-INF:BANDWIDTH=140000,CODECS=\"mp4a.40.2\"\nts/live.m3u8\n");
    master.close();
    writePackedAudio();
    for (HlsFeed *feed : {&ts_, &fmp4_, &encrypted_, &low_})
        QVERIFY(feed->waitForSegments(3, 15000));
    QVERIFY(BASS_Init(-1, 44100, 0));
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
}

void TestHls::cleanupTestCase()
{
    BASS_Free();
}

// A finished presentation of packed audio: six half-second ADTS segments,
// each after an ID3 tag; the title changes with the fourth.
void TestHls::writePackedAudio()
{
    QFile aac(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone880.aac")));
    QVERIFY(aac.open(QIODevice::ReadOnly));
    const QByteArrayList frames = adtsFrames(aac.readAll());
    QVERIFY(frames.size() >= 6 * 21);
    QDir().mkpath(dir_.path() + "/packed");
    QByteArray playlist = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:1\n"
                          "#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int s = 0; s < 6; ++s) {
        const QByteArray title = s < 3 ? "\x03"
                                         "First"
                                       : "\x03"
                                         "Second";
        QByteArray segment = testsupport::id3Tag(4, {{"TPE1", QByteArray("\x03"
                                                                         "Band")},
                                                     {"TIT2", title}});
        for (int f = 0; f < 21; ++f)
            segment += frames.at(s * 21 + f);
        QFile file(dir_.path() + QStringLiteral("/packed/seg%1.aac").arg(s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(segment);
        playlist += "#EXTINF:0.488,\nseg" + QByteArray::number(s) + ".aac\n";
    }
    playlist += "#EXT-X-ENDLIST\n";
    QFile file(dir_.path() + "/packed/list.m3u8");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(playlist);
}

void TestHls::playsLiveToneFor20Seconds_data()
{
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<int>("frequency");
    QTest::addRow("AAC in MPEG-TS") << "/ts/live.m3u8" << 440;
    QTest::addRow("AAC in fragmented MP4") << "/fmp4/live.m3u8" << 550;
    QTest::addRow("AES-128 encrypted") << "/enc/live.m3u8" << 660;
    QTest::addRow("master playlist, two variants") << "/master.m3u8" << 440;
}

void TestHls::playsLiveToneFor20Seconds()
{
    QFETCH(QString, playlist);
    QFETCH(int, frequency);
    const QByteArray mediaPlaylist =
        playlist == "/master.m3u8" ? "/ts/live.m3u8" : playlist.toLatin1();
    const int loadsBefore = server_.requestCount(mediaPlaylist);

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QProcess play;
    play.start(testsupport::playToolProgram(), {server_.url(playlist), QStringLiteral("24")});
    QVERIFY(play.waitForStarted());
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(27000));
    monitor.stop();
    QVERIFY(play.waitForFinished(10000));
    QVERIFY2(play.exitCode() == 0, play.readAllStandardError());

    // From the first sound on, 20 s of the tone without a gap.
    const auto silences = PulseMonitor::silences(left);
    const int start =
        !silences.isEmpty() && silences.first().start == 0 ? silences.first().length : 0;
    const int rate = PulseMonitor::rate;
    QVERIFY2(start < 6 * rate, QByteArray::number(double(start) / rate) + " s before the sound");
    QVERIFY2(left.size() - start >= 20 * rate, "less than 20 s of sound were recorded");
    const QString fault = PulseMonitor::steadyToneFault(left.mid(start), 20, frequency);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The live playlist was loaded again and again. The reader reloads when
    // it has fetched every segment it knows: every 2 s at the live edge, but
    // only every 6 s or so while it stays the three segments behind it where
    // it starts. 20 s of tone from a 10 s playlist needed the new segments.
    const int loads = server_.requestCount(mediaPlaylist) - loadsBefore;
    fprintf(stderr, "  %d playlist loads\n", loads);
    QVERIFY2(loads >= 4, QByteArray::number(loads));
}

void TestHls::packedAudioGivesTrackTexts()
{
    // The fourth segment comes late, so that the first title is seen before
    // the second arrives: a finished presentation otherwise loads at once.
    QFile late(dir_.path() + "/packed/seg3.aac");
    QVERIFY(late.open(QIODevice::ReadOnly));
    const QByteArray lateBody = late.readAll();
    testsupport::IcyResponse delayed;
    delayed.head = "HTTP/1.0 200 OK\r\nContent-Type: audio/aac\r\nContent-Length: " +
                   QByteArray::number(lateBody.size()) + "\r\n\r\n";
    delayed.body = lateBody;
    delayed.headDelayMs = 1000;
    server_.setResponse("/packed/seg3.aac", delayed);

    Titles titles;
    const QByteArray url = server_.url("/packed/list.m3u8").toLatin1();
    const HSTREAM h = BASS_StreamCreateURL(url.constData(), 0, 0x940000, nullptr, nullptr);
    QVERIFY2(h, BASS_ErrorGetText());
    const auto freeStream = qScopeGuard([h] { BASS_StreamFree(h); });
    QTRY_COMPARE(QByteArray(BASS_ChannelGetTags(h, BASS_TAG_META)),
                 QByteArray("StreamTitle='Band - First';"));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_META, 0, Titles::onMeta, &titles));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, Titles::onEnd, &titles));
    QVERIFY(BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD) > 0);
    QVERIFY(BASS_StreamGetFilePosition(h, BASS_FILEPOS_BUFFER) <=
            BASS_StreamGetFilePosition(h, BASS_FILEPOS_END));

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(1500));
    QTRY_VERIFY_WITH_TIMEOUT(titles.ended, 10000);
    const QVector<float> sound = left.mid(left.size() / 3);
    QVERIFY2(PulseMonitor::rms(sound) > 0.05, QByteArray::number(PulseMonitor::rms(sound)));
    QCOMPARE(PulseMonitor::dominantFrequency(sound), 880.0);
    std::lock_guard<std::mutex> lock(titles.mutex);
    titles.texts.removeAll("StreamTitle='Band - First';"); // it may come before the sync
    QCOMPARE(titles.texts, QByteArrayList{"StreamTitle='Band - Second';"});
}

QTEST_GUILESS_MAIN(TestHls)
#include "tst_hls.moc"

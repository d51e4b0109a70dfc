// The real road: a Debian Icecast server fed by ffmpeg with sine tones, our
// library playing to the PulseAudio null sink, and the tone checked on the
// sink's monitor. Titles change through Icecast's admin call.
#include <atomic>
#include <mutex>

#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/tags.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;

using testsupport::tagList;

namespace {

struct Changes
{
    std::mutex mutex;
    QList<QByteArray> texts; // guarded by mutex

    static void onMeta(HSYNC, DWORD channel, DWORD, void *user)
    {
        auto *self = static_cast<Changes *>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->texts.append(BASS_ChannelGetTags(channel, BASS_TAG_META));
    }
    static void onOgg(HSYNC, DWORD channel, DWORD, void *user)
    {
        auto *self = static_cast<Changes *>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->texts.append(tagList(BASS_ChannelGetTags(channel, BASS_TAG_OGG)).join('|'));
    }
    bool contains(const QByteArray &needle)
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const auto &t : texts) {
            if (t.toLower().contains(needle.toLower()))
                return true;
        }
        return false;
    }
};

} // namespace

class TestIcecast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsTheToneAndFollowsTitles_data();
    void playsTheToneAndFollowsTitles();

private:
    IcecastServer icecast_;
};

void TestIcecast::initTestCase()
{
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() << QStringLiteral("parec"));
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    QString error;
    QVERIFY2(icecast_.start({{QStringLiteral("/live.mp3"), QStringLiteral("mp3"), 440},
                             {QStringLiteral("/live.ogg"), QStringLiteral("vorbis"), 660}},
                            &error),
             qPrintable(error));
    QVERIFY(BASS_Init(-1, 44100, 0));
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, "Wavoria player 2.0.1");
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
}

void TestIcecast::cleanupTestCase()
{
    BASS_Free();
    icecast_.stop();
}

void TestIcecast::playsTheToneAndFollowsTitles_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<int>("frequency");
    QTest::addRow("MP3 with ICY metadata") << "/live.mp3" << 440;
    QTest::addRow("Ogg Vorbis with chained comments") << "/live.ogg" << 660;
}

void TestIcecast::playsTheToneAndFollowsTitles()
{
    QFETCH(QString, mount);
    QFETCH(int, frequency);
    const bool ogg = mount.endsWith(QLatin1String(".ogg"));

    QElapsedTimer timer;
    timer.start();
    const HSTREAM h = BASS_StreamCreateURL(icecast_.url(mount).toLocal8Bit().constData(), 0,
                                           0x940000, nullptr, nullptr);
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY2(timer.elapsed() < 2000, QByteArray::number(timer.elapsed())); // bounded probing

    const QList<QByteArray> headers = tagList(BASS_ChannelGetTags(h, BASS_TAG_HTTP));
    QVERIFY(headers.first().startsWith("HTTP/1."));
    QVERIFY(headers.contains("icy-name:Test FM"));
    if (ogg) {
        QVERIFY(BASS_ChannelGetTags(h, BASS_TAG_OGG));
    } else {
        QVERIFY(headers.contains("icy-br: 128") || headers.contains("icy-br:128"));
        QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_END), QWORD(80000));
    }

    // Pre-buffer as the player does, then play.
    QTRY_VERIFY_WITH_TIMEOUT(BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD) * 1000 /
                                     BASS_StreamGetFilePosition(h, BASS_FILEPOS_END) >
                                 750,
                             8000);
    Changes changes;
    QVERIFY(BASS_ChannelSetSync(h, ogg ? BASS_SYNC_OGG_CHANGE : BASS_SYNC_META, 0,
                                ogg ? Changes::onOgg : Changes::onMeta, &changes));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QVERIFY(BASS_ChannelSetAttribute(h, BASS_ATTRIB_VOL, 1.0f));
    const QByteArray recorded = monitor.record(1500);
    monitor.stop();
    // The last half second: well after the start of playback.
    const QVector<float> left = PulseMonitor::leftChannel(recorded).mid(
        qMax(0, PulseMonitor::leftChannel(recorded).size() - PulseMonitor::rate / 2));
    QVERIFY2(PulseMonitor::rms(left) > 0.05, QByteArray::number(PulseMonitor::rms(left)));
    QCOMPARE(PulseMonitor::dominantFrequency(left), double(frequency));

    // A title change on the server reaches the sync with the new text.
    const QByteArray title = "Title " + QByteArray::number(QRandomGenerator::global()->generate());
    if (ogg)
        QVERIFY(icecast_.setArtistTitle(mount, QStringLiteral("Some Artist"), title));
    else
        QVERIFY(icecast_.setSong(mount, "Some Artist - " + title));
    const QByteArray expected =
        ogg ? "title=" + title : "StreamTitle='Some Artist - " + title + "';";
    QTRY_VERIFY2_WITH_TIMEOUT(changes.contains(expected), expected, 15000);
    if (ogg)
        QVERIFY(changes.contains("artist=Some Artist"));
    // Still playing after the change (a new Ogg chain keeps decoding).
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING));
    QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), QWORD(1));
    QVERIFY(BASS_StreamFree(h));
}

QTEST_GUILESS_MAIN(TestIcecast)
#include "tst_icecast.moc"

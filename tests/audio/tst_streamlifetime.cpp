// Stream lifetimes: a freed stream never comes back into the mix, even when
// play and stop race with the free, and tag texts stay readable until their
// stream is freed.
#include <atomic>
#include <thread>

#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/icyserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/soundserver.h"
#include "tests/support/testpaths.h"

using testsupport::IcyResponse;
using testsupport::IcyServer;
using testsupport::SoundServer;

class TestStreamLifetime : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void playRacingFreeNeverComesBack();
    void tagTextOutlivesLaterChanges();

private:
    HSTREAM open(const char *path);

    IcyServer server_;
    QByteArray mp3_;
};

void TestStreamLifetime::initTestCase()
{
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    QFile file(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    mp3_ = file.readAll();
    QVERIFY(server_.start());
    QVERIFY(BASS_Init(-1, 44100, 0));
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
}

void TestStreamLifetime::cleanupTestCase()
{
    BASS_Free();
}

HSTREAM TestStreamLifetime::open(const char *path)
{
    return BASS_StreamCreateURL(server_.url(QLatin1String(path)).toLatin1().constData(), 0,
                                0x940000, nullptr, nullptr);
}

void TestStreamLifetime::playRacingFreeNeverComesBack()
{
    IcyResponse tone = IcyServer::audio("Content-Type: audio/mpeg\r\n", mp3_);
    tone.after = IcyResponse::After::Hold;
    server_.setResponse("/tone", tone);
    for (int round = 0; round < 10; ++round) {
        const HSTREAM h = open("/tone");
        QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
        std::atomic<bool> done{false};
        std::thread player([&] {
            while (!done)
                BASS_ChannelPlay(h, FALSE);
        });
        std::thread stopper([&] {
            while (!done)
                BASS_ChannelStop(h);
        });
        QThread::msleep(10 + 5 * round);
        QVERIFY(BASS_StreamFree(h));
        QThread::msleep(5);
        done = true;
        player.join();
        stopper.join();
        QVERIFY(!BASS_ChannelPlay(h, FALSE));
        QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    }
    // Nothing is left playing: the output stops (corks) by itself.
    QTRY_VERIFY2(SoundServer::sinkInputDetails().contains("Corked: yes"),
                 SoundServer::sinkInputDetails());
    // The next station plays: the thousands of plays and stops did not leave
    // the server's stream corked.
    const HSTREAM next = open("/tone");
    QVERIFY(next && BASS_ChannelPlay(next, FALSE));
    QTRY_VERIFY2_WITH_TIMEOUT(SoundServer::sinkInputDetails().contains("Corked: no"),
                              SoundServer::sinkInputDetails(), 3000);
    QVERIFY(BASS_StreamFree(next));
}

void TestStreamLifetime::tagTextOutlivesLaterChanges()
{
    // A new title every 100 bytes: hundreds of changes a second while it plays.
    QList<QByteArray> titles;
    for (int i = 0; i < 5000; ++i)
        titles.append("StreamTitle='Track " + QByteArray::number(i) + "';");
    IcyResponse r = IcyServer::audio("Content-Type: audio/mpeg\r\nicy-metaint:100\r\n",
                                     IcyServer::interleave(mp3_, 100, titles, titles.size()));
    r.after = IcyResponse::After::Hold;
    server_.setResponse("/titles", r);
    const HSTREAM h = open("/titles");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_ChannelPlay(h, FALSE));

    // Pointers taken along the way, held across later changes and for longer
    // than any grace period, still read what they read when taken.
    QList<QPair<const char *, QByteArray>> held;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 6000) {
        if (const char *text = BASS_ChannelGetTags(h, BASS_TAG_META))
            held.append({text, QByteArray(text)});
        QTest::qWait(50);
    }
    const auto track = [](const QByteArray &text) {
        return text.mid(text.indexOf(' ') + 1).chopped(2).toInt();
    };
    QVERIFY(!held.isEmpty());
    const int changes = track(held.last().second) - track(held.first().second);
    QVERIFY2(changes > 300, QByteArray::number(changes));
    for (const auto &entry : held)
        QCOMPARE(QByteArray(entry.first), entry.second);
    QVERIFY(BASS_StreamFree(h));
}

QTEST_GUILESS_MAIN(TestStreamLifetime)
#include "tst_streamlifetime.moc"

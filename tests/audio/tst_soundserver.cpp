// The sound server goes away and comes back, or stops answering, while a
// tone plays: playback comes back by itself, the stream keeps its place, and
// no call the window makes waits on the server.
#include <atomic>

#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/icyserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/soundserver.h"
#include "tests/support/testpaths.h"

using testsupport::IcyResponse;
using testsupport::IcyServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::SoundServer;

namespace {

constexpr int toneHz = 440;

void countEnd(HSYNC, DWORD, DWORD, void *user)
{
    ++*static_cast<std::atomic<int> *>(user);
}

// Records the sink's monitor until its last quarter second carries the tone.
// Returns how long that took, or -1 after timeoutMs.
qint64 msUntilTone(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    PulseMonitor monitor;
    if (!monitor.start())
        return -1;
    if (!pumpUntil(
            [&] { return PulseMonitor::toneAtEnd(monitor.recorded(), 250, 0.005) == toneHz; },
            timeoutMs))
        return -1;
    return timer.elapsed();
}

} // namespace

class TestSoundServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void restartedServerPlaysAgain();
    void stoppedServerBlocksNoCall();

private:
    HSTREAM openTone();

    IcyServer server_;
};

void TestSoundServer::initTestCase()
{
    const QString why = SoundServer::unavailable();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    WAVORIA_SKIP_UNLESS_INSTALLED({"parec"});
    QFile mp3(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    // About a minute of the tone, sent faster than it plays.
    IcyResponse tone = IcyServer::audio("Content-Type: audio/mpeg\r\n", mp3.readAll());
    tone.repeatBody = 20;
    tone.chunkBytes = 4000;
    tone.chunkIntervalMs = 100;
    tone.after = IcyResponse::After::Hold;
    QVERIFY(server_.start());
    server_.setResponse("/tone", tone);
    QVERIFY(BASS_Init(-1, 44100, 0));
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
}

void TestSoundServer::cleanup()
{
    // A failed check must not leave the next test without a server.
    SoundServer::resume();
    if (!BASS_OutputConnected())
        SoundServer::start();
}

void TestSoundServer::cleanupTestCase()
{
    BASS_Free();
}

HSTREAM TestSoundServer::openTone()
{
    return BASS_StreamCreateURL(server_.url(QStringLiteral("/tone")).toLatin1().constData(), 0,
                                0x940000, nullptr, nullptr);
}

void TestSoundServer::restartedServerPlaysAgain()
{
    std::atomic<int> ends{0};
    const HSTREAM h = openTone();
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, countEnd, &ends));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QVERIFY(BASS_SetVolume(0.61f));
    QVERIFY(msUntilTone(3000) >= 0);
    QVERIFY(BASS_OutputConnected());

    QVERIFY(SoundServer::kill());
    QTRY_VERIFY_WITH_TIMEOUT(!BASS_OutputConnected(), 2000);
    // Meanwhile the stream keeps its place: still connected, not ended.
    QTest::qWait(1000);
    QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), QWORD(1));
    QCOMPARE(ends.load(), 0);
    QCOMPARE(BASS_GetVolume(), 0.61f);

    // Back within 5 s of the restart, without a call from us.
    QVERIFY(SoundServer::start());
    const qint64 ms = msUntilTone(5000);
    QVERIFY2(ms >= 0, "no tone within 5 s of the restart");
    QVERIFY(BASS_OutputConnected());
    QCOMPARE(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING));
    QCOMPARE(ends.load(), 0);
    // The volume the user had, not the new server's default.
    QVERIFY2(SoundServer::sinkInputDetails().contains(" 61% "), SoundServer::sinkInputDetails());
    QCOMPARE(BASS_GetVolume(), 0.61f);
    QVERIFY(BASS_StreamFree(h));
}

void TestSoundServer::stoppedServerBlocksNoCall()
{
    const HSTREAM h = openTone();
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QVERIFY(msUntilTone(3000) >= 0);

    QVERIFY(SoundServer::pause());
    // Opening needs no sound server; what the window calls must not wait on it.
    const HSTREAM second = openTone();
    QVERIFY(second);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(BASS_SetVolume(0.9f));
    QCOMPARE(BASS_GetVolume(), 0.9f);
    QVERIFY(BASS_ChannelStop(h));
    QVERIFY(BASS_ChannelPlay(second, FALSE));
    QVERIFY(BASS_StreamFree(second));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    BASS_ChannelIsActive(h);
    BASS_StreamGetFilePosition(h, BASS_FILEPOS_BUFFER);
    BASS_OutputConnected();
    const qint64 ms = timer.elapsed();
    QTest::qWait(500);
    QVERIFY(SoundServer::resume());
    QVERIFY2(ms < 1000, QByteArray::number(ms) + " ms");

    // It goes on where it was, with the volume set meanwhile.
    QVERIFY(msUntilTone(5000) >= 0);
    QTRY_VERIFY2(SoundServer::sinkInputDetails().contains(" 90% "),
                 SoundServer::sinkInputDetails());
    QVERIFY(BASS_OutputConnected());
    QVERIFY(BASS_StreamFree(h));
}

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"

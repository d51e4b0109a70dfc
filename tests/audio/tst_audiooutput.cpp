// Library start-up against the sound server, and the output volume.
#include <QLocalServer>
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

class TestAudioOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionIsTwoFour();
    void initFailsWithoutSoundServer_data();
    void initFailsWithoutSoundServer();
    void initAndFreeOnce();
    void volumeReadsBackWhatWasSet_data();
    void volumeReadsBackWhatWasSet();
    void volumeFollowsChangesMadeElsewhere_data();
    void volumeFollowsChangesMadeElsewhere();
    void everyOutputRatePlays_data();
    void everyOutputRatePlays();
    void callsBeforeInitFail();
    void configOptions();
};

void TestAudioOutput::initTestCase()
{
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
}

void TestAudioOutput::versionIsTwoFour()
{
    // The upper 16 bits hold the main version and the lower ones the revision: 0x02040000 shifted
    // by 16 is 0x0204, for 2.4.
    QCOMPARE(BASS_GetVersion() >> 16, DWORD(0x0204));
}

void TestAudioOutput::initFailsWithoutSoundServer_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("maxMs");
    // A missing socket is refused at once, while a silent server has to be given up on after a
    // wait, hence the larger limit.
    QTest::addRow("nothing at the socket") << false << 2000;
    QTest::addRow("a server that never answers") << true << 7000;
}

void TestAudioOutput::initFailsWithoutSoundServer()
{
    QFETCH(bool, listening);
    QFETCH(int, maxMs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("native"));
    // No event loop is needed to accept: the system completes connections to a listening socket by
    // itself, even while BASS_Init() blocks this thread.
    QLocalServer silent; // accepts connections, never says a word
    if (listening)
        QVERIFY(silent.listen(path));

    const QByteArray server = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:" + path.toLocal8Bit());
    QElapsedTimer timer;
    timer.start();
    const BOOL ok = BASS_Init(-1, 44100, 0);
    const int code = BASS_ErrorGetCode();
    // Restored before the checks, since a failing one leaves the function and later tests need the
    // real server. The error code is read first, directly after the call it belongs to.
    qputenv("PULSE_SERVER", server);
    QVERIFY(!ok);
    QCOMPARE(code, BASS_ERROR_DRIVER);
    QVERIFY2(timer.elapsed() < maxMs, QByteArray::number(timer.elapsed()));
    // A failed start leaves nothing behind: the next one works.
    QVERIFY(BASS_Init(-1, 44100, 0));
    QVERIFY(BASS_Free());
}

void TestAudioOutput::initAndFreeOnce()
{
    QVERIFY(BASS_Init(-1, 44100, 0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_OK);
    QVERIFY(!BASS_Init(-1, 44100, 0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_ALREADY);
    QVERIFY(BASS_Free());
    // Freeing is not repeatable: the second call fails because the library is no longer started.
    QVERIFY(!BASS_Free());
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    // The library is free again here, so the error concerns the device number and not a second
    // start.
    QVERIFY(!BASS_Init(7, 44100, 0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_DEVICE);
}

void TestAudioOutput::volumeReadsBackWhatWasSet_data()
{
    QTest::addColumn<float>("volume");
    QTest::addRow("silent") << 0.0f;
    QTest::addRow("a percent step the slider writes") << 0.56f;
    QTest::addRow("another") << 0.29f;
    QTest::addRow("one whose float is below the percent") << 0.61f;
    QTest::addRow("full") << 1.0f;
}

void TestAudioOutput::volumeReadsBackWhatWasSet()
{
    // The player sets the volume from a slider in whole percent and reads it
    // back every tick, truncating: anything read back below the value set
    // would walk the volume down by one percent per tick.
    QFETCH(float, volume);
    QVERIFY(BASS_Init(-1, 44100, 0));
    QVERIFY(BASS_SetVolume(volume));
    // Repeats the player's cycle: 0.56 is read, cut to 56 and set again as 0.56. If 0.5599 were
    // read, 55.99 would be cut to 55, and the next tick would start from 0.55.
    for (int tick = 0; tick < 5; ++tick) {
        const float read = BASS_GetVolume();
        QCOMPARE(read, volume);
        QVERIFY(BASS_SetVolume(float(int(read * 100)) / 100.0f));
    }
    // A value above full is refused, not limited to 1.
    QVERIFY(!BASS_SetVolume(1.5f));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    QVERIFY(BASS_Free());
}

void TestAudioOutput::volumeFollowsChangesMadeElsewhere_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<float>("expected");
    // pactl's 61 % is 39976/65536, a hair below 0.61: truncated it would read 0.60.
    QTest::addRow("61 percent") << "61%" << 0.61f;
    QTest::addRow("25 percent") << "25%" << 0.25f;
    // The mixer can amplify beyond full volume, but the library's scale ends at 1, so 150% is
    // reported as 1.0.
    QTest::addRow("above full") << "150%" << 1.0f;
    // Two values set the two channels separately, and the larger one is reported: 30% and 70% give
    // 0.7.
    QTest::addRow("unbalanced: the louder side") << "30% 70%" << 0.7f;
}

void TestAudioOutput::volumeFollowsChangesMadeElsewhere()
{
    QFETCH(QString, setting);
    QFETCH(float, expected);
    QVERIFY(BASS_Init(-1, 44100, 0));
    // Starts from a value that no row expects, so a volume that did not change cannot pass.
    QVERIFY(BASS_SetVolume(0.8f));
    // The system mixer changes our stream's volume: the library reports it.
    const QByteArray index = testsupport::SoundServer::sinkInput();
    QVERIFY(!index.isEmpty()); // one output stream for the whole library
    QStringList args = {"set-sink-input-volume", index};
    // pactl takes one argument for each channel, so "30% 70%" has to be passed as two.
    args += setting.split(' ');
    QCOMPARE(QProcess::execute("pactl", args), 0);
    // The new volume arrives from the sound server with some delay, so the comparison is repeated
    // until it holds or the time is up.
    QTRY_COMPARE(BASS_GetVolume(), expected);
    QVERIFY(BASS_Free());
}

void TestAudioOutput::everyOutputRatePlays_data()
{
    QTest::addColumn<int>("rate");
    QTest::addRow("lowest") << 8000;
    QTest::addRow("the player's") << 44100;
    QTest::addRow("96 kHz") << 96000;
    // A refill request larger than one of the server's memory blocks.
    QTest::addRow("highest") << 192000;
}

void TestAudioOutput::everyOutputRatePlays()
{
    QFETCH(int, rate);
    QFile mp3(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    QVERIFY(mp3.open(QIODevice::ReadOnly));
    IcyResponse tone = IcyServer::audio("Content-Type: audio/mpeg\r\n", mp3.readAll());
    tone.repeatBody = 5;
    tone.after = IcyResponse::After::Hold;
    IcyServer server;
    QVERIFY(server.start());
    server.setResponse("/tone", tone);
    QVERIFY(BASS_Init(-1, DWORD(rate), 0));
    const HSTREAM h = BASS_StreamCreateURL(
        server.url(QStringLiteral("/tone")).toLatin1().constData(), 0, 0, nullptr, nullptr);
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    // Accepts 435 to 445. A wrong conversion between sample rates shifts the pitch: sound meant
    // for 48000 and played at 44100 would bring 440 down to about 404. The result is kept and
    // checked last, so stream and library are freed even when the tone was not heard.
    const bool heard = testsupport::pumpUntil(
        [&] { return qAbs(PulseMonitor::toneAtEnd(monitor.recorded(), 250, 0.02) - 440) <= 5; },
        5000);
    QVERIFY(BASS_StreamFree(h));
    QVERIFY(BASS_Free());
    QVERIFY2(heard, "the tone never reached the sink");
}

// Relies on the library not being started at this point, which holds because the tests before it
// free it again.
void TestAudioOutput::callsBeforeInitFail()
{
    QCOMPARE(BASS_StreamCreateURL("http://127.0.0.1:1/", 0, 0, nullptr, nullptr), HSTREAM(0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_INIT);
    // -1 lies outside the range from 0 to 1 and so cannot be mistaken for a volume.
    QCOMPARE(BASS_GetVolume(), -1.0f);
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_INIT);
}

void TestAudioOutput::configOptions()
{
    // The player's start-up settings, in its order, are all accepted.
    QVERIFY(BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, "Wavoria player 2.0.1"));
    // A null pointer is an accepted value for the proxy, not an error.
    QVERIFY(BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, nullptr));
    QVERIFY(BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1));
    QVERIFY(BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0));
    QVERIFY(BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000));
    QVERIFY(BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1));
    QVERIFY(BASS_SetConfig(BASS_CONFIG_UPDATEPERIOD, 100));
    // Reads one option back to show that the value was stored and not merely accepted.
    QCOMPARE(BASS_GetConfig(BASS_CONFIG_NET_TIMEOUT), DWORD(3000));
    // An unknown option number is refused with an error of its own, so a wrong constant does not
    // go unnoticed.
    QVERIFY(!BASS_SetConfig(12345, 1));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);
}

QTEST_GUILESS_MAIN(TestAudioOutput)
#include "tst_audiooutput.moc"

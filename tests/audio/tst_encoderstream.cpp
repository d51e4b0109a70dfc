// The encoder calls of the library on a real Icecast stream: the codes it
// takes, the file it writes of what plays, the stop with its channel, and a
// player killed while it records.
#include <cstring>

#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/icecastserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"

#include <unistd.h>

using testsupport::IcecastServer;

namespace {

constexpr DWORD mpeg4File = 0x6d703466; // 'mp4f'
constexpr DWORD aacAudio = 0x61616320;  // 'aac '
constexpr DWORD recordFlags = BASS_ENCODE_AUTOFREE | BASS_ENCODE_FP_16BIT;
constexpr DWORD streamFlags = 0x940000;

// Once the decoder has filled what the output holds, it runs at the pace of
// what is heard: from then on a recording's length is the time it ran.
HSTREAM openAndPlay(const QByteArray &url, int settleMs = 0)
{
    const HSTREAM h = BASS_StreamCreateURL(url.constData(), 0, streamFlags, nullptr, nullptr);
    if (h)
        BASS_ChannelPlay(h, FALSE);
    if (settleMs > 0)
        usleep(useconds_t(settleMs) * 1000);
    return h;
}

// The child: plays and records until it is killed, saying when it started.
int recordUntilKilled(const char *url, const char *path)
{
    if (!BASS_Init(-1, 44100, 0))
        return 2;
    const HSTREAM h = openAndPlay(url, 2000);
    if (!h || !BASS_Encode_StartCAFile(h, mpeg4File, aacAudio, recordFlags, 128000, path))
        return 3;
    printf("recording\n");
    fflush(stdout);
    for (;;)
        pause();
}

} // namespace

class TestEncoderStream : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusesWhatItCannotRecord_data();
    void refusesWhatItCannotRecord();
    void recordsWhatPlaysAndStopsWithItsChannel();
    void killedPlayerLeavesAPlayableFile();

private:
    QByteArray url() const { return icecast_.url(QStringLiteral("/live.mp3")).toUtf8(); }

    IcecastServer icecast_;
    QTemporaryDir dir_;
};

void TestEncoderStream::initTestCase()
{
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools());
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    QString error;
    QVERIFY2(icecast_.start({{QStringLiteral("/live.mp3"), QStringLiteral("mp3"), 440}}, &error),
             qPrintable(error));
    QVERIFY(BASS_Init(-1, 44100, 0));
}

void TestEncoderStream::cleanupTestCase()
{
    BASS_Free();
    icecast_.stop();
}

void TestEncoderStream::refusesWhatItCannotRecord_data()
{
    QTest::addColumn<bool>("validChannel");
    QTest::addColumn<uint>("fileType");
    QTest::addColumn<uint>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("error");
    QTest::addRow("no channel") << false << uint(mpeg4File) << uint(aacAudio) << "x.mp4"
                                << BASS_ERROR_HANDLE;
    QTest::addRow("other file type")
        << true << 0x4d344146u << uint(aacAudio) << "x.m4a" << BASS_ERROR_FILEFORM;
    QTest::addRow("other format") << true << uint(mpeg4File) << 0x616c6163u << "x.mp4"
                                  << BASS_ERROR_CODEC;
    QTest::addRow("folder missing")
        << true << uint(mpeg4File) << uint(aacAudio) << "missing/x.mp4" << BASS_ERROR_CREATE;
}

void TestEncoderStream::refusesWhatItCannotRecord()
{
    QFETCH(bool, validChannel);
    QFETCH(uint, fileType);
    QFETCH(uint, format);
    QFETCH(QString, name);
    QFETCH(int, error);
    const HSTREAM h = validChannel ? openAndPlay(url()) : 12345;
    QVERIFY(h);
    const QByteArray path = dir_.filePath(name).toUtf8();
    QCOMPARE(BASS_Encode_StartCAFile(h, fileType, format, recordFlags, 128000, path.constData()),
             HENCODE(0));
    QCOMPARE(BASS_ErrorGetCode(), error);
    QVERIFY(!QFile::exists(QString::fromUtf8(path)));
    BASS_StreamFree(h);
}

// From the moment it starts, what the channel plays; freeing the channel
// completes the file, after which the encoder's handle is gone.
void TestEncoderStream::recordsWhatPlaysAndStopsWithItsChannel()
{
    const HSTREAM h = openAndPlay(url(), 2000);
    QVERIFY(h);
    const QString path = dir_.filePath(QStringLiteral("played.mp4"));
    const HENCODE encoder = BASS_Encode_StartCAFile(h, mpeg4File, aacAudio, recordFlags, 128000,
                                                    path.toUtf8().constData());
    QVERIFY2(encoder, QByteArray::number(BASS_ErrorGetCode()));
    QCOMPARE(BASS_Encode_IsActive(encoder), DWORD(BASS_ACTIVE_PLAYING));
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(3000);
    QVERIFY(BASS_StreamFree(h));
    const double seconds = clock.elapsed() / 1000.0;
    QVERIFY(!BASS_Encode_Stop(encoder));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);

    // The file is completed on the encoder's thread.
    testsupport::MediaInfo info;
    QTRY_VERIFY_WITH_TIMEOUT(
        (info = testsupport::probeMedia(path)).valid && qAbs(info.duration - seconds) < 0.5, 5000);
    QCOMPARE(info.codec, QStringLiteral("aac"));
    QCOMPARE(info.sampleRate, 44100);
    QCOMPARE(info.channels, 2);
}

void TestEncoderStream::killedPlayerLeavesAPlayableFile()
{
    const QString path = dir_.filePath(QStringLiteral("killed.mp4"));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--record-child"), QString::fromUtf8(url()), path});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForReadyRead(15000));
    QCOMPARE(child.readLine().trimmed(), QByteArray("recording"));
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(5000);
    child.kill(); // SIGKILL: no stop, no trailer
    QVERIFY(child.waitForFinished(5000));
    const double seconds = clock.elapsed() / 1000.0;

    const auto info = testsupport::probeMedia(path);
    QVERIFY(info.valid);
    QCOMPARE(info.codec, QStringLiteral("aac"));
    // At most the fragment under way and the one being written are lost.
    QVERIFY2(info.duration >= seconds - 2.0 && info.duration <= seconds + 0.5,
             qPrintable(QStringLiteral("%1 s of %2 s").arg(info.duration).arg(seconds)));
    QVERIFY(testsupport::runFfmpeg(
        {QStringLiteral("-i"), path, QStringLiteral("-f"), QStringLiteral("null"), "-"}));
}

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--record-child") == 0)
        return recordUntilKilled(argv[2], argv[3]);
    QCoreApplication app(argc, argv);
    TestEncoderStream test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_encoderstream.moc"

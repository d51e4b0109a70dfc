// Levels, spectrum and sample data of real streams playing to the null sink:
// tones of known amplitude, made by ffmpeg as lossless FLAC and served by the
// scripted server, so every expected value can be computed here.
#include <cmath>

#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/icyserver.h"
#include "tests/support/preconditions.h"

using testsupport::IcyResponse;
using testsupport::IcyServer;

namespace {

// Plays generated tones through the library and compares level, samples and spectrum with values
// worked out from the tone's amplitude and frequency. initTestCase must first bring up the local
// server and the output device. Each test then calls openTone, which renders an expression to a
// file, publishes it on the server and opens its address as a stream. The helpers level, fft and
// loudestBin read the playing stream, and hannBin supplies the expected magnitude. A test waits or
// polls after starting playback, because the values follow the output and not the decoder.
constexpr double rate = 44100.0;
// A transform of 2048 real samples yields 1024 bins, each 44100 / 2048 or about 21.5 Hz wide.
constexpr int fftBins = 1024;
// Converts stereo frames to a byte count: 100 frames give 100 * 2 * 4 = 800 bytes.
constexpr DWORD floatBytes(int frames)
{
    return DWORD(frames) * 2 * sizeof(float);
}

// Builds the text of an expression that ffmpeg evaluates over t in seconds, such as
// 0.5*sin(2*PI*1000*t).
QString sine(double hz, double amplitude)
{
    return QStringLiteral("%1*sin(2*PI*%2*t)").arg(amplitude).arg(hz);
}

// The bin of a Hann-windowed FFT that lies offset bins from a sine of this
// amplitude, at the library's scale (amplitude itself at offset 0).
double hannBin(double amplitude, double offset)
{
    // At offset 0 the formula below would divide zero by zero, so its limit, the amplitude, is
    // returned directly.
    if (std::fabs(offset) < 1e-9)
        return amplitude;
    const double x = M_PI * offset;
    // Halfway between two bins, at offset 0.5, this gives about 0.849 of the amplitude. The
    // loudest bin therefore usually reads lower than the tone itself.
    return amplitude * std::fabs(std::sin(x) / x / (1.0 - offset * offset));
}

struct Level
{
    int left;
    int right;
};

Level level(HSTREAM h)
{
    // The left level sits in the low 16 bits and the right level in the high 16.
    const DWORD l = BASS_ChannelGetLevel(h);
    return {int(l & 0xffff), int(l >> 16)};
}

QVector<float> fft(HSTREAM h)
{
    // Magnitudes are not negative, so a bin still at -1 was not written by the call. A failed call
    // gives an empty vector instead.
    QVector<float> bins(fftBins, -1.0f);
    if (BASS_ChannelGetData(h, bins.data(), BASS_DATA_FFT2048) == DWORD(-1))
        bins.clear();
    return bins;
}

int loudestBin(const QVector<float> &bins)
{
    // The search skips bin 0, which holds the constant part of the signal, but the result still
    // counts from bin 0. The vector must not be empty.
    return int(std::max_element(bins.begin() + 1, bins.end()) - bins.begin());
}

} // namespace

class TestChannelData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void levelAndSamplesShowEachChannel_data();
    void levelAndSamplesShowEachChannel();
    void fftPeaksAtTheTone_data();
    void fftPeaksAtTheTone();
    void zerosUnlessPlaying();
    void followsWhatIsHeard();

private:
    // Serves ffmpeg's aevalsrc expression (left|right) as FLAC and opens it.
    HSTREAM openTone(const QString &expression, double seconds = 6.0);

    QTemporaryDir dir_;
    IcyServer server_;
    // Numbers both the file and the address of each tone, so no stream is served another test's
    // data.
    int served_ = 0;
};

void TestChannelData::initTestCase()
{
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    WAVORIA_SKIP_UNLESS_INSTALLED({"ffmpeg"});
    QVERIFY(dir_.isValid());
    QVERIFY(server_.start());
    // This rate, the constant rate and the s=44100 in openTone must agree, because the expected
    // bins are computed from that figure.
    QVERIFY(BASS_Init(-1, 44100, 0));
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
}

void TestChannelData::cleanupTestCase()
{
    BASS_Free();
}

// Returns 0 when ffmpeg or reading its file fails, just as when the stream cannot be opened, so
// callers only test the handle.
HSTREAM TestChannelData::openTone(const QString &expression, double seconds)
{
    const QString path = dir_.filePath(QStringLiteral("tone%1.flac").arg(++served_));
    // The arguments go to ffmpeg as a list without a shell, so the bars and parentheses in an
    // expression need no quoting.
    const int code =
        QProcess::execute(QStringLiteral("ffmpeg"),
                          {"-nostdin", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                           QStringLiteral("aevalsrc=%1:s=44100:d=%2").arg(expression).arg(seconds),
                           "-c:a", "flac", "-y", path});
    QFile file(path);
    if (code != 0 || !file.open(QIODevice::ReadOnly))
        return 0;
    IcyResponse r = IcyServer::audio("Content-Type: audio/flac\r\n", file.readAll());
    r.after = IcyResponse::After::Hold;
    const QByteArray urlPath = "/" + QByteArray::number(served_);
    // The response must be in place before the stream is opened, since opening requests this path.
    server_.setResponse(urlPath, r);
    return BASS_StreamCreateURL(server_.url(urlPath).toLatin1().constData(), 0, 0x940000, nullptr,
                                nullptr);
}

void TestChannelData::levelAndSamplesShowEachChannel_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("channels");
    QTest::addColumn<float>("left");
    QTest::addColumn<float>("right");
    QTest::addRow("both") << sine(1000, 0.5) + "|" + sine(1000, 0.5) << 2 << 0.5f << 0.5f;
    QTest::addRow("left only") << sine(1000, 0.5) + "|0" << 2 << 0.5f << 0.0f;
    QTest::addRow("right only") << "0|" + sine(1000, 0.25) << 2 << 0.0f << 0.25f;
    QTest::addRow("silence") << QStringLiteral("0|0") << 2 << 0.0f << 0.0f;
    // Mono plays on both sides at -3 dB; its sample data has one channel.
    const float mono = float(0.5 * M_SQRT1_2);
    QTest::addRow("mono") << sine(1000, 0.5) << 1 << mono << mono;
}

void TestChannelData::levelAndSamplesShowEachChannel()
{
    QFETCH(QString, expression);
    QFETCH(int, channels);
    QFETCH(float, left);
    QFETCH(float, right);
    const HSTREAM h = openTone(expression);
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    BASS_CHANNELINFO info{};
    QVERIFY(BASS_ChannelGetInfo(h, &info));
    QCOMPARE(info.chans, DWORD(channels));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    // Gives the output time to reach the tone; until then the level reads zero.
    QTest::qWait(500);

    // 20 ms hold 20 periods of 1 kHz: the peak is within a hair of the amplitude.
    const Level l = level(h);
    // A failed level call returns -1, which level would split into 65535 for both sides. The error
    // code tells this apart from a real reading.
    QCOMPARE(BASS_ErrorGetCode(), BASS_OK);
    // Levels run up to 32768, so an amplitude of 0.5 should read 16384, give or take 200.
    QVERIFY2(std::abs(l.left - int(left * 32768)) <= 200, QByteArray::number(l.left));
    QVERIFY2(std::abs(l.right - int(right * 32768)) <= 200, QByteArray::number(l.right));

    // The same in the interleaved samples, as the window asks for them: left first.
    const DWORD bytes = (DWORD(channels) * 720) | 0x70;
    // For stereo, 1440 | 0x70 is 1520 bytes or 190 frames; for mono, 720 | 0x70 is 752 bytes or
    // 188 frames. Either covers about four periods of 1 kHz, enough to meet the peak.
    const int frames = int(bytes / (channels * sizeof(float)));
    // The 100 extra values stay at -1 unless the call writes past the requested length.
    QVector<float> samples(channels * frames + 100, -1.0f);
    QCOMPARE(BASS_ChannelGetData(h, samples.data(), bytes | BASS_DATA_FLOAT),
             DWORD(channels * frames * sizeof(float)));
    QCOMPARE(samples[channels * frames], -1.0f); // nothing written beyond
    // Cuts off the spare values, whose magnitude of 1 would otherwise win the peak search.
    samples.resize(channels * frames);
    float peak[2] = {0.0f, 0.0f};
    for (int i = 0; i < samples.size(); ++i)
        peak[i % channels] = std::max(peak[i % channels], std::fabs(samples[i]));
    QVERIFY2(std::fabs(peak[0] - left) < 0.01f, QByteArray::number(peak[0]));
    // For mono the index is 0 again, so the single channel is compared with both expected values.
    QVERIFY2(std::fabs(peak[channels - 1] - right) < 0.01f, QByteArray::number(peak[1]));
    QVERIFY(BASS_StreamFree(h));
}

void TestChannelData::fftPeaksAtTheTone_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("amplitude");
    QTest::addRow("1 kHz, half scale") << 1000.0 << 0.5;
    QTest::addRow("5 kHz, near full scale") << 5000.0 << 0.9;
}

void TestChannelData::fftPeaksAtTheTone()
{
    QFETCH(double, hz);
    QFETCH(double, amplitude);
    const HSTREAM h = openTone(sine(hz, amplitude) + "|" + sine(hz, amplitude));
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTest::qWait(500);

    const QVector<float> bins = fft(h);
    // Also catches a failed call, which leaves the vector empty, before any bin is indexed.
    QCOMPARE(bins.size(), fftBins);
    // 1000 Hz falls at bin 46.44 and 5000 Hz at 232.2. Neither is a whole number, so the loudest
    // bin lies slightly beside the tone.
    const double exact = hz / (rate / 2048);
    const int loudest = loudestBin(bins);
    QVERIFY2(std::fabs(loudest - exact) <= 1.0, QByteArray::number(loudest));
    // For 1 kHz at 0.5 the loudest bin is 46, an offset of -0.44, which gives about 0.441.
    const double expected = hannBin(amplitude, loudest - exact);
    QVERIFY2(std::fabs(bins[loudest] - expected) < 0.03 * expected,
             QByteArray::number(bins[loudest]) + " instead of " + QByteArray::number(expected));
    // Far from the tone the window leaves next to nothing.
    QVERIFY2(bins[loudest / 2] < 0.001f, QByteArray::number(bins[loudest / 2]));
    QVERIFY(BASS_StreamFree(h));
}

void TestChannelData::zerosUnlessPlaying()
{
    // The samples start at -1 and both their largest and smallest value must be 0, so a call that
    // writes nothing does not pass as silence.
    const auto silent = [](HSTREAM h) {
        const QVector<float> bins = fft(h);
        QVector<float> samples(2 * 100, -1.0f);
        BASS_ChannelGetData(h, samples.data(), floatBytes(100) | BASS_DATA_FLOAT);
        return BASS_ChannelGetLevel(h) == 0 && bins.size() == fftBins &&
               *std::max_element(bins.begin(), bins.end()) == 0.0f &&
               *std::max_element(samples.begin(), samples.end()) == 0.0f &&
               *std::min_element(samples.begin(), samples.end()) == 0.0f;
    };
    const HSTREAM h = openTone(sine(1000, 0.5) + "|" + sine(1000, 0.5));
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QTest::qWait(300); // decoded ahead, not yet heard
    QVERIFY(silent(h));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_VERIFY(!silent(h));
    QVERIFY(BASS_ChannelStop(h));
    QVERIFY(silent(h));

    // From here on the handle is dead. Each call must report failure and set the handle error,
    // which is read right after its own call.
    QVERIFY(BASS_StreamFree(h));
    float buffer[fftBins];
    BASS_CHANNELINFO info;
    QCOMPARE(BASS_ChannelGetLevel(h), DWORD(-1));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    QCOMPARE(BASS_ChannelGetData(h, buffer, BASS_DATA_FFT2048), DWORD(-1));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    QVERIFY(!BASS_ChannelGetInfo(h, &info));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

void TestChannelData::followsWhatIsHeard()
{
    // One second of tone, then silence: the level drops when the output gets
    // there, not when the decoder (a ring ahead) does.
    const QString toneThenSilence = QStringLiteral("if(lt(t\\,1)\\,%1\\,0)").arg(sine(1000, 0.5));
    // The backslashes in the expression keep ffmpeg from taking its commas as separators between
    // filters.
    const HSTREAM first = openTone(toneThenSilence + "|" + toneThenSilence);
    QVERIFY2(first, QByteArray::number(BASS_ErrorGetCode()));
    QTest::qWait(500); // let the decoder run ahead
    QElapsedTimer sincePlay;
    // The clock starts before playback, so the measured time includes the start-up of the output.
    sincePlay.start();
    QVERIFY(BASS_ChannelPlay(first, FALSE));
    // Sound has to be seen first. Otherwise the wait for zero below would succeed at once on the
    // silence before the tone.
    QTRY_VERIFY(BASS_ChannelGetLevel(first) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(BASS_ChannelGetLevel(first) == 0, 3000);
    const qint64 droppedAfter = sincePlay.elapsed();
    // The tone lasts 1000 ms, and 750 leaves room for timing. A level taken from the decoder,
    // which had 500 ms to run ahead, would drop much earlier.
    QVERIFY2(droppedAfter > 750, QByteArray::number(droppedAfter) + " ms");

    // Switching streams: the new one shows its own tone as soon as it is heard.
    const HSTREAM second = openTone(sine(3000, 0.5) + "|" + sine(3000, 0.5));
    QVERIFY2(second, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_StreamFree(first));
    QVERIFY(BASS_ChannelPlay(second, FALSE));
    QTRY_VERIFY(BASS_ChannelGetLevel(second) != 0);
    const int loudest = loudestBin(fft(second));
    // 3000 Hz falls at bin 139.3, so 139 is expected with one bin of slack. The first stream's 1
    // kHz would show near bin 46.
    QVERIFY2(std::abs(loudest - int(std::lround(3000 / (rate / 2048)))) <= 1,
             QByteArray::number(loudest));
    QVERIFY(BASS_StreamFree(second));
}

// Creates a core application without a GUI, whose event loop the waits in these tests keep
// running.
QTEST_GUILESS_MAIN(TestChannelData)
#include "tst_channeldata.moc"

// URL streams against a scripted ICY/HTTP server: headers and tags, metadata
// syncs, file positions, playlists, bad servers and bad data, and the rules
// for handles, threads and freeing.
#include <atomic>
#include <mutex>
#include <thread>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "audio/audiolib.h"
#include "tests/support/icyserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/tags.h"
#include "tests/support/testpaths.h"

using testsupport::IcyResponse;
using testsupport::IcyServer;

using testsupport::PulseMonitor;
using testsupport::tagList;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(testsupport::sourcePath(QStringLiteral("tests/audio/data/")) + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the sync callbacks saw, in order.
struct SyncLog
{
    std::mutex mutex;
    QList<QPair<QByteArray, QByteArray>> events; // guarded by mutex
    std::atomic<int> ends{0};
    std::atomic<bool> onCallerThread{false};
    std::atomic<int> inside{0};
    std::atomic<int> calls{0};
    int sleepMs = 0;
    Qt::HANDLE caller = QThread::currentThreadId();

    void add(const QByteArray &kind, const QByteArray &text)
    {
        if (QThread::currentThreadId() == caller)
            onCallerThread = true;
        std::lock_guard<std::mutex> lock(mutex);
        events.append({kind, text});
    }
    QList<QByteArray> texts(const QByteArray &kind)
    {
        std::lock_guard<std::mutex> lock(mutex);
        QList<QByteArray> out;
        for (const auto &e : events) {
            if (e.first == kind)
                out.append(e.second);
        }
        return out;
    }
    static void onMeta(HSYNC, DWORD channel, DWORD, void *user)
    {
        auto *log = static_cast<SyncLog *>(user);
        ++log->inside;
        ++log->calls;
        log->add("meta", BASS_ChannelGetTags(channel, BASS_TAG_META));
        if (log->sleepMs)
            QThread::msleep(log->sleepMs);
        --log->inside;
    }
    static void onOgg(HSYNC, DWORD channel, DWORD, void *user)
    {
        static_cast<SyncLog *>(user)->add(
            "ogg", tagList(BASS_ChannelGetTags(channel, BASS_TAG_OGG)).join('|'));
    }
    static void onEnd(HSYNC, DWORD, DWORD, void *user)
    {
        auto *log = static_cast<SyncLog *>(user);
        log->add("end", QByteArray());
        ++log->ends; // last: the test may go on and drop the log once it sees this
    }
};

// One tone of `seconds`, encoded alone ("mp3", "adts" or "ogg"; an Ogg file is a
// chain of its own with this title). Empty when ffmpeg fails.
QByteArray encodedTone(const QString &format, int frequency, double seconds, const QString &title,
                       const QString &dir)
{
    const QString out = QStringLiteral("%1/tone-%2.%3").arg(dir, title, format);
    QStringList args = {"-f",
                        "lavfi",
                        "-i",
                        QStringLiteral("sine=frequency=%1:duration=%2:sample_rate=44100")
                            .arg(frequency)
                            .arg(seconds),
                        "-ac",
                        "2"};
    if (format == "mp3")
        args << "-c:a"
             << "libmp3lame"
             << "-b:a"
             << "128k"
             << "-write_xing"
             << "0"
             << "-f"
             << "mp3";
    else if (format == "adts")
        args << "-c:a"
             << "aac"
             << "-b:a"
             << "128k"
             << "-f"
             << "adts";
    else
        args << "-c:a"
             << "libvorbis"
             << "-q:a"
             << "3"
             << "-metadata"
             << "ARTIST=A"
             << "-metadata" << ("TITLE=" + title) << "-f"
             << "ogg";
    if (!testsupport::runFfmpeg(args << out))
        return QByteArray();
    QFile file(out);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ICY framing with a block every `interval` bytes: the block that follows a
// track's first byte names it (empty blocks elsewhere).
QByteArray interleaveTitles(const QByteArray &audio, int interval, const QList<int> &starts,
                            const QStringList &titles)
{
    QByteArray out;
    int next = 0;
    for (int pos = 0; pos < audio.size(); pos += interval) {
        out += audio.mid(pos, interval);
        QByteArray text;
        while (next < starts.size() && starts.at(next) < pos + interval)
            text = "StreamTitle='" + titles.at(next++).toUtf8() + "';";
        out += IcyServer::metadataBlock(text);
    }
    return out;
}

// When each track change was told, as heard (plain syncs, with the title the
// tags hold then) and as received (mix-time syncs, in order), in ms since
// `clock` started.
struct ChangeTimes
{
    std::mutex mutex;
    QElapsedTimer clock;
    QList<QPair<qint64, QByteArray>> heard; // guarded by mutex
    QList<qint64> received;                 // guarded by mutex

    static QByteArray title(DWORD channel)
    {
        if (const char *meta = BASS_ChannelGetTags(channel, BASS_TAG_META)) {
            const QByteArray text(meta);
            const int from = text.indexOf("StreamTitle='") + 13;
            return text.mid(from, text.indexOf("';", from) - from);
        }
        for (const QByteArray &entry : tagList(BASS_ChannelGetTags(channel, BASS_TAG_OGG))) {
            if (entry.toUpper().startsWith("TITLE="))
                return entry.mid(6);
        }
        return QByteArray();
    }
    static void onHeard(HSYNC, DWORD channel, DWORD, void *user)
    {
        auto *self = static_cast<ChangeTimes *>(user);
        const qint64 at = self->clock.elapsed();
        const QByteArray text = title(channel);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->heard.append({at, text});
    }
    static void onReceived(HSYNC, DWORD, DWORD, void *user)
    {
        auto *self = static_cast<ChangeTimes *>(user);
        const qint64 at = self->clock.elapsed();
        std::lock_guard<std::mutex> lock(self->mutex);
        self->received.append(at);
    }
};

void ignoreDownload(const void *, DWORD, void *) {}

constexpr DWORD playerFlags = 0x940000;

} // namespace

class TestIcyStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void decodesEachFormatToTheTone_data();
    void decodesEachFormatToTheTone();
    void headerTags_data();
    void headerTags();
    void metaSyncFiresOnChangedTextsThenEndOnce_data();
    void metaSyncFiresOnChangedTextsThenEndOnce();
    void metadataTextIsKeptAsSent_data();
    void metadataTextIsKeptAsSent();
    void absurdMetaintPlaysWithoutMetadata_data();
    void absurdMetaintPlaysWithoutMetadata();
    void failsWithErrorCode_data();
    void failsWithErrorCode();
    void followsPlaylistsAndRedirects_data();
    void followsPlaylistsAndRedirects();
    void playlistIsNotFollowedWhenDisabled();
    void filePositions();
    void stallKeepsTheConnectionAndResumes();
    void readTimeoutDropsASilentConnection();
    void slowServerPlaysInLongRunsStalledBetween();
    void chainedOggChangesTags();
    void trackChangesComeWhenHeard_data();
    void trackChangesComeWhenHeard();
    void freeStopsCallbacksAndHandlesStayDead();
    void callsFromManyThreadsWhileFreeing();
    void errorCodeIsPerThread();
    void proxyFromConfigOnly();

private:
    HSTREAM open(const QString &path);
    IcyResponse mp3Stream(const QByteArray &headers, int chunkBytes = 8000, int intervalMs = 100);

    std::unique_ptr<IcyServer> server_;
    QByteArray mp3_;
};

void TestIcyStreams::initTestCase()
{
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    mp3_ = fixture("tone440.mp3");
    QVERIFY(!mp3_.isEmpty());
    QCOMPARE(BASS_GetConfig(BASS_CONFIG_NET_READTIMEOUT), DWORD(15000));
    QVERIFY(BASS_Init(-1, 44100, 0));
}

void TestIcyStreams::init()
{
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, "Wavoria player 2.0.1");
    BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, nullptr);
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);
    BASS_SetConfig(BASS_CONFIG_NET_READTIMEOUT, 15000);
    server_ = std::make_unique<IcyServer>();
    QVERIFY(server_->start());
}

void TestIcyStreams::cleanup()
{
    server_.reset();
}

void TestIcyStreams::cleanupTestCase()
{
    BASS_Free();
}

HSTREAM TestIcyStreams::open(const QString &path)
{
    const QByteArray url =
        path.contains(QLatin1String("://")) ? path.toLocal8Bit() : server_->url(path).toLocal8Bit();
    return BASS_StreamCreateURL(url.constData(), 0, playerFlags, ignoreDownload, nullptr);
}

IcyResponse TestIcyStreams::mp3Stream(const QByteArray &headers, int chunkBytes, int intervalMs)
{
    IcyResponse r = IcyServer::audio("Content-Type: audio/mpeg\r\n" + headers, mp3_);
    r.chunkBytes = chunkBytes;
    r.chunkIntervalMs = intervalMs;
    return r;
}

void TestIcyStreams::decodesEachFormatToTheTone_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("chunked");
    QTest::addRow("MP3") << "tone440.mp3" << QByteArray("audio/mpeg") << 440 << false;
    QTest::addRow("AAC (ADTS)") << "tone880.aac" << QByteArray("audio/aacp") << 880 << false;
    QTest::addRow("Ogg Opus, 48 kHz") << "tone550.opus" << QByteArray("audio/ogg") << 550 << false;
    QTest::addRow("FLAC, mono 22 kHz")
        << "tone330.flac" << QByteArray("audio/flac") << 330 << false;
    QTest::addRow("Ogg Vorbis, no content type") << "chained.ogg" << QByteArray() << 330 << false;
    QTest::addRow("MP3, chunked") << "tone440.mp3" << QByteArray("audio/mpeg") << 440 << true;
    QTest::addRow("MP3 labelled as PLS")
        << "tone440.mp3" << QByteArray("audio/x-scpls") << 440 << false;
    QTest::addRow("AAC labelled as M3U")
        << "tone880.aac" << QByteArray("audio/x-mpegurl") << 880 << false;
}

void TestIcyStreams::decodesEachFormatToTheTone()
{
    WAVORIA_SKIP_UNLESS_INSTALLED({"parec"});
    QFETCH(QString, file);
    QFETCH(QByteArray, contentType);
    QFETCH(int, frequency);
    QFETCH(bool, chunked);
    const QByteArray body = fixture(file.toLatin1().constData());
    QVERIFY(!body.isEmpty());
    IcyResponse r = IcyServer::audio(
        contentType.isEmpty() ? QByteArray() : "Content-Type: " + contentType + "\r\n", body);
    r.after = IcyResponse::After::Hold;
    server_->setResponse("/tone", chunked ? IcyServer::chunked(r) : r);
    const HSTREAM h = open("/tone");
    QVERIFY2(h, BASS_ErrorGetText());
    // One request: audio called a playlist is played, never parsed for URLs.
    QCOMPARE(server_->requestCount("/tone"), 1);
    BASS_CHANNELINFO info{};
    QVERIFY(BASS_ChannelGetInfo(h, &info));
    QCOMPARE(info.freq, DWORD(44100));
    QCOMPARE(info.chans, DWORD(QByteArray(QTest::currentDataTag()).contains("mono") ? 1 : 2));

    testsupport::PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    const QVector<float> left = testsupport::PulseMonitor::leftChannel(monitor.record(1000));
    monitor.stop();
    BASS_StreamFree(h);
    const QVector<float> tail = left.mid(qMax(0, left.size() - 22050));
    QVERIFY2(testsupport::PulseMonitor::rms(tail) > 0.05,
             QByteArray::number(testsupport::PulseMonitor::rms(tail)));
    // One 5 Hz step of leeway: a drop-out of a few ms on a loaded machine moves the peak.
    const double heard = testsupport::PulseMonitor::dominantFrequency(tail);
    QVERIFY2(qAbs(heard - frequency) <= 5.0, QByteArray::number(heard));
}

void TestIcyStreams::headerTags_data()
{
    QTest::addColumn<bool>("icy");
    QTest::addRow("HTTP answer") << false;
    QTest::addRow("ICY 200 OK answer") << true;
}

void TestIcyStreams::headerTags()
{
    QFETCH(bool, icy);
    const QByteArray headers = "Content-Type: audio/mpeg\r\nicy-name: Test FM\r\n"
                               "icy-genre:Rock\r\nicy-br:128\r\nicy-url:http://x.invalid/\r\n";
    IcyResponse r = IcyServer::audio(headers, mp3_, icy);
    r.after = IcyResponse::After::Hold;
    server_->setResponse("/s", r);
    const HSTREAM h = open("/s");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));

    const QList<QByteArray> expected = {icy ? "ICY 200 OK" : "HTTP/1.0 200 OK",
                                        "Content-Type: audio/mpeg",
                                        "icy-name: Test FM",
                                        "icy-genre:Rock",
                                        "icy-br:128",
                                        "icy-url:http://x.invalid/"};
    const char *present = BASS_ChannelGetTags(h, icy ? BASS_TAG_ICY : BASS_TAG_HTTP);
    QCOMPARE(tagList(present), expected);
    QVERIFY(!BASS_ChannelGetTags(h, icy ? BASS_TAG_HTTP : BASS_TAG_ICY));
    QVERIFY(!BASS_ChannelGetTags(h, BASS_TAG_META));
    QVERIFY(!BASS_ChannelGetTags(h, BASS_TAG_OGG));

    const QByteArray request = server_->lastRequest();
    QVERIFY(request.contains("User-Agent: Wavoria player 2.0.1\r\n"));
    QVERIFY(request.contains("Icy-MetaData: 1\r\n"));
    QVERIFY(BASS_StreamFree(h));
}

void TestIcyStreams::metaSyncFiresOnChangedTextsThenEndOnce_data()
{
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<bool>("blockFirst");
    QTest::addRow("plain") << false << false;
    // The metadata interval counts the body's bytes, not the chunk framing.
    QTest::addRow("chunked") << true << false;
    // A block before the first audio byte is neither audio nor a title.
    QTest::addRow("block before the audio") << false << true;
    QTest::addRow("chunked, block before the audio") << true << true;
}

void TestIcyStreams::metaSyncFiresOnChangedTextsThenEndOnce()
{
    QFETCH(bool, chunked);
    QFETCH(bool, blockFirst);
    // The first two blocks are empty, so the sync is set before any text.
    const QList<QByteArray> blocks = {"",
                                      "",
                                      "StreamTitle='A - One';",
                                      "StreamTitle='A - One';",
                                      "StreamTitle='B - Two';",
                                      "",
                                      "StreamTitle='B - Two';",
                                      "StreamTitle='C - Three';StreamUrl='';"};
    IcyResponse r = IcyServer::audio(
        "Content-Type: audio/mpeg\r\nicy-metaint:4000\r\n",
        (blockFirst ? IcyServer::metadataBlock("StreamTitle='Stale';") : QByteArray()) +
            IcyServer::interleave(mp3_, 4000, blocks, blocks.size()));
    r.chunkBytes = 4000;
    r.chunkIntervalMs = 150;
    server_->setResponse("/meta", chunked ? IcyServer::chunked(r) : r);

    SyncLog log;
    const HSTREAM h = open("/meta");
    QVERIFY2(h, BASS_ErrorGetText());
    QVERIFY(!BASS_ChannelGetTags(h, BASS_TAG_META));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_META, 0, SyncLog::onMeta, &log));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, SyncLog::onEnd, &log));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QVERIFY(BASS_ChannelSetAttribute(h, BASS_ATTRIB_VOL, 1.0f));

    QTRY_COMPARE_WITH_TIMEOUT(log.ends.load(), 1, 10000);
    QCOMPARE(log.texts("meta"),
             (QList<QByteArray>{"StreamTitle='A - One';", "StreamTitle='B - Two';",
                                "StreamTitle='C - Three';StreamUrl='';"}));
    QVERIFY(!log.onCallerThread);
    QCOMPARE(log.events.last().first, QByteArray("end")); // nothing after the end
    QTest::qWait(200);
    QCOMPARE(log.ends.load(), 1);
    // The stream freed itself at the end (auto-free); freeing again is harmless.
    QTRY_VERIFY(!BASS_ChannelGetTags(h, BASS_TAG_HTTP));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    QVERIFY(!BASS_StreamFree(h));
}

void TestIcyStreams::metadataTextIsKeptAsSent_data()
{
    QTest::addColumn<QByteArray>("text");
    // 255 * 16 bytes: the largest block a length byte can announce.
    QTest::addRow("4080-byte block")
        << QByteArray("StreamTitle='" + QByteArray(4080 - 15, 'x') + "';");
    QTest::addRow("invalid UTF-8") << QByteArray("StreamTitle='\xc3\x28 \xff\xfe\x80';");
    QTest::addRow("no StreamTitle") << QByteArray("StreamUrl='http://x.invalid/';");
}

void TestIcyStreams::metadataTextIsKeptAsSent()
{
    QFETCH(QByteArray, text);
    IcyResponse r = IcyServer::audio("Content-Type: audio/mpeg\r\nicy-metaint:2000\r\n",
                                     IcyServer::interleave(mp3_, 2000, {text}, 20));
    r.after = IcyResponse::After::Hold;
    server_->setResponse("/m", r);
    const HSTREAM h = open("/m");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QTRY_VERIFY(BASS_ChannelGetTags(h, BASS_TAG_META));
    QCOMPARE(QByteArray(BASS_ChannelGetTags(h, BASS_TAG_META)), text);
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_COMPARE_WITH_TIMEOUT(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING), 10000);
    QVERIFY(BASS_StreamFree(h));
}

void TestIcyStreams::absurdMetaintPlaysWithoutMetadata_data()
{
    QTest::addColumn<QByteArray>("metaint");
    QTest::addRow("huge") << QByteArray("99999999999999999999");
    QTest::addRow("negative") << QByteArray("-16000");
    QTest::addRow("zero") << QByteArray("0");
    QTest::addRow("not a number") << QByteArray("lots");
}

void TestIcyStreams::absurdMetaintPlaysWithoutMetadata()
{
    QFETCH(QByteArray, metaint);
    IcyResponse r = mp3Stream("icy-metaint:" + metaint + "\r\n");
    r.after = IcyResponse::After::Hold;
    server_->setResponse("/a", r);
    const HSTREAM h = open("/a");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_COMPARE_WITH_TIMEOUT(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING), 10000);
    QVERIFY(!BASS_ChannelGetTags(h, BASS_TAG_META));
    QVERIFY(BASS_StreamFree(h));
}

void TestIcyStreams::failsWithErrorCode_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<int>("httpStatus");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    const int fileOpen = BASS_ERROR_FILEOPEN;
    const int fileForm = BASS_ERROR_FILEFORM;
    const int timeout = BASS_ERROR_TIMEOUT;
    QTest::addRow("connection refused")
        << "refused" << fileOpen << QByteArray("connection refused") << 0 << 0 << 1000;
    QTest::addRow("accepts, never answers")
        << "silent" << timeout << QByteArray("timed out") << 0 << 2500 << 4500;
    QTest::addRow("HTTP 404") << "404" << fileOpen << QByteArray("HTTP 404 Not Found") << 404 << 0
                              << 1000;
    QTest::addRow("HTTP 503") << "503" << fileOpen << QByteArray("HTTP 503 Service Unavailable")
                              << 503 << 0 << 1000;
    QTest::addRow("redirect loop")
        << "redirectloop" << fileOpen << QByteArray("redirect loop") << 0 << 0 << 1000;
    QTest::addRow("redirect to a local file")
        << "redirectfile" << fileOpen << QByteArray("redirect to a non-HTTP address") << 0 << 0
        << 1000;
    QTest::addRow("file URL") << "file" << fileOpen << QByteArray("not an http or https address")
                              << 0 << 0 << 200;
    QTest::addRow("not a URL") << "garbage" << fileOpen
                               << QByteArray("not an http or https address") << 0 << 0 << 200;
    QTest::addRow("binary junk instead of audio")
        << "junk" << fileForm << QByteArray("not an audio stream") << 0 << 0 << 3500;
    QTest::addRow("HTML page") << "html" << fileForm << QByteArray("not an audio stream") << 0 << 0
                               << 3500;
    QTest::addRow("closes after the headers")
        << "closes" << fileForm << QByteArray("the server sent no data") << 0 << 0 << 1000;
    // The connect time-out covers the head and the first body bytes.
    QTest::addRow("headers, then silence")
        << "hold" << timeout << QByteArray("timed out") << 0 << 2500 << 4500;
    // A body that names other resources must not make the decoder open them.
    QTest::addRow("concat list instead of audio")
        << "concat" << fileForm << QByteArray("not an audio stream") << 0 << 0 << 3500;
    QTest::addRow("garbled status line")
        << "garbled" << fileForm << QByteArray("invalid server answer") << 0 << 0 << 1000;
    QTest::addRow("playlist names itself")
        << "selfplaylist" << fileOpen << QByteArray("playlist names itself") << 0 << 0 << 1000;
    QTest::addRow("playlist of local files")
        << "localplaylist" << fileForm << QByteArray("playlist without a stream address") << 0 << 0
        << 1000;
    // Every entry is tried; the last one's reason is the answer.
    QTest::addRow("playlist of dead entries")
        << "deadplaylist" << fileOpen << QByteArray("HTTP 404 Not Found") << 404 << 0 << 1000;
    QTest::addRow("proxy wants credentials")
        << "proxy407" << fileOpen << QByteArray("proxy authentication failed") << 407 << 0 << 1000;
    QTest::addRow("https proxy wants credentials")
        << "tunnel407" << fileOpen << QByteArray("proxy authentication failed") << 407 << 0 << 1000;
    QTest::addRow("https proxy refuses the tunnel")
        << "tunnel403" << fileOpen << QByteArray("proxy: HTTP 403 Forbidden") << 403 << 0 << 1000;
    // HLS: segments only over http(s); keys that cannot be had.
    QTest::addRow("HLS of local files")
        << "hlslocal" << fileForm << QByteArray("HLS playlist without segments") << 0 << 0 << 1000;
    QTest::addRow("HLS key missing")
        << "hlsnokey" << fileOpen << QByteArray("HLS key: HTTP 404 Not Found") << 404 << 2500
        << 4500;
    QTest::addRow("HLS with SAMPLE-AES")
        << "hlssampleaes" << fileForm << QByteArray("unsupported HLS encryption") << 0 << 0 << 1000;
    // Every segment missing: the reason is the segments', whether the programme
    // is finished or live (a live one is asked again until the time runs out).
    QTest::addRow("HLS programme of missing segments")
        << "hlsgone" << fileOpen << QByteArray("HLS segment: HTTP 404 Not Found") << 404 << 0
        << 1000;
    // A list over the size limit is refused whole, not played from its part.
    QTest::addRow("playlist over the limit")
        << "bigplaylist" << fileForm << QByteArray("playlist larger than 64 KB") << 0 << 0 << 1000;
    QTest::addRow("HLS playlist over the limit")
        << "hlsbig" << fileForm << QByteArray("playlist larger than 1024 KB") << 0 << 0 << 1000;
    QTest::addRow("HLS live of missing segments")
        << "hlslivegone" << fileOpen << QByteArray("HLS segment: HTTP 404 Not Found") << 404 << 2500
        << 4500;
}

void TestIcyStreams::failsWithErrorCode()
{
    QFETCH(QString, kind);
    QFETCH(int, error);
    QFETCH(QByteArray, reason);
    QFETCH(int, httpStatus);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);

    QString path = QStringLiteral("/x");
    IcyResponse r;
    QTemporaryDir localDir;
    const QString startDir = QDir::currentPath();
    const auto backHome = qScopeGuard([&startDir] { QDir::setCurrent(startDir); });
    if (kind == "refused") {
        IcyServer closed;
        QVERIFY(closed.start());
        path = closed.url("/x"); // the port is free again once closed is gone
    } else if (kind == "silent") {
        r.silent = true;
    } else if (kind == "404") {
        r.head = "HTTP/1.0 404 Not Found\r\n\r\n";
    } else if (kind == "503") {
        r.head = "HTTP/1.1 503 Service Unavailable\r\nContent-Type: audio/mpeg\r\n\r\n";
        r.body = mp3_;
    } else if (kind == "redirectloop") {
        r.head = "HTTP/1.0 302 Found\r\nLocation: /y\r\n\r\n";
        IcyResponse back;
        back.head = "HTTP/1.0 301 Moved\r\nLocation: " + server_->url("/x").toLatin1() + "\r\n\r\n";
        server_->setResponse("/y", back);
    } else if (kind == "redirectfile") {
        r.head = "HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n";
    } else if (kind == "file") {
        path = QStringLiteral("file:///etc/passwd");
    } else if (kind == "garbage") {
        path = QStringLiteral("no url at all");
    } else if (kind == "junk") {
        QByteArray junk;
        quint32 x = 12345; // fixed seed: the same bytes every run
        for (int i = 0; i < 200000; ++i) {
            x = x * 1103515245u + 12345u;
            junk += char(x >> 24);
        }
        r = IcyServer::audio("Content-Type: audio/mpeg\r\n", junk);
        r.after = IcyResponse::After::Hold;
    } else if (kind == "html") {
        r = IcyServer::audio("Content-Type: text/html\r\n",
                             "<html><body>" + QByteArray(50000, 'x') + "</body></html>");
    } else if (kind == "concat") {
        // The named file exists where a relative name would be looked for.
        QVERIFY(localDir.isValid());
        QFile tone(localDir.filePath("tone.mp3"));
        QVERIFY(tone.open(QIODevice::WriteOnly) && tone.write(mp3_) == mp3_.size());
        tone.close();
        QDir::setCurrent(localDir.path());
        r = IcyServer::audio("Content-Type: application/octet-stream\r\n",
                             "ffconcat version 1.0\nfile tone.mp3\n");
    } else if (kind == "closes") {
        r = IcyServer::audio("Content-Type: audio/mpeg\r\nicy-metaint:16000\r\n", QByteArray());
    } else if (kind == "hold") {
        r = IcyServer::audio("Content-Type: audio/mpeg\r\n", QByteArray());
        r.after = IcyResponse::After::Hold;
    } else if (kind == "garbled") {
        r.head = "\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n";
    } else if (kind == "selfplaylist") {
        r = IcyServer::audio(
            "Content-Type: audio/x-scpls\r\n",
            "[playlist]\nNumberOfEntries=1\nFile1=" + server_->url("/x").toLatin1() + "\n");
    } else if (kind == "localplaylist") {
        r = IcyServer::audio("Content-Type: audio/x-mpegurl\r\n",
                             "#EXTM3U\nfile:///etc/passwd\n/dev/zero\n");
        r.body.replace("/dev/zero", "file:///dev/zero");
    } else if (kind == "deadplaylist") {
        r = IcyServer::audio("Content-Type: audio/x-scpls\r\n",
                             "[playlist]\nFile1=http://127.0.0.1:1/\nFile2=" +
                                 server_->url("/missing").toLatin1() + "\n");
    } else if (kind == "bigplaylist") {
        r = IcyServer::audio("Content-Type: audio/x-mpegurl\r\n", "#EXTM3U\n");
        while (r.body.size() <= 70 * 1024)
            r.body += server_->url("/missing").toLatin1() + '\n';
    } else if (kind.startsWith("hls")) {
        QByteArray list = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n";
        if (kind == "hlsnokey")
            list += "#EXT-X-KEY:METHOD=AES-128,URI=\"/nokey\"\n";
        if (kind == "hlssampleaes")
            list += "#EXT-X-KEY:METHOD=SAMPLE-AES,URI=\"/key\"\n";
        if (kind == "hlslocal")
            list += "#EXTINF:2,\nfile:///etc/passwd\n#EXTINF:2,\nfile:/dev/zero\n";
        else if (kind == "hlsbig")
            for (int i = 0; list.size() <= 1100 * 1024; ++i)
                list += "#EXTINF:2,\n/segment-" + QByteArray::number(i) + ".ts\n";
        else if (kind.endsWith("gone"))
            list += "#EXTINF:2,\n/gone1.ts\n#EXTINF:2,\n/gone2.ts\n";
        else
            list += "#EXTINF:2,\n/segment.ts\n";
        if (kind != "hlslivegone")
            list += "#EXT-X-ENDLIST\n";
        r = IcyServer::audio("Content-Type: application/vnd.apple.mpegurl\r\n", list);
        server_->setResponse("/segment.ts", IcyServer::audio(QByteArray(), QByteArray(64, 'x')));
        server_->setResponse("/key", IcyServer::audio(QByteArray(), QByteArray(16, 'k')));
    } else if (kind.startsWith("proxy") || kind.startsWith("tunnel")) {
        const QByteArray proxy = "127.0.0.1:" + QByteArray::number(server_->port());
        BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, proxy.constData());
        IcyResponse answer;
        answer.head = kind.endsWith("407") ? "HTTP/1.1 407 Proxy Authentication Required\r\n\r\n"
                                           : "HTTP/1.1 403 Forbidden\r\n\r\n";
        server_->setResponse(kind.startsWith("proxy") ? "/x" : "radio.invalid:443", answer);
        path = kind.startsWith("proxy") ? "http://radio.invalid/x" : "https://radio.invalid/x";
    }
    if (!kind.startsWith("proxy"))
        server_->setResponse("/x", r);

    QElapsedTimer timer;
    timer.start();
    const HSTREAM h = open(path);
    const int code = BASS_ErrorGetCode();
    const QByteArray text = BASS_ErrorGetText();
    const int status = BASS_ErrorGetHttpStatus();
    const qint64 ms = timer.elapsed();
    if (h)
        BASS_StreamFree(h);
    QCOMPARE(h, HSTREAM(0));
    QCOMPARE(code, error);
    QCOMPARE(text, reason);
    // The player stops reconnecting on a client error: only an answer's status counts.
    QCOMPARE(status, httpStatus);
    QVERIFY2(ms >= minMs && ms <= maxMs, QByteArray::number(ms) + " ms");
}

void TestIcyStreams::followsPlaylistsAndRedirects_data()
{
    // In bodies and locations, ORIGIN stands for http://127.0.0.1:port,
    // AUTHORITY for 127.0.0.1:port and STREAM for ORIGIN/stream.
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<bool>("chunked");
    QTest::addColumn<QByteArray>("served");        // the stream's request target
    QTest::addColumn<QByteArray>("authorization"); // expected in its request, if any
    const QByteArray stream = "/stream";
    QTest::addRow("PLS") << QByteArray("audio/x-scpls")
                         << QByteArray("[playlist]\nNumberOfEntries=2\nFile1=STREAM\nTitle1=T\n"
                                       "File2=http://127.0.0.1:1/never\n")
                         << QByteArray() << false << stream << QByteArray();
    QTest::addRow("M3U with a local entry first")
        << QByteArray("audio/x-mpegurl")
        << QByteArray("#EXTM3U\n#EXTINF:-1,T\nfile:///etc/passwd\nSTREAM\n") << QByteArray()
        << false << stream << QByteArray();
    QTest::addRow("playlist served as text")
        << QByteArray("text/plain") << QByteArray("[Playlist]\r\nFile1=STREAM\r\n") << QByteArray()
        << false << stream << QByteArray();
    QTest::addRow("chunked PLS") << QByteArray("audio/x-scpls")
                                 << QByteArray("[playlist]\nFile1=STREAM\n") << QByteArray() << true
                                 << stream << QByteArray();
    QTest::addRow("PLS whose first entries fail")
        << QByteArray("audio/x-scpls")
        << QByteArray("[playlist]\nFile1=http://127.0.0.1:1/dead\nFile2=ORIGIN/missing\n"
                      "File3=ORIGIN/entry\nFile4=STREAM\n")
        << QByteArray() << false << stream << QByteArray();
    QTest::addRow("entry with blanks and non-ASCII bytes")
        << QByteArray("audio/x-mpegurl") << QByteArray("ORIGIN/my stream/\xc3\xbc.mp3\n")
        << QByteArray() << false << QByteArray("/my%20stream/%C3%BC.mp3") << QByteArray();
    QTest::addRow("entry with encoded credentials")
        << QByteArray("audio/x-mpegurl") << QByteArray("http://us%40er:p%3Ass@AUTHORITY/stream\n")
        << QByteArray() << false << stream
        << QByteArray("Basic " + QByteArray("us@er:p:ss").toBase64());
    QTest::addRow("relative redirect")
        << QByteArray() << QByteArray() << QByteArray("/stream") << false << stream << QByteArray();
    QTest::addRow("absolute redirect")
        << QByteArray() << QByteArray() << QByteArray("STREAM") << false << stream << QByteArray();
    QTest::addRow("relative redirect whose query holds a URL")
        << QByteArray() << QByteArray() << QByteArray("/stream?ref=http://x.invalid/") << false
        << QByteArray("/stream?ref=http://x.invalid/") << QByteArray();
    QTest::addRow("redirect with dot segments and a blank")
        << QByteArray() << QByteArray() << QByteArray("./a/../my stream") << false
        << QByteArray("/my%20stream") << QByteArray();
}

void TestIcyStreams::followsPlaylistsAndRedirects()
{
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, location);
    QFETCH(bool, chunked);
    QFETCH(QByteArray, served);
    QFETCH(QByteArray, authorization);
    const QByteArray origin = server_->url(QString()).toLatin1();
    const auto fill = [&](QByteArray text) {
        return text.replace("STREAM", origin + "/stream")
            .replace("ORIGIN", origin)
            .replace("AUTHORITY", origin.mid(7));
    };
    IcyResponse entry;
    if (location.isEmpty()) {
        entry = IcyServer::audio("Content-Type: " + contentType + "\r\n", fill(body));
        if (chunked)
            entry = IcyServer::chunked(entry);
    } else {
        entry.head = "HTTP/1.0 302 Found\r\nLocation: " + fill(location) + "\r\n\r\n";
    }
    server_->setResponse("/entry", entry);
    IcyResponse stream = mp3Stream("icy-name:The Stream\r\n");
    stream.after = IcyResponse::After::Hold;
    server_->setResponse(served, stream);

    const HSTREAM h = open("/entry");
    QVERIFY2(h, BASS_ErrorGetText());
    QCOMPARE(BASS_ErrorGetText(), "");
    // The tags are the stream's, not the playlist's.
    QVERIFY(tagList(BASS_ChannelGetTags(h, BASS_TAG_HTTP)).contains("icy-name:The Stream"));
    QCOMPARE(server_->requestCount(served), 1);
    const QByteArray request = server_->lastRequest();
    QVERIFY2(request.startsWith("GET " + served + " HTTP/1.0\r\n"), request);
    if (!authorization.isEmpty())
        QVERIFY2(request.contains("\r\nAuthorization: " + authorization + "\r\n"), request);
    QVERIFY(BASS_StreamFree(h));
}

void TestIcyStreams::playlistIsNotFollowedWhenDisabled()
{
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 0);
    server_->setResponse("/list.m3u", IcyServer::audio("Content-Type: audio/x-mpegurl\r\n",
                                                       server_->url("/stream").toLatin1()));
    QCOMPARE(open("/list.m3u"), HSTREAM(0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    QCOMPARE(server_->requestCount("/stream"), 0);
}

void TestIcyStreams::filePositions()
{
    // 128 kbit/s sent at about real time; the body is 3 s long.
    IcyResponse r = mp3Stream("icy-br:128\r\n", 1600, 100);
    server_->setResponse("/pos", r);
    const HSTREAM h = open("/pos");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));

    const QWORD end = BASS_StreamGetFilePosition(h, BASS_FILEPOS_END);
    QCOMPARE(end, QWORD(5 * 128000 / 8)); // five seconds of the bit rate
    QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), QWORD(1));
    QWORD lastDownload = 0;
    QWORD lastBuffer = 0;
    for (int i = 0; i < 10; ++i) {
        const QWORD download = BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD);
        const QWORD buffer = BASS_StreamGetFilePosition(h, BASS_FILEPOS_BUFFER);
        QVERIFY(download >= lastDownload);
        QVERIFY(buffer <= download && buffer <= end);
        // Not playing yet: what arrives stays in the buffer.
        QVERIFY(buffer >= lastBuffer);
        lastDownload = download;
        lastBuffer = buffer;
        QTest::qWait(100);
    }
    QVERIFY(lastDownload > 8000);
    QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_END), end); // fixed size

    // After the server closed: disconnected, everything downloaded.
    QTRY_COMPARE_WITH_TIMEOUT(BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), QWORD(0),
                              6000);
    QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD), QWORD(mp3_.size()));
    QCOMPARE(BASS_StreamGetFilePosition(h, 99), QWORD(-1));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_ILLTYPE);

    // Playing drains the buffer.
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_COMPARE_WITH_TIMEOUT(BASS_StreamGetFilePosition(h, BASS_FILEPOS_BUFFER), QWORD(0), 6000);
    BASS_StreamFree(h);
}

void TestIcyStreams::stallKeepsTheConnectionAndResumes()
{
    // One second of audio, a 4.5 s gap (longer than the connect time-out),
    // then the rest.
    IcyResponse r = mp3Stream(QByteArray(), 16000, 100);
    r.pauseAtByte = 16000;
    r.pauseMs = 4500;
    server_->setResponse("/gap", r);
    SyncLog log;
    const HSTREAM h = open("/gap");
    QVERIFY2(h, BASS_ErrorGetText());
    const auto freeStream = qScopeGuard([h] { BASS_StreamFree(h); });
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, SyncLog::onEnd, &log));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_COMPARE_WITH_TIMEOUT(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING), 5000);
    // The gap: stalled for seconds (a busy machine may add short stalls of its
    // own), with the connection kept.
    QElapsedTimer total;
    total.start();
    QElapsedTimer stall;
    qint64 longest = 0;
    while (total.elapsed() < 10000 && longest <= 2000) {
        if (BASS_ChannelIsActive(h) == BASS_ACTIVE_STALLED) {
            if (!stall.isValid())
                stall.start();
            longest = qMax(longest, stall.elapsed());
            // Once the rest has come the server closes the connection while the
            // stream may still be refilling.
            if (stall.elapsed() < 2000)
                QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), QWORD(1));
        } else {
            stall.invalidate();
        }
        QTest::qWait(100);
    }
    QVERIFY2(longest > 2000, QByteArray::number(longest) + " ms stalled");
    QTRY_COMPARE_WITH_TIMEOUT(BASS_ChannelIsActive(h), DWORD(BASS_ACTIVE_PLAYING), 8000);
    QCOMPARE(log.ends.load(), 0);
    QCOMPARE(server_->requestCount("/gap"), 1);
    QTRY_COMPARE_WITH_TIMEOUT(log.ends.load(), 1, 6000);
}

void TestIcyStreams::readTimeoutDropsASilentConnection()
{
    BASS_SetConfig(BASS_CONFIG_NET_READTIMEOUT, 2000);
    // The server sends a second of audio and then nothing, keeping the connection.
    IcyResponse r = mp3Stream(QByteArray(), 16000, 50);
    r.body = mp3_.left(16000);
    r.after = IcyResponse::After::Hold;
    server_->setResponse("/stall", r);
    SyncLog log;
    QElapsedTimer sinceData;
    sinceData.start();
    const HSTREAM h = open("/stall");
    QVERIFY2(h, BASS_ErrorGetText());
    const auto freeStream = qScopeGuard([h] { BASS_StreamFree(h); });
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, SyncLog::onEnd, &log));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_COMPARE_WITH_TIMEOUT(BASS_StreamGetFilePosition(h, BASS_FILEPOS_CONNECTED), QWORD(0),
                              5000);
    QVERIFY2(sinceData.elapsed() >= 1900, QByteArray::number(sinceData.elapsed()) + " ms");
    QTRY_COMPARE_WITH_TIMEOUT(log.ends.load(), 1, 5000);
}

void TestIcyStreams::slowServerPlaysInLongRunsStalledBetween()
{
    WAVORIA_SKIP_UNLESS_INSTALLED({"parec"});
    // 128 kbit/s sent at half speed. After an underrun the stream waits until
    // about 2 s are buffered: long runs of sound, stalled between, instead of
    // a stutter of short snatches.
    IcyResponse r = mp3Stream("icy-br:128\r\n", 800, 100);
    r.repeatBody = 10;
    server_->setResponse("/slow", r);
    const HSTREAM h = open("/slow");
    QVERIFY2(h, BASS_ErrorGetText());
    const auto freeStream = qScopeGuard([h] { BASS_StreamFree(h); });
    testsupport::PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QList<QPair<int, DWORD>> states; // sample offset, state
    for (int i = 0; i < 110; ++i)
        states.append({int(monitor.record(100).size() / 4), BASS_ChannelIsActive(h)});
    const QVector<float> left = testsupport::PulseMonitor::leftChannel(monitor.record(0));
    monitor.stop();

    const int rate = testsupport::PulseMonitor::rate;
    QVector<testsupport::PulseMonitor::Silence> gaps;
    for (const auto &silence : testsupport::PulseMonitor::silences(left)) {
        if (silence.start > 0 && silence.length >= rate / 10)
            gaps.append(silence);
    }
    QVERIFY2(!gaps.isEmpty(), "the slow stream never stalled");
    for (int i = 0; i < gaps.size(); ++i) {
        const int runStart = gaps[i].start + gaps[i].length;
        const int runEnd = i + 1 < gaps.size() ? gaps[i + 1].start : left.size();
        if (runEnd < left.size())
            QVERIFY2(runEnd - runStart >= 3 * rate / 2,
                     qPrintable(QStringLiteral("%1 ms of sound after a stall")
                                    .arg((runEnd - runStart) * 1000 / rate)));
        for (const auto &[at, state] : states) {
            if (at > gaps[i].start + rate / 5 && at < runStart - rate / 5)
                QCOMPARE(state, DWORD(BASS_ACTIVE_STALLED));
        }
    }
}

void TestIcyStreams::chainedOggChangesTags()
{
    // Two Vorbis files back to back: one stream, two logical chains.
    IcyResponse r = IcyServer::audio("Content-Type: application/ogg\r\n", fixture("chained.ogg"));
    r.chunkBytes = 2000;
    r.chunkIntervalMs = 100;
    server_->setResponse("/chain.ogg", r);
    SyncLog log;
    const HSTREAM h = open("/chain.ogg");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    const QList<QByteArray> first = tagList(BASS_ChannelGetTags(h, BASS_TAG_OGG));
    QVERIFY2(first.join('|').toLower().contains("title=first song"), first.join('|'));
    QVERIFY(first.join('|').toLower().contains("artist=first artist"));
    QVERIFY(!BASS_ChannelGetTags(h, BASS_TAG_META));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_OGG_CHANGE, 0, SyncLog::onOgg, &log));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_END, 0, SyncLog::onEnd, &log));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_COMPARE_WITH_TIMEOUT(log.ends.load(), 1, 10000);
    const QList<QByteArray> changes = log.texts("ogg");
    QCOMPARE(changes.size(), 1);
    QVERIFY2(changes.first().toLower().contains("title=second song"), changes.first());
    QVERIFY(changes.first().toLower().contains("artist=second artist"));
}

void TestIcyStreams::trackChangesComeWhenHeard_data()
{
    QTest::addColumn<QString>("format");
    QTest::addRow("MP3, ICY titles") << "mp3";
    QTest::addRow("AAC (ADTS), ICY titles") << "adts";
    QTest::addRow("Ogg Vorbis chains") << "ogg";
}

// Tracks of alternating tones, sent twice as fast as they play so that the
// download runs seconds ahead: each change is told when its tone is heard at
// the sink's monitor, not when it arrives.
void TestIcyStreams::trackChangesComeWhenHeard()
{
    WAVORIA_SKIP_UNLESS_INSTALLED({"parec", "ffmpeg"});
    QFETCH(QString, format);
    QTemporaryDir dir;
    const double seconds = 2.5;
    const int tracks = 5;
    QByteArray audio;
    QList<int> starts;
    QStringList titles;
    for (int i = 0; i < tracks; ++i) {
        titles << QStringLiteral("T%1").arg(i);
        starts << int(audio.size());
        const QByteArray tone =
            encodedTone(format, i % 2 ? 880 : 440, seconds, titles.last(), dir.path());
        QVERIFY2(!tone.isEmpty(), "ffmpeg could not encode the tone");
        audio += tone;
    }
    IcyResponse r =
        format == "ogg"
            ? IcyServer::audio("Content-Type: application/ogg\r\n", audio)
            : IcyServer::audio(format == "mp3" ? "Content-Type: audio/mpeg\r\nicy-metaint:1000\r\n"
                                               : "Content-Type: audio/aac\r\nicy-metaint:1000\r\n",
                               interleaveTitles(audio, 1000, starts, titles));
    r.chunkBytes = 4000;
    r.chunkIntervalMs = 125; // 32 KB/s: twice the rate of the stream
    r.after = IcyResponse::After::Close;
    server_->setResponse("/tones", r);

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    ChangeTimes times;
    times.clock.start();
    const HSTREAM h = open("/tones");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    const DWORD type = format == "ogg" ? BASS_SYNC_OGG_CHANGE : BASS_SYNC_META;
    QVERIFY(BASS_ChannelSetSync(h, type, 0, ChangeTimes::onHeard, &times));
    QVERIFY(BASS_ChannelSetSync(h, type | BASS_SYNC_MIXTIME, 0, ChangeTimes::onReceived, &times));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    const QVector<float> left =
        PulseMonitor::leftChannel(monitor.record(int(tracks * seconds * 1000) + 1500));
    monitor.stop();
    BASS_StreamFree(h);

    // Where the tone flips, in 50 ms windows of sound.
    const int window = PulseMonitor::rate / 20;
    QList<qint64> flips;
    double tone = 0;
    for (int at = 0; at + window <= left.size(); at += window) {
        const QVector<float> part = left.mid(at, window);
        if (PulseMonitor::rms(part) < 0.05)
            continue;
        const double f = PulseMonitor::dominantFrequency(part, 300, 1000);
        const double now = qAbs(f - 440) < 30 ? 440 : qAbs(f - 880) < 30 ? 880 : 0;
        if (now != 0 && tone != 0 && now != tone)
            flips << qint64(at) * 1000 / PulseMonitor::rate;
        if (now != 0)
            tone = now;
    }
    QCOMPARE(flips.size(), tracks - 1);

    std::lock_guard<std::mutex> lock(times.mutex);
    const auto heardAt = [&](const QString &title) {
        for (const auto &entry : times.heard) {
            if (entry.second == title.toUtf8())
                return entry.first;
        }
        return qint64(-1);
    };
    // The first title arrives while the stream opens, before the syncs are set.
    const int firstReceived = 1;
    for (int i = 1; i < tracks; ++i) {
        const qint64 heard = heardAt(titles.at(i));
        const qint64 received = times.received.value(i - firstReceived, -1);
        qInfo("%s: tone at %lld ms, told as heard %+lld ms, as received %+lld ms",
              qPrintable(titles.at(i)), flips.at(i - 1), heard - flips.at(i - 1),
              received - flips.at(i - 1));
        QVERIFY2(heard >= 0, qPrintable(titles.at(i) + " was not told"));
        QVERIFY2(qAbs(heard - flips.at(i - 1)) <= 500,
                 qPrintable(QStringLiteral("%1 told %2 ms from its tone")
                                .arg(titles.at(i))
                                .arg(heard - flips.at(i - 1))));
    }
}

void TestIcyStreams::freeStopsCallbacksAndHandlesStayDead()
{
    QVERIFY(!BASS_StreamFree(0));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);

    // A new metadata text every 500 bytes, more than the buffer holds:
    // callbacks keep coming while it plays, and are in flight when it is freed.
    QList<QByteArray> texts;
    for (int i = 0; i < 1500; ++i)
        texts.append("StreamTitle='Track " + QByteArray::number(i) + "';");
    IcyResponse r = IcyServer::audio("Content-Type: audio/mpeg\r\nicy-metaint:500\r\n",
                                     IcyServer::interleave(mp3_, 500, texts, texts.size()));
    r.after = IcyResponse::After::Hold;
    server_->setResponse("/busy", r);

    SyncLog log;
    log.sleepMs = 20;
    const HSTREAM h = open("/busy");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(BASS_ChannelSetSync(h, BASS_SYNC_META, 0, SyncLog::onMeta, &log));
    QVERIFY(BASS_ChannelPlay(h, FALSE));
    QTRY_VERIFY(log.calls > 2);
    QVERIFY(BASS_StreamFree(h));
    QCOMPARE(log.inside.load(), 0);
    const int calls = log.calls;
    QTest::qWait(300);
    QCOMPARE(log.calls.load(), calls);

    // Stale handles stay dead and are not handed out again.
    QVERIFY(!BASS_StreamFree(h));
    QVERIFY(!BASS_ChannelPlay(h, FALSE));
    QCOMPARE(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
    QCOMPARE(BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD), QWORD(-1));
    IcyResponse plain = mp3Stream(QByteArray());
    plain.after = IcyResponse::After::Hold;
    server_->setResponse("/plain", plain);
    const HSTREAM next = open("/plain");
    QVERIFY(next);
    QVERIFY(next != h);
    QVERIFY(BASS_StreamFree(next));
}

void TestIcyStreams::callsFromManyThreadsWhileFreeing()
{
    IcyResponse r = IcyServer::audio(
        "Content-Type: audio/mpeg\r\nicy-metaint:1000\r\n",
        IcyServer::interleave(mp3_, 1000, {"StreamTitle='X';", "StreamTitle='Y';"}, 200));
    r.after = IcyResponse::After::Hold;
    server_->setResponse("/shared", r);

    // Readers poll whatever handle is current while the main thread opens,
    // plays and frees streams under them.
    std::atomic<HSTREAM> current{0};
    std::atomic<bool> stop{false};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const HSTREAM h = current;
                // Tag memory lives until the stream is freed, so a reader
                // racing with the free may only look at the pointers.
                if (BASS_ChannelGetTags(h, BASS_TAG_META))
                    ++reads;
                BASS_ChannelGetTags(h, BASS_TAG_HTTP);
                BASS_StreamGetFilePosition(h, BASS_FILEPOS_BUFFER);
                BASS_ChannelIsActive(h);
                BASS_ChannelSetAttribute(h, BASS_ATTRIB_VOL, 0.5f);
            }
        });
    }
    SyncLog log;
    for (int round = 0; round < 5; ++round) {
        const HSTREAM h = open("/shared");
        QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
        BASS_ChannelSetSync(h, BASS_SYNC_META, 0, SyncLog::onMeta, &log);
        current = h;
        BASS_ChannelPlay(h, FALSE);
        QTest::qWait(150);
        QVERIFY(BASS_StreamFree(h));
    }
    stop = true;
    for (auto &t : readers)
        t.join();
    QVERIFY(reads > 0);
    QCOMPARE(log.inside.load(), 0);
}

void TestIcyStreams::errorCodeIsPerThread()
{
    IcyResponse plain = mp3Stream(QByteArray());
    plain.after = IcyResponse::After::Hold;
    server_->setResponse("/ok", plain);
    int otherCode = -2;
    QByteArray otherText;
    std::thread other([&] {
        BASS_StreamCreateURL("file:///etc/passwd", 0, playerFlags, nullptr, nullptr);
        QThread::msleep(500); // while the main thread succeeds
        otherCode = BASS_ErrorGetCode();
        otherText = BASS_ErrorGetText();
    });
    QThread::msleep(100);
    QVERIFY(!BASS_StreamFree(0));
    QCOMPARE(BASS_ErrorGetText(), "invalid handle");
    const HSTREAM h = open("/ok");
    QVERIFY(h);
    QCOMPARE(BASS_ErrorGetCode(), BASS_OK);
    QCOMPARE(BASS_ErrorGetText(), "");
    other.join();
    QCOMPARE(otherCode, BASS_ERROR_FILEOPEN);
    QCOMPARE(otherText, QByteArray("not an http or https address"));
    BASS_StreamFree(h);
}

void TestIcyStreams::proxyFromConfigOnly()
{
    IcyResponse plain = mp3Stream(QByteArray());
    plain.after = IcyResponse::After::Hold;
    server_->setResponse("/p", plain);

    // The environment's proxy points nowhere and must not matter.
    qputenv("http_proxy", "http://127.0.0.1:1");
    qputenv("HTTP_PROXY", "http://127.0.0.1:1");
    HSTREAM h = open("/p");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    QVERIFY(server_->lastRequest().startsWith("GET /p HTTP/1.0\r\n"));
    BASS_StreamFree(h);
    // Nor for https: the tunnel would go to our server as a CONNECT.
    const QByteArray envProxy = "http://127.0.0.1:" + QByteArray::number(server_->port());
    qputenv("http_proxy", envProxy);
    QCOMPARE(open("https://127.0.0.1:1/p"), HSTREAM(0));
    qunsetenv("http_proxy");
    qunsetenv("HTTP_PROXY");
    QCOMPARE(server_->requestCount("/p"), 1);
    QVERIFY2(!server_->lastRequest().startsWith("CONNECT"), server_->lastRequest());

    // The configured proxy gets the whole URL and the credentials.
    const QByteArray proxy = "user:secret@127.0.0.1:" + QByteArray::number(server_->port());
    BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY, proxy.constData());
    h = open("http://radio.invalid:8000/p");
    QVERIFY2(h, QByteArray::number(BASS_ErrorGetCode()));
    const QByteArray request = server_->lastRequest();
    QVERIFY2(request.startsWith("GET http://radio.invalid:8000/p HTTP/1.0\r\n"), request);
    QVERIFY(request.contains("Host: radio.invalid:8000\r\n"));
    QVERIFY(request.contains("Proxy-Authorization: Basic " + QByteArray("user:secret").toBase64() +
                             "\r\n"));
    BASS_StreamFree(h);

    // https goes through the configured proxy as a tunnel.
    QCOMPARE(open("https://radio.invalid/p"), HSTREAM(0));
    QVERIFY2(server_->lastRequest().startsWith("CONNECT radio.invalid:443 "),
             server_->lastRequest());
}

QTEST_GUILESS_MAIN(TestIcyStreams)
#include "tst_icystreams.moc"

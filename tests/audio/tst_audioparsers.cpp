// URL and proxy parsing, ICY metadata splitting and playlist recognition.
#include <QtTest>

#include "audio/icymetadata.h"
#include "audio/playlist.h"
#include "audio/url.h"

using namespace audio;

class TestAudioParsers : public QObject
{
    Q_OBJECT

private slots:
    void parseUrl_data();
    void parseUrl();
    void resolveUrl_data();
    void resolveUrl();
    void parseProxy_data();
    void parseProxy();
    void metaInterval_data();
    void metaInterval();
    void splitsMetadataAcrossReads_data();
    void splitsMetadataAcrossReads();
    void recognisesPlaylists_data();
    void recognisesPlaylists();
    void firstPlaylistEntry_data();
    void firstPlaylistEntry();
};

void TestAudioParsers::parseUrl_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("target");

    QTest::addRow("plain") << "http://radio.example/live" << true << "radio.example" << 80
                           << "/live";
    QTest::addRow("https default port") << "https://r.example" << true << "r.example" << 443 << "/";
    QTest::addRow("port and query")
        << "http://h:8000/s.mp3?x=1#frag" << true << "h" << 8000 << "/s.mp3?x=1";
    QTest::addRow("scheme case, blanks") << "  HTTP://h/a\r\n" << true << "h" << 80 << "/a";
    QTest::addRow("user info") << "http://u:p@h:81/" << true << "h" << 81 << "/";
    QTest::addRow("ipv6") << "http://[::1]:8000/x" << true << "::1" << 8000 << "/x";
    QTest::addRow("file refused") << "file:///etc/passwd" << false << "" << 0 << "";
    QTest::addRow("ftp refused") << "ftp://h/x" << false << "" << 0 << "";
    QTest::addRow("no scheme") << "radio.example/live" << false << "" << 0 << "";
    QTest::addRow("empty") << "" << false << "" << 0 << "";
    QTest::addRow("bad port") << "http://h:99999/" << false << "" << 0 << "";
    QTest::addRow("blank in path") << "http://h/a b" << false << "" << 0 << "";
}

void TestAudioParsers::parseUrl()
{
    QFETCH(QString, input);
    QFETCH(bool, valid);
    const auto url = audio::parseUrl(input.toStdString());
    QCOMPARE(url.has_value(), valid);
    if (!valid)
        return;
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, target);
    QCOMPARE(QString::fromStdString(url->host), host);
    QCOMPARE(url->port, port);
    QCOMPARE(QString::fromStdString(url->target), target);
}

void TestAudioParsers::resolveUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expected");
    QTest::addRow("absolute") << "http://a/x/y"
                              << "https://b/z"
                              << "https://b/z";
    QTest::addRow("absolute path") << "http://a:81/x/y"
                                   << "/z"
                                   << "http://a:81/z";
    QTest::addRow("relative") << "http://a/x/y?q"
                              << "z.mp3"
                              << "http://a/x/z.mp3";
    QTest::addRow("scheme relative") << "https://a/x"
                                     << "//b/c"
                                     << "https://b/c";
    QTest::addRow("file stays file") << "http://a/x"
                                     << "file:///etc/passwd"
                                     << "file:///etc/passwd";
}

void TestAudioParsers::resolveUrl()
{
    QFETCH(QString, base);
    QFETCH(QString, location);
    QFETCH(QString, expected);
    const auto b = audio::parseUrl(base.toStdString());
    QVERIFY(b);
    QCOMPARE(QString::fromStdString(audio::resolveUrl(*b, location.toStdString())), expected);
}

void TestAudioParsers::parseProxy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("userInfo");
    QTest::addRow("full") << "user:pass@proxy:3128" << true << "proxy" << 3128 << "user:pass";
    QTest::addRow("host only") << "proxy:8080" << true << "proxy" << 8080 << "";
    QTest::addRow("password only") << ":pw@proxy:1" << true << "proxy" << 1 << ":pw";
    QTest::addRow("empty port keeps default") << "proxy:" << true << "proxy" << 8080 << "";
    QTest::addRow("at sign in password") << "u:p@ss@proxy:2" << true << "proxy" << 2 << "u:p@ss";
    QTest::addRow("empty") << "" << false << "" << 0 << "";
    QTest::addRow("no host") << "user@:80" << false << "" << 0 << "";
}

void TestAudioParsers::parseProxy()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const auto proxy = audio::parseProxy(text.toStdString());
    QCOMPARE(proxy.has_value(), valid);
    if (!valid)
        return;
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, userInfo);
    QCOMPARE(QString::fromStdString(proxy->host), host);
    QCOMPARE(proxy->port, port);
    QCOMPARE(QString::fromStdString(proxy->userInfo), userInfo);
}

void TestAudioParsers::metaInterval_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("interval");
    QTest::addRow("usual") << "16000" << 16000;
    QTest::addRow("blanks") << " 8192 " << 8192;
    QTest::addRow("one") << "1" << 1;
    QTest::addRow("zero") << "0" << 0;
    QTest::addRow("negative") << "-5" << 0;
    QTest::addRow("not a number") << "abc" << 0;
    QTest::addRow("absurdly large") << "99999999999999999999" << 0;
    QTest::addRow("above a megabyte") << "2000000" << 0;
    QTest::addRow("empty") << "" << 0;
}

void TestAudioParsers::metaInterval()
{
    QFETCH(QString, value);
    QFETCH(int, interval);
    QCOMPARE(int(IcyMetadataSplitter::parseInterval(value.toStdString())), interval);
}

namespace {

// Builds interval audio bytes ('a'...), then a metadata block, repeated.
std::string icyBytes(int interval, const std::vector<std::string> &texts)
{
    std::string out;
    char fill = 'a';
    for (const auto &text : texts) {
        out += std::string(interval, fill++);
        const size_t blocks = (text.size() + 15) / 16;
        out += static_cast<char>(blocks);
        out += text + std::string(blocks * 16 - text.size(), '\0');
    }
    return out;
}

} // namespace

void TestAudioParsers::splitsMetadataAcrossReads_data()
{
    QTest::addColumn<int>("readSize");
    QTest::addRow("one byte at a time") << 1;
    QTest::addRow("odd reads") << 7;
    QTest::addRow("one read") << 100000;
    QTest::addRow("big reads") << 4096;
}

void TestAudioParsers::splitsMetadataAcrossReads()
{
    QFETCH(int, readSize);
    const std::string longTitle = "StreamTitle='" + std::string(4080 - 15, 'x') + "';";
    QCOMPARE(longTitle.size(), size_t(4080)); // the largest block a length byte allows
    const std::vector<std::string> texts = {"StreamTitle='A - B';", "", longTitle,
                                            "StreamTitle='\xff\xfe bad';"};
    const std::string input = icyBytes(100, texts);
    IcyMetadataSplitter splitter(100);
    std::vector<uint8_t> audioOut;
    std::vector<std::string> textsOut;
    const auto *data = reinterpret_cast<const uint8_t *>(input.data());
    for (size_t pos = 0; pos < input.size(); pos += size_t(readSize))
        splitter.feed(data + pos, std::min(size_t(readSize), input.size() - pos), &audioOut,
                      &textsOut);

    QCOMPARE(audioOut.size(), size_t(400));
    QCOMPARE(audioOut[99], uint8_t('a'));
    QCOMPARE(audioOut[100], uint8_t('b'));
    QCOMPARE(audioOut[399], uint8_t('d'));
    // The zero-length block carries no text; padding is not part of a text.
    QCOMPARE(textsOut.size(), size_t(3));
    QCOMPARE(QString::fromStdString(textsOut[0]), QString("StreamTitle='A - B';"));
    QCOMPARE(textsOut[1], longTitle);
    QCOMPARE(textsOut[2], std::string("StreamTitle='\xff\xfe bad';"));
}

void TestAudioParsers::recognisesPlaylists_data()
{
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("playlist");
    QTest::addRow("pls type") << "audio/x-scpls" << QByteArray("x") << true;
    QTest::addRow("m3u type with charset")
        << "audio/x-mpegurl; charset=utf-8" << QByteArray() << true;
    QTest::addRow("pls body, wrong type")
        << "text/plain" << QByteArray("\r\n[Playlist]\nFile1=") << true;
    QTest::addRow("extm3u body") << "application/octet-stream" << QByteArray("#EXTM3U\n") << true;
    QTest::addRow("mp3") << "audio/mpeg" << QByteArray("\xff\xfb\x90\x00", 4) << false;
    QTest::addRow("ogg") << "application/ogg" << QByteArray("OggS") << false;
}

void TestAudioParsers::recognisesPlaylists()
{
    QFETCH(QString, contentType);
    QFETCH(QByteArray, head);
    QFETCH(bool, playlist);
    QCOMPARE(looksLikePlaylist(contentType.toStdString(), head.toStdString()), playlist);
}

void TestAudioParsers::firstPlaylistEntry_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("entry");
    QTest::addRow("pls") << QByteArray("[playlist]\r\nNumberOfEntries=2\r\nFile1=http://a/1\r\n"
                                       "Title1=One\r\nFile2=http://a/2\r\n")
                         << "http://a/1";
    QTest::addRow("m3u with comments")
        << QByteArray("#EXTM3U\n#EXTINF:-1,X\nhttp://b/s\n") << "http://b/s";
    QTest::addRow("relative entry") << QByteArray("stream.mp3\n") << "http://base/dir/stream.mp3";
    QTest::addRow("local file skipped")
        << QByteArray("file:///etc/passwd\nhttp://c/ok\n") << "http://c/ok";
    QTest::addRow("only local files") << QByteArray("[playlist]\nFile1=file:///etc/passwd\n") << "";
    QTest::addRow("empty") << QByteArray() << "";
}

void TestAudioParsers::firstPlaylistEntry()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, entry);
    const auto found = audio::firstPlaylistEntry(text.toStdString(), "http://base/dir/list.pls");
    QCOMPARE(found ? QString::fromStdString(*found) : QString(), entry);
}

QTEST_APPLESS_MAIN(TestAudioParsers)
#include "tst_audioparsers.moc"

// URL and proxy parsing, chunked bodies, ICY metadata splitting and playlist
// recognition.
#include <map>
#include <memory>

#include <QtTest>

#include "audio/chunkeddecoder.h"
#include "audio/icymetadata.h"
#include "audio/playlist.h"
#include "audio/url.h"

using namespace audio;

// Checks the audio library's text and byte parsers against tables of inputs and expected results.
// Qt Test runs each slot once per row of the slot with the same name plus _data, so a new case is
// normally just a new row. The URL, proxy, interval and playlist tests make one call per row. The
// splitter and chunk tests instead feed the same bytes in pieces of several sizes, because those
// classes keep state between calls and the cut points must not change the result. The helpers
// icyBytes, block and inPieces build and cut that input.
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
    void dropsBlockBeforeTheFirstAudio_data();
    void dropsBlockBeforeTheFirstAudio();
    void dechunks_data();
    void dechunks();
    void recognisesPlaylists_data();
    void recognisesPlaylists();
    void playlistEntries_data();
    void playlistEntries();
};

// Rows with valid set to false carry placeholder host, port, target and credentials. parseUrl
// returns before it fetches them, so their values are not compared.
void TestAudioParsers::parseUrl_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("credentials");

    QTest::addRow("plain") << QByteArray("http://radio.example/live") << true << "radio.example"
                           << 80 << QByteArray("/live") << QByteArray();
    // Without a port the scheme decides, here 443, and an empty path becomes "/".
    QTest::addRow("https default port") << QByteArray("https://r.example") << true << "r.example"
                                        << 443 << QByteArray("/") << QByteArray();
    // The query belongs to the target, the fragment does not: "#frag" is gone from the expected
    // value.
    QTest::addRow("port and query") << QByteArray("http://h:8000/s.mp3?x=1#frag") << true << "h"
                                    << 8000 << QByteArray("/s.mp3?x=1") << QByteArray();
    // Blanks and line ends around the URL are trimmed, and the scheme matches in either case.
    QTest::addRow("scheme case, blanks")
        << QByteArray("  HTTP://h/a\r\n") << true << "h" << 80 << QByteArray("/a") << QByteArray();
    QTest::addRow("user info") << QByteArray("http://u:p@h:81/") << true << "h" << 81
                               << QByteArray("/") << QByteArray("u:p");
    // The user info is split off while still encoded and decoded afterwards. Decoding first would
    // turn %40 into an at sign and move the border between user info and host.
    QTest::addRow("encoded user info") << QByteArray("http://us%40er:p%3Ass@h/") << true << "h"
                                       << 80 << QByteArray("/") << QByteArray("us@er:p:ss");
    // The brackets keep the address's own colons apart from the port colon, and they are not part
    // of the stored host.
    QTest::addRow("ipv6") << QByteArray("http://[::1]:8000/x") << true << "::1" << 8000
                          << QByteArray("/x") << QByteArray();
    // What a browser sends for what a playlist or a user wrote.
    QTest::addRow("blank in path")
        << QByteArray("http://h/a b") << true << "h" << 80 << QByteArray("/a%20b") << QByteArray();
    // Each byte of a UTF-8 sequence is escaped by itself, so c3 bc becomes %C3%BC. A blank in the
    // query becomes %20, not a plus sign.
    QTest::addRow("non-ASCII path and query")
        << QByteArray("http://h/m\xc3\xbcsik?q=\xc3\xa4 \xc3\xb6") << true << "h" << 80
        << QByteArray("/m%C3%BCsik?q=%C3%A4%20%C3%B6") << QByteArray();
    // The literal is cut into pieces because a hex escape takes in every hex digit that follows.
    // Written in one piece, "\x01b" would be the single byte 0x1b.
    QTest::addRow("control bytes")
        << QByteArray("http://h/a\x01"
                      "b\x7f\x1b"
                      "c")
        << true << "h" << 80 << QByteArray("/a%01b%7F%1Bc") << QByteArray();
    // Tab and line feed are removed, while the control bytes of the row above are escaped.
    QTest::addRow("tab and line break inside") << QByteArray("http://h/a\tb\nc") << true << "h"
                                               << 80 << QByteArray("/abc") << QByteArray();
    QTest::addRow("quotes and brackets")
        << QByteArray("http://h/\"<x>\"{}?'y'<") << true << "h" << 80
        << QByteArray("/%22%3Cx%3E%22%7B%7D?%27y%27%3C") << QByteArray();
    // Existing escapes are not escaped a second time, so %20 does not turn into %2520. Even the
    // malformed %zz passes through unchanged.
    QTest::addRow("percent escapes kept") << QByteArray("http://h/a%20b%zz") << true << "h" << 80
                                          << QByteArray("/a%20b%zz") << QByteArray();
    // The host is converted to its ASCII form, while non-ASCII bytes in a path are
    // percent-escaped. The literal is split because the "c" after \xbc is itself a hex digit.
    QTest::addRow("international host")
        << QByteArray("http://b\xc3\xbc"
                      "cher.example/")
        << true << "xn--bcher-kva.example" << 80 << QByteArray("/") << QByteArray();
    // The same byte that is escaped in a path makes the whole URL invalid when it stands in the
    // host.
    QTest::addRow("control byte in host")
        << QByteArray("http://h\x01x/") << false << "" << 0 << QByteArray() << QByteArray();
    // Found by fuzzing: the NUL ended the international name's mapping early,
    // which left an empty host.
    QTest::addRow("NUL in an international host")
        << QByteArray("https://\0\xa2"
                      "c/d/",
                      14)
        << false << "" << 0 << QByteArray() << QByteArray();
    // A blank is escaped only after the host; inside the host there is no valid way to send it.
    QTest::addRow("blank in host")
        << QByteArray("http://a b/") << false << "" << 0 << QByteArray() << QByteArray();
    QTest::addRow("file refused") << QByteArray("file:///etc/passwd") << false << "" << 0
                                  << QByteArray() << QByteArray();
    QTest::addRow("ftp refused") << QByteArray("ftp://h/x") << false << "" << 0 << QByteArray()
                                 << QByteArray();
    // A missing scheme is an error. The parser does not assume http.
    QTest::addRow("no scheme") << QByteArray("radio.example/live") << false << "" << 0
                               << QByteArray() << QByteArray();
    QTest::addRow("empty") << QByteArray() << false << "" << 0 << QByteArray() << QByteArray();
    // 99999 is above 65535, the highest port number, and the URL is refused rather than given the
    // default port.
    QTest::addRow("bad port") << QByteArray("http://h:99999/") << false << "" << 0 << QByteArray()
                              << QByteArray();
}

void TestAudioParsers::parseUrl()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    // The namespace is spelled out because inside this class the plain name parseUrl finds the
    // test slot first. The conversion to std::string keeps the full length, so a NUL inside the
    // input reaches the parser.
    const auto url = audio::parseUrl(input.toStdString());
    // This comparison also guards the code below: QCOMPARE returns from the slot on a mismatch, so
    // url is dereferenced only when it holds a value.
    QCOMPARE(url.has_value(), valid);
    if (!valid)
        return;
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, credentials);
    QCOMPARE(QString::fromStdString(url->host), host);
    QCOMPARE(url->port, port);
    QCOMPARE(QByteArray::fromStdString(url->target), target);
    QCOMPARE(QByteArray::fromStdString(url->credentials()), credentials);
}

void TestAudioParsers::resolveUrl_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("expected");
    // The examples of RFC 3986, section 5.4.
    const QString rfc = QStringLiteral("http://a/b/c/d;p?q");
    // A location with a scheme of its own that differs from the base's comes back as it is, with
    // nothing taken from the base.
    QTest::addRow("other scheme") << rfc << "g:h"
                                  << "g:h";
    QTest::addRow("name") << rfc << "g"
                          << "http://a/b/c/g";
    QTest::addRow("dot name") << rfc << "./g"
                              << "http://a/b/c/g";
    QTest::addRow("folder") << rfc << "g/"
                            << "http://a/b/c/g/";
    QTest::addRow("absolute path") << rfc << "/g"
                                   << "http://a/g";
    // Two slashes replace the host, and the base's path and query are not carried over. The empty
    // path stays empty here; it is parseUrl that turns it into "/".
    QTest::addRow("network path") << rfc << "//g"
                                  << "http://g";
    // A location with only a query keeps the last path segment "d;p", which a name such as "g"
    // would replace.
    QTest::addRow("query only") << rfc << "?y"
                                << "http://a/b/c/d;p?y";
    QTest::addRow("name and query") << rfc << "g?y"
                                    << "http://a/b/c/g?y";
    // The fragment is dropped from the result, and the base's query survives because the location
    // brings neither path nor query.
    QTest::addRow("fragment only") << rfc << "#s"
                                   << "http://a/b/c/d;p?q";
    QTest::addRow("empty") << rfc << ""
                           << "http://a/b/c/d;p?q";
    // A dot removes the last segment but leaves the slash before it, so the result names the
    // folder.
    QTest::addRow("dot") << rfc << "."
                         << "http://a/b/c/";
    QTest::addRow("dot dot") << rfc << ".."
                             << "http://a/b/";
    QTest::addRow("up and name") << rfc << "../g"
                                 << "http://a/b/g";
    QTest::addRow("up twice") << rfc << "../../g"
                              << "http://a/g";
    // From /b/c/ the first two steps up reach the root, and the third has no effect instead of
    // failing.
    QTest::addRow("up past the root") << rfc << "../../../g"
                                      << "http://a/g";
    // Dot segments are also removed from an absolute path: "." vanishes, ".." takes "g" with it,
    // and "/h" is left.
    QTest::addRow("dots inside") << rfc << "/./g/../h"
                                 << "http://a/h";
    // A location that repeats the base's scheme but has no host counts as relative, so it resolves
    // just like "g".
    QTest::addRow("same scheme without host") << rfc << "http:g"
                                              << "http://a/b/c/g";
    // What servers send.
    QTest::addRow("query holding a URL") << "http://a:81/x/y"
                                         << "/s?ref=http://x/"
                                         << "http://a:81/s?ref=http://x/";
    // The "://" stands after the question mark, so it must not be taken for the end of a scheme.
    // The base's own query is replaced.
    QTest::addRow("relative, query holding a URL") << "http://a/x/y?q"
                                                   << "z.mp3?from=https://b/c"
                                                   << "http://a/x/z.mp3?from=https://b/c";
    // The scheme comes from the base, so a location starting with two slashes stays on https.
    QTest::addRow("scheme relative") << "https://a/x"
                                     << "//b/c"
                                     << "https://b/c";
    // The location names no host, so the base's user info is carried into the result. Without it
    // the next request to that server would go out without credentials.
    QTest::addRow("credentials stay on the same server") << "http://u:p@a/x"
                                                         << "/y"
                                                         << "http://u:p@a/y";
    // resolveUrl only builds text and does not judge the scheme. Refusing file URLs is left to
    // parseUrl, as its "file refused" row shows.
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
    // Stops a row with an unusable base before the optional is dereferenced.
    QVERIFY(b);
    QCOMPARE(QString::fromStdString(audio::resolveUrl(*b, location.toStdString())), expected);
}

// Proxy texts have the form user info, at sign, host, colon, port, with no scheme. As in
// parseUrl_data, the values after a false valid are placeholders.
void TestAudioParsers::parseProxy_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("userInfo");
    QTest::addRow("full") << "user:pass@proxy:3128" << true << "proxy" << 3128 << "user:pass";
    QTest::addRow("host only") << "proxy:8080" << true << "proxy" << 8080 << "";
    // The user name may be empty. The colon stays in userInfo, so ":pw" remains distinct from a
    // user called pw.
    QTest::addRow("password only") << ":pw@proxy:1" << true << "proxy" << 1 << ":pw";
    // A colon with nothing after it is not an error and gives the default port, 8080.
    QTest::addRow("empty port keeps default") << "proxy:" << true << "proxy" << 8080 << "";
    // The last at sign separates the host. Splitting at the first one would cut the password to
    // "p" and give the host "ss@proxy".
    QTest::addRow("at sign in password") << "u:p@ss@proxy:2" << true << "proxy" << 2 << "u:p@ss";
    QTest::addRow("empty") << "" << false << "" << 0 << "";
    // User info and port do not make up for an empty host.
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

// parseInterval has no separate error result: 0 stands for zero, negative, unreadable and
// oversized values alike.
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
    // Twenty nines do not fit into 64 bits, so an overflow must end as 0 and not as a wrapped or
    // clamped number.
    QTest::addRow("absurdly large") << "99999999999999999999" << 0;
    // This number fits an int easily, but it is above the limit named in the row, so it is refused
    // as well.
    QTest::addRow("above a megabyte") << "2000000" << 0;
    QTest::addRow("empty") << "" << 0;
}

void TestAudioParsers::metaInterval()
{
    QFETCH(QString, value);
    QFETCH(int, interval);
    // The cast gives both sides of QCOMPARE the same type, which its template requires.
    QCOMPARE(int(IcyMetadataSplitter::parseInterval(value.toStdString())), interval);
}

namespace {

// Builds interval audio bytes ('a'...), then a metadata block, repeated.
std::string icyBytes(int interval, const std::vector<std::string> &texts)
{
    std::string out;
    char fill = 'a';
    for (const auto &text : texts) {
        // Each interval gets the next letter, so the test can tell from one byte which interval it
        // came from.
        out += std::string(interval, fill++);
        // Rounds up to whole 16-byte units. "StreamTitle='A - B';" has 20 characters, which gives
        // (20 + 15) / 16 = 2 units and 12 bytes of padding; an empty text gives 0 units and no
        // padding.
        const size_t blocks = (text.size() + 15) / 16;
        // The length goes into one byte as a count of 16-byte units. A text may therefore have at
        // most 255 * 16 = 4080 bytes, or the count would wrap.
        out += static_cast<char>(blocks);
        out += text + std::string(blocks * 16 - text.size(), '\0');
    }
    return out;
}

} // namespace

// The input is 4548 bytes long: 400 of audio, 4 length bytes and 4144 of metadata. A read of
// 100000 takes it whole, while 4096 cuts it inside the long title's block.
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
    // The 15 are the 13 characters of "StreamTitle='" and the 2 of "';", so the text fills its 255
    // units exactly and needs no padding.
    const std::string longTitle = "StreamTitle='" + std::string(4080 - 15, 'x') + "';";
    QCOMPARE(longTitle.size(), size_t(4080)); // the largest block a length byte allows
    const std::vector<std::string> texts = {"StreamTitle='A - B';", "", longTitle,
                                            "StreamTitle='\xff\xfe bad';"};
    const std::string input = icyBytes(100, texts);
    // The interval must equal the one given to icyBytes, or the splitter would look for length
    // bytes in the wrong places.
    IcyMetadataSplitter splitter(100);
    std::vector<uint8_t> audioOut;
    std::vector<std::string> textsOut;
    const auto *data = reinterpret_cast<const uint8_t *>(input.data());
    for (size_t pos = 0; pos < input.size(); pos += size_t(readSize))
        splitter.feed(data + pos, std::min(size_t(readSize), input.size() - pos), &audioOut,
                      &textsOut);

    // Four texts with 100 audio bytes before each make 400. A larger count would mean that
    // metadata leaked into the audio, a smaller one that audio was lost.
    QCOMPARE(audioOut.size(), size_t(400));
    // Indexes 99 and 100 lie on either side of the first removed block, so they show that the
    // audio joins up without a gap or a leftover byte.
    QCOMPARE(audioOut[99], uint8_t('a'));
    QCOMPARE(audioOut[100], uint8_t('b'));
    QCOMPARE(audioOut[399], uint8_t('d'));
    // The zero-length block carries no text; padding is not part of a text.
    QCOMPARE(textsOut.size(), size_t(3));
    QCOMPARE(QString::fromStdString(textsOut[0]), QString("StreamTitle='A - B';"));
    QCOMPARE(textsOut[1], longTitle);
    // The bytes ff fe are not valid UTF-8 and must come out untouched. The comparison stays with
    // std::string because converting to QString would replace them.
    QCOMPARE(textsOut[2], std::string("StreamTitle='\xff\xfe bad';"));
}

namespace {

// Makes one metadata block as it appears in the stream: length byte, text, zero padding to a
// multiple of 16. "StreamTitle='Now';" has 18 characters, so it becomes 1 + 32 bytes.
QByteArray block(const QByteArray &text)
{
    const int blocks = (text.size() + 15) / 16;
    return char(blocks) + text + QByteArray(blocks * 16 - text.size(), '\0');
}

// Feeds input in pieces of every size in sizes, one splitter per size.
template <typename Feed> void inPieces(const QByteArray &input, Feed feed)
{
    // The last size passes the input in one piece. An empty input never reaches feed, since the
    // inner loop ends before its first step. An input of exactly 1, 2 or 7 bytes goes through that
    // size twice, and callers that keep state by size then feed the same object again.
    for (int size : {1, 2, 7, int(input.size())}) {
        for (int pos = 0; pos < input.size(); pos += size)
            feed(size, reinterpret_cast<const uint8_t *>(input.constData()) + pos,
                 std::min<size_t>(size, input.size() - pos));
    }
}

} // namespace

void TestAudioParsers::dropsBlockBeforeTheFirstAudio_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("audio");
    QTest::addColumn<QList<QByteArray>>("texts");
    // Twenty bytes is one full interval of the splitter the test creates, so the block in next
    // falls exactly where metadata is due.
    const QByteArray audio(20, 'a');
    const QByteArray next = block("StreamTitle='Now';");
    // The stream opens with a block where audio is due. Neither its bytes nor its text may come
    // out, and the interval starts counting after it.
    QTest::addRow("title block first") << block("StreamTitle='Stale';") + audio + next << audio
                                       << QList<QByteArray>{"StreamTitle='Now';"};
    // The field name is matched without regard to case, and a url field marks a block just as a
    // title does.
    QTest::addRow("lower-case url block first") << block("streamurl='x';") + audio + next << audio
                                                << QList<QByteArray>{"StreamTitle='Now';"};
    // The bytes agree with a length byte and "StreamTitl" and differ only at "!". A splitter that
    // holds them back while undecided must then release all of them as audio. The 12 bytes plus 8
    // fill the interval of 20.
    const QByteArray likeBlock = QByteArray("\x01StreamTitl!") + QByteArray(8, 'a');
    QTest::addRow("audio that begins like a block")
        << likeBlock + next << likeBlock << QList<QByteArray>{"StreamTitle='Now';"};
    // A leading zero could be read as an empty metadata block, but it has to stay in the audio.
    // Dropping it would shift every later block by one byte.
    const QByteArray zero = QByteArray(1, '\0') + QByteArray(19, 'a');
    QTest::addRow("audio that begins with a zero")
        << zero + next << zero << QList<QByteArray>{"StreamTitle='Now';"};
}

void TestAudioParsers::dropsBlockBeforeTheFirstAudio()
{
    QFETCH(QByteArray, input);
    // This variable hides the namespace of the same name for the rest of the function. The
    // splitter class is still found through the using directive at the top.
    QFETCH(QByteArray, audio);
    QFETCH(QList<QByteArray>, texts);
    // The splitter needs its interval when it is built, so the map holds pointers that start out
    // null and are filled at the first piece of each size.
    std::map<int, std::unique_ptr<IcyMetadataSplitter>> splitters;
    std::map<int, std::vector<uint8_t>> audioOut;
    std::map<int, std::vector<std::string>> textsOut;
    inPieces(input, [&](int size, const uint8_t *data, size_t n) {
        auto &splitter = splitters[size];
        if (!splitter)
            splitter = std::make_unique<IcyMetadataSplitter>(20);
        // Looking up both outputs here creates their entries even when a piece yields nothing, so
        // the checks below also cover a size with empty output.
        splitter->feed(data, n, &audioOut[size], &textsOut[size]);
    });
    for (const auto &[size, out] : audioOut) {
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(out.data()), int(out.size())), audio);
        QList<QByteArray> got;
        for (const auto &t : textsOut[size])
            got.append(QByteArray::fromStdString(t));
        QCOMPARE(got, texts);
    }
}

void TestAudioParsers::dechunks_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("failed");
    QTest::addRow("two chunks") << QByteArray("4\r\nWiki\r\n5\r\npedia\r\n0\r\n\r\n")
                                << QByteArray("Wikipedia") << true << false;
    // Text after the semicolon on a size line is ignored. After the zero chunk the trailer lines
    // are skipped too, and only the blank line ends the body.
    QTest::addRow("extension and trailer")
        << QByteArray("4;name=x\r\nWiki\r\n0\r\nExpires: never\r\n\r\n") << QByteArray("Wiki")
        << true << false;
    // "A" is hexadecimal for the 10 bytes that follow, and a line feed alone is enough to end a
    // line.
    QTest::addRow("upper-case hex, bare line feeds")
        << QByteArray("A\nabcdefghij\n0\n\n") << QByteArray("abcdefghij") << true << false;
    QTest::addRow("blanks after the size")
        << QByteArray("3 \t\r\nabc\r\n0\r\n\r\n") << QByteArray("abc") << true << false;
    // "10" is hexadecimal as well and announces 16 bytes. Running out of input between chunks is
    // neither an end nor an error, as a live stream simply goes on later.
    QTest::addRow("live: no last chunk") << QByteArray("3\r\nabc\r\n10\r\n0123456789abcdef\r\n")
                                         << QByteArray("abc0123456789abcdef") << false << false;
    // The decoder stops at the blank line after the zero chunk. Later bytes produce no output and
    // do not turn success into failure.
    QTest::addRow("bytes after the end ignored")
        << QByteArray("0\r\n\r\ngarbage") << QByteArray() << true << false;
    QTest::addRow("not hex") << QByteArray("zz\r\nabc\r\n") << QByteArray() << false << true;
    QTest::addRow("empty size line") << QByteArray("\r\nabc\r\n") << QByteArray() << false << true;
    // After the 3 announced bytes a line end is due, but "d" follows. The decoder fails there, and
    // the "abc" it has already delivered stays valid output.
    QTest::addRow("data longer than its size")
        << QByteArray("3\r\nabcd\r\n0\r\n\r\n") << QByteArray("abc") << false << true;
    // The size is 16 to the power of 15. It would fit into 64 bits, so a check for overflow alone
    // would let it through and the data would be accepted.
    QTest::addRow("size beyond reason")
        << QByteArray("1000000000000000\r\nabc") << QByteArray() << false << true;
}

void TestAudioParsers::dechunks()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, body);
    QFETCH(bool, finished);
    QFETCH(bool, failed);
    // Looking up a new size builds a fresh decoder, so each piece size runs with its own state.
    std::map<int, ChunkedDecoder> decoders;
    std::map<int, QByteArray> bodies;
    inPieces(input, [&](int size, const uint8_t *data, size_t n) {
        // decode overwrites the buffer it is given with the payload and returns how many bytes are
        // left. The piece is copied because the input is const and used again for the other sizes.
        std::vector<uint8_t> piece(data, data + n);
        const size_t out = decoders[size].decode(piece.data(), piece.size());
        bodies[size].append(reinterpret_cast<const char *>(piece.data()), int(out));
    });
    for (const auto &[size, decoder] : decoders) {
        // The message names the piece size, which the row name in the test output does not show.
        QVERIFY2(bodies[size] == body, qPrintable(QString("pieces of %1").arg(size)));
        QCOMPARE(decoder.finished(), finished);
        QCOMPARE(decoder.failed(), failed);
    }
}

// The content type and the first bytes are judged together. The rows fix which of them wins when
// they disagree.
void TestAudioParsers::recognisesPlaylists_data()
{
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("playlist");
    // With a playlist type, a head that is plain text but shows no playlist mark is enough.
    QTest::addRow("pls type") << "audio/x-scpls" << QByteArray("x") << true;
    QTest::addRow("m3u type with charset")
        << "audio/x-mpegurl; charset=utf-8" << QByteArray() << true;
    // Line breaks before the section name are skipped and its case does not matter, so the body
    // can outweigh a plain text type.
    QTest::addRow("pls body, wrong type")
        << "text/plain" << QByteArray("\r\n[Playlist]\nFile1=") << true;
    QTest::addRow("extm3u body") << "application/octet-stream" << QByteArray("#EXTM3U\n") << true;
    // The explicit length keeps the zero byte, at which a plain C string would end.
    QTest::addRow("mp3") << "audio/mpeg" << QByteArray("\xff\xfb\x90\x00", 4) << false;
    QTest::addRow("ogg") << "application/ogg" << QByteArray("OggS") << false;
    // Bytes above 0x7f are normal in titles and must not count as a sign of binary data.
    QTest::addRow("pls with a UTF-8 title")
        << "audio/x-scpls" << QByteArray("[playlist]\nTitle1=M\xc3\xbcsik\n") << true;
    // Servers that call their stream a playlist: the bytes decide.
    QTest::addRow("mp3 labelled pls")
        << "audio/x-scpls" << QByteArray("\xff\xfb\x90\x00", 4) << false;
    QTest::addRow("adts labelled m3u")
        << "audio/x-mpegurl" << QByteArray("\xff\xf1\x50\x80", 4) << false;
    QTest::addRow("id3 labelled m3u") << "audio/mpegurl" << QByteArray("ID3\x04\x00", 5) << false;
    QTest::addRow("ogg labelled pls") << "audio/x-scpls" << QByteArray("OggS\x00\x02", 6) << false;
    // A playlist start wins over stray bytes later: the decoder never sees it.
    QTest::addRow("extm3u with a stray byte labelled audio")
        << "audio/mpeg" << QByteArray("#EXTM3U\n#EXT-X-VERSION:3\n\x01", 26) << true;
    // The bytes are "abc", then 01 02 03, then "def". It matches no known audio format, so the
    // control bytes alone must overrule the label.
    QTest::addRow("binary labelled pls")
        << "audio/x-scpls" << QByteArray::fromHex("616263010203646566") << false;
}

void TestAudioParsers::recognisesPlaylists()
{
    QFETCH(QString, contentType);
    QFETCH(QByteArray, head);
    QFETCH(bool, playlist);
    QCOMPARE(looksLikePlaylist(contentType.toStdString(), head.toStdString()), playlist);
}

void TestAudioParsers::playlistEntries_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("entries");
    // Only the File lines yield entries, in their order; the count and the titles are passed over.
    QTest::addRow("pls") << QByteArray("[playlist]\r\nNumberOfEntries=2\r\nFile1=http://a/1\r\n"
                                       "Title1=One\r\nFile2=http://a/2\r\n")
                         << QStringList{"http://a/1", "http://a/2"};
    QTest::addRow("m3u with comments")
        << QByteArray("#EXTM3U\n#EXTINF:-1,X\nhttp://b/s\n") << QStringList{"http://b/s"};
    // A relative name is resolved against the playlist's own address, where it takes the place of
    // "list.pls".
    QTest::addRow("relative entry")
        << QByteArray("stream.mp3\n") << QStringList{"http://base/dir/stream.mp3"};
    QTest::addRow("local file skipped")
        << QByteArray("file:///etc/passwd\nhttp://c/ok\n") << QStringList{"http://c/ok"};
    // A playlist with nothing usable gives an empty list, the same as an empty text.
    QTest::addRow("only local files")
        << QByteArray("[playlist]\nFile1=file:///etc/passwd\n") << QStringList();
    // "C:" has the shape of a scheme, so a Windows path is dropped like mms and rtsp and not
    // resolved as a relative name.
    QTest::addRow("other schemes and drive letters skipped")
        << QByteArray("mms://x/\nrtsp://y/\nC:\\music\\a.mp3\nhttp://c/\n")
        << QStringList{"http://c/"};
    // A line of prose must not become a relative entry the way "stream.mp3" does.
    QTest::addRow("lines of text skipped")
        << QByteArray("Welcome to the radio!\nhttp://d/s\n") << QStringList{"http://d/s"};
    // parseUrl would escape this byte in a path, but in a playlist it rules out the whole line.
    QTest::addRow("control bytes skipped")
        << QByteArray("http://e/\x01x\nhttp://f/\n") << QStringList{"http://f/"};
    // Entries keep their original bytes. Escaping happens when the entry goes through parseUrl.
    QTest::addRow("non-ASCII kept as written")
        << QByteArray("http://g/m\xc3\xbcsik.mp3\n") << QStringList{"http://g/m\xc3\xbcsik.mp3"};
    QTest::addRow("empty") << QByteArray() << QStringList();
}

void TestAudioParsers::playlistEntries()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, entries);
    QStringList found;
    // The second argument is the address the playlist came from, which the relative row depends
    // on. The function is qualified because the slot has the same name.
    for (const auto &entry : audio::playlistEntries(text.toStdString(), "http://base/dir/list.pls"))
        found.append(QString::fromStdString(entry));
    QCOMPARE(found, entries);
}

// Runs without an application object, which is enough because nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestAudioParsers)
#include "tst_audioparsers.moc"

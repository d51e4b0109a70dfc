/*
 * Runs playlist fetches against local files and a small HTTP server in the same thread, and checks
 * the station or the failure text that comes back. Most tests go through fetch(), which starts a
 * job, runs the event loop until it reports and checks the reporting rules on the way. The last
 * tests handle the job directly to abort or delete it at awkward moments. Proxy settings, AppPath
 * and the fetch limits are global, so init() sets them afresh before each test and data row.
 */
#include <memory>

#include <QDir>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "app/config.h"
#include "stations/playlistdownload.h"
#include "stations/playlistfetch.h"
#include "stations/radiocl.h"
#include "tests/stations/httptestserver.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"

#include <sys/stat.h>

namespace {

QString fixture(const QString &pName)
{
    return testsupport::sourcePath(QStringLiteral("tests/data/stations/")) + pName;
}

// What one fetch reported: either a station or a reason for having none. reports counts the
// signals, so that a missing or repeated one shows.
struct Outcome
{
    std::unique_ptr<RadioCL> radio;
    QString failure;
    int reports = 0;
};

// Runs one fetch to its end. Every fetch must report exactly once, and never from
// within start().
Outcome fetch(const QUrl &pUrl)
{
    Outcome out;
    PlaylistFetch job;
    // The receiver owns the reported station, so it goes straight into the unique_ptr. The slot
    // writes to out by reference, which is sound because job is declared after out and so is
    // destroyed before it.
    QObject::connect(&job, &PlaylistFetch::finished, [&out](RadioCL *pRadio, const QString &pWhy) {
        out.radio.reset(pRadio);
        out.failure = pWhy;
        ++out.reports;
    });
    job.start(pUrl);
    // qFail() marks the test as failed but does not leave this function, so out is still returned
    // and the caller's own checks run too.
    if (out.reports != 0)
        QTest::qFail("reported from within start()", __FILE__, __LINE__);
    else if (testsupport::pumpUntil([&out] { return out.reports > 0; }, 30000))
        QCoreApplication::processEvents(); // a second report would come now
    if (out.reports != 1)
        QTest::qFail(qPrintable(QString("%1 reports").arg(out.reports)), __FILE__, __LINE__);
    if (!out.radio && out.failure.isEmpty())
        QTest::qFail("a failure without a reason", __FILE__, __LINE__);
    return out;
}

std::unique_ptr<RadioCL> parse(const QUrl &pUrl)
{
    Outcome out = fetch(pUrl);
    // The move has to be written out: a member of a local object is not moved from by itself on
    // return.
    return std::move(out.radio);
}

QStringList urlsOf(const RadioCL &pRadio)
{
    // URLs is a pointer and may be null, which counts as an empty list here.
    return pRadio.URLs ? *pRadio.URLs : QStringList();
}

const QByteArray kPls = "[playlist]\nNumberOfEntries=2\nTitle1=Served\nFile1=http://s.example/1\n"
                        "File2=http://s.example/2\n";

} // namespace

class TestPlaylistFetch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void localFiles_data();
    void localFiles();
    void fetchedBodies_data();
    void fetchedBodies();
    void fetchedBodyReachesTempFileWhole();
    void redirects_data();
    void redirects();
    void silentServerTimesOut();
    void streamAddressBecomesStation_data();
    void streamAddressBecomesStation();
    void oversizedRepliesAreRefused_data();
    void oversizedRepliesAreRefused();
    void unusableLocalFilesAreRefused_data();
    void unusableLocalFilesAreRefused();
    void proxyCredentialsAsWrittenInConfig_data();
    void proxyCredentialsAsWrittenInConfig();
    void unreachableProxyGivesNothing();
    void abortReportsCancelledOnce_data();
    void abortReportsCancelledOnce();
    void ownerMayDeleteAtAnyTime_data();
    void ownerMayDeleteAtAnyTime();

private:
    std::unique_ptr<QTemporaryDir> dir;
    HttpTestServer *server = nullptr;
};

void TestPlaylistFetch::init()
{
    // A new folder for each run, so the temporary file of an earlier fetch cannot be mistaken for
    // this one's. AppPath needs the final slash, as file names are appended directly.
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + '/';
    server = new HttpTestServer(this);
    QVERIFY(server->listen());
    // A proxy left over from a proxy test would send the next test's requests the wrong way.
    Proxy.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
    // Undoes the short time-out that silentServerTimesOut() sets.
    playlistFetchLimits() = PlaylistFetchLimits();
}

void TestPlaylistFetch::cleanup()
{
    // Deleted here rather than left to its parent, which lives through all the tests and would
    // keep each old server listening.
    delete server;
    server = nullptr;
}

void TestPlaylistFetch::localFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("station");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("urls");

    const QString a = "http://one.example/a";
    const QString b = "http://two.example/b";
    QTest::addRow("pls: first non-empty title, all entries")
        << "title_on_third.pls" << true << "Third title"
        << QStringList{a, b, "http://three.example/c", "http://four.example/d"};
    // A gap in the numbering does not end the list: the entries after it still count. Without any
    // title the station is named after the file, less its extension.
    QTest::addRow("pls: missing entry skipped, no title: the file's name")
        << "missing_entry.pls" << true << "missing_entry"
        << QStringList{a, "http://three.example/c"};
    QTest::addRow("pls: no count, no stream") << "no_count.pls" << false << "" << QStringList();
    // The count in the file only limits the search together with the highest index found, so a
    // huge number costs no time and adds no empty entries.
    QTest::addRow("pls: huge count bounded by the highest file index")
        << "huge_count.pls" << true << "Huge" << QStringList{a, b};
    QTest::addRow("pls: title with commas kept")
        << "comma_title.pls" << true << "(#1 - 3/500) Groove Salad, ambient beats"
        << QStringList{a};
    // Commas and semicolons are part of the value. A reader that treats them as list separators or
    // comments would cut these addresses.
    QTest::addRow("pls: values as written on their line, quotes as before")
        << "values.pls" << true << "Rock; Pop, \"live\" \\ more"
        << QStringList{"http://s.example/play?a=1,2;b=3", "http://s.example/q;x",
                       "http://s.example/end"};
    QTest::addRow("pls: utf-8 title")
        << "utf8_title.pls" << true << QString::fromUtf8("Radio \xc3\x96sterreich")
        << QStringList{a};
    QTest::addRow("m3u: comments and blank lines dropped, title from the file's name")
        << "comments.m3u" << true << "comments" << QStringList{a, "http://two.example/b"};
    QTest::addRow("m3u: CR dropped") << "crlf.m3u" << true << "crlf" << QStringList{a, b};
    QTest::addRow("m3u: no final line end")
        << "no_final_lf.m3u" << true << "no_final_lf" << QStringList{a, b};
    // The file holds the pls format but is read as m3u because of its name, and so gives no
    // station.
    QTest::addRow("format chosen by extension, not content")
        << "pls_content.m3u" << false << "" << QStringList();
    // The extension is compared with case, so "PLS" is not "pls".
    QTest::addRow("extension in capitals refused") << "capital.PLS" << false << "" << QStringList();
    QTest::addRow("other extension refused") << "playlist.txt" << false << "" << QStringList();
    QTest::addRow("missing file") << "absent.pls" << false << "" << QStringList();
}

void TestPlaylistFetch::localFiles()
{
    QFETCH(QString, file);
    QFETCH(bool, station);
    QFETCH(QString, title);
    QFETCH(QStringList, urls);

    const QUrl url = QUrl::fromLocalFile(fixture(file));
    const auto radio = parse(url);
    QCOMPARE(bool(radio), station);
    if (!radio)
        return;
    QCOMPARE(radio->StationTitle, title);
    QCOMPARE(urlsOf(*radio), urls);
    // The station remembers where its playlist came from, in the same form as the address that was
    // given.
    QCOMPARE(radio->Playlist, url.toString());
}

void TestPlaylistFetch::fetchedBodies_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<QString>("title"); // empty: no station
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("failure");

    const QStringList served{"http://s.example/1", "http://s.example/2"};
    QTest::addRow("pls") << HttpTestServer::response(200, "text/plain", kPls) << "Served" << served
                         << "";
    QTest::addRow("pls with a playlist content type")
        << HttpTestServer::response(200, "audio/x-scpls", kPls) << "Served" << served << "";
    // The section header need not be on the first line for the body to be recognised as pls.
    QTest::addRow("[playlist] after other text")
        << HttpTestServer::response(200, "text/plain", "; generated\n" + kPls) << "Served" << served
        << "";
    // The address "/list" has no extension, so the format comes from the reply. The comment line,
    // the carriage returns and the blanks around the second address must all go.
    QTest::addRow("m3u lines trimmed, title from the address")
        << HttpTestServer::response(200, "audio/x-mpegurl",
                                    "#EXTM3U\r\nhttp://s.example/1\r\n http://s.example/2 \r\n")
        << "list" << served << "";
    // Here headers stand inside the body. The name in them marks what follows the blank line as
    // m3u, and FILENAME in capitals counts as well.
    QTest::addRow("header block before the playlist")
        << HttpTestServer::response(200, "text/plain",
                                    "Content-Disposition: attachment; FILENAME=list.m3u\n"
                                    "X-Other: 1\n\nhttp://s.example/1\n")
        << "list" << QStringList{"http://s.example/1"} << "";
    // Without the blank line nothing separates the headers from the playlist, so the address below
    // is not used.
    QTest::addRow("header block without its blank line")
        << HttpTestServer::response(200, "text/plain", "filename=list.m3u\nhttp://s.example/1\n")
        << "" << QStringList() << "No stream address";
    // The explicit length is needed because the text holds a NUL, at which a plain C string would
    // end.
    QTest::addRow("binary junk") << HttpTestServer::response(
                                        200, "application/octet-stream",
                                        QByteArray("\x01\x02junk\n\x00more\xff\xfe", 15))
                                 << "" << QStringList() << "No stream address";
    QTest::addRow("web page") << HttpTestServer::response(200, "text/html", "<html>\n<p>hi</p>\n")
                              << "" << QStringList() << "No stream address";
    // A compressed body is never inflated (it could inflate without bound): it is
    // read as it came, and holds no address.
    QTest::addRow("compressed although not asked for")
        << HttpTestServer::response(
               200, "audio/x-scpls",
               QByteArray(
                   "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x8b\x2e\xc8\x49\xac\xcc\xc9\x2c\x2e"
                   "\x89\xe5\xf2\x2b\xcd\x4d\x4a\x2d\xf2\x4f\x73\xcd\x2b\x29\xca\x4c\x2d\xb6\x35"
                   "\xe4\x72\xcb\xcc\x49\x35\xb4\xcd\x28\x29\x29\xb0\xd2\xd7\x2f\xd6\x4b\xad\x48"
                   "\xcc\x2d\xc8\x49\xd5\x37\xe4\x02\x00\x23\x13\x80\x76\x36\x00\x00\x00",
                   74),
               "Content-Encoding: gzip\r\n")
        << "" << QStringList() << "empty";
    QTest::addRow("empty body") << HttpTestServer::response(200, "text/plain", "") << ""
                                << QStringList() << "empty";
    // A NUL as the first byte makes the body count as empty, although two bytes were sent.
    QTest::addRow("body starting with NUL")
        << HttpTestServer::response(200, "text/plain", QByteArray("\0x", 2)) << "" << QStringList()
        << "empty";
    QTest::addRow("404 page") << HttpTestServer::response(404, "text/html", "<html>gone</html>")
                              << "" << QStringList() << "404";
    // The body is a valid playlist, so this row shows that the status alone is enough to refuse a
    // reply.
    QTest::addRow("500 page") << HttpTestServer::response(500, "text/plain", kPls) << ""
                              << QStringList() << "500";
    // The server closes without sending a byte, so not even a status line arrives.
    QTest::addRow("connection closed without answer")
        << QByteArray() << "" << QStringList() << "closed";
}

void TestPlaylistFetch::fetchedBodies()
{
    QFETCH(QByteArray, response);
    QFETCH(QString, title);
    QFETCH(QStringList, urls);
    QFETCH(QString, failure);

    server->routeReply("/list", response);
    const Outcome out = fetch(server->url("/list"));
    // The title column doubles as the expectation: a station is due exactly where it is not empty.
    QCOMPARE(bool(out.radio), !title.isEmpty());
    // Rows that expect a station leave the text empty, and every string contains the empty string.
    // Case is ignored so that the wording may change slightly.
    QVERIFY2(out.failure.contains(failure, Qt::CaseInsensitive), qPrintable(out.failure));
    if (!out.radio)
        return;
    QCOMPARE(out.radio->StationTitle, title);
    QCOMPARE(urlsOf(*out.radio), urls);
    QCOMPARE(out.radio->Playlist, server->url("/list").toString());
}

void TestPlaylistFetch::fetchedBodyReachesTempFileWhole()
{
    // An address with a 2-byte and a 3-byte UTF-8 character. Any conversion through another
    // encoding on the way to the file would change the bytes compared below.
    const QByteArray body = "http://s.example/\xc3\xb6\xe2\x82\xac\n";
    server->routeReply("/utf8.m3u", HttpTestServer::response(200, "text/plain", body));
    const auto radio = parse(server->url("/utf8.m3u"));
    QVERIFY(radio);
    QCOMPARE(urlsOf(*radio).value(0), QString::fromUtf8("http://s.example/\xc3\xb6\xe2\x82\xac"));
    // The fetched body stays in this file after the fetch has ended, which the test relies on.
    QFile temp(AppPath + "~playlist.tmp");
    QVERIFY(temp.open(QIODevice::ReadOnly));
    QCOMPARE(temp.readAll(), body);
}

void TestPlaylistFetch::redirects_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("station");
    QTest::addRow("one") << 1 << true;
    // Five redirects are still followed and the sixth is refused, so these two rows pin the limit
    // from both sides.
    QTest::addRow("five") << 5 << true;
    QTest::addRow("six") << 6 << false;
}

void TestPlaylistFetch::redirects()
{
    QFETCH(int, hops);
    QFETCH(bool, station);
    server->routeReply("/hop0", HttpTestServer::response(200, "text/plain", kPls));
    // Builds a chain that counts down: with two hops, "/hop2" leads to "/hop1" and that to
    // "/hop0", which holds the playlist. The targets are relative, so they must be resolved
    // against the server's address.
    for (int hop = 1; hop <= hops; ++hop) {
        const QByteArray location = "Location: /hop" + QByteArray::number(hop - 1) + "\r\n";
        server->routeReply(QStringLiteral("/hop%1").arg(hop),
                           HttpTestServer::response(302, "text/html", "moved", location));
    }
    const QUrl start = server->url(QStringLiteral("/hop%1").arg(hops));
    const auto radio = parse(start);
    QCOMPARE(bool(radio), station);
    if (radio) {
        QCOMPARE(radio->StationTitle, QStringLiteral("Served"));
        QCOMPARE(radio->Playlist, start.toString()); // the address the user gave
    }
}

void TestPlaylistFetch::silentServerTimesOut()
{
    // Changes the global limit, so it must be set before the fetch starts. init() restores it for
    // the next test.
    playlistFetchLimits().timeoutMs = 300;
    server->routeSilent("/silent");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!parse(server->url("/silent")));
    // One request only: the time-out ends the fetch and does not make it try again.
    QCOMPARE(server->requestHeads.size(), 1);
    // Ten seconds against a limit of 300 ms leaves ample room for a slow machine.
    QVERIFY2(clock.elapsed() < 10000, "the fetch outlived its time-out");
}

void TestPlaylistFetch::streamAddressBecomesStation_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("title");

    QTest::addRow("audio with icy-name")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Jazz FM\r\n\r\n")
        << "Jazz FM";
    // Old streaming servers answer with "ICY" in place of the HTTP version, which a strict HTTP
    // parser does not accept.
    QTest::addRow("ICY status line")
        << QByteArray("ICY 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Old FM\r\n\r\n")
        << "Old FM";
    QTest::addRow("ogg without a name: title from the address")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: application/ogg\r\n\r\n") << "stream";
    // The content type alone does not say audio, so the icy headers have to identify the stream.
    // The byte E9 is an accented e in Latin-1 and must arrive as that character, without the blank
    // behind it.
    QTest::addRow("icy headers on another type, latin-1 name")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "icy-metaint: 16000\r\nicy-name: Caf\xe9 \r\n\r\n")
        << QString::fromUtf8("Caf\xc3\xa9");
}

void TestPlaylistFetch::streamAddressBecomesStation()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, title);
    // The body never ends, so the fetch has to decide from the headers. Waiting for the whole
    // reply would never give a station.
    server->routeFiller("/stream", head, -1);
    const QUrl url = server->url("/stream");
    const auto radio = parse(url);
    QVERIFY(radio);
    QCOMPARE(radio->StationTitle, title);
    // A stream has no playlist to read addresses from, so the given address becomes the station's
    // only one.
    QCOMPARE(urlsOf(*radio), QStringList{url.toString()});
}

void TestPlaylistFetch::oversizedRepliesAreRefused_data()
{
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addRow("100 MB") << qint64(100) * 1024 * 1024;
    QTest::addRow("never ending") << qint64(-1);
}

void TestPlaylistFetch::oversizedRepliesAreRefused()
{
    QFETCH(qint64, bodyBytes);
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    // The endless body announces no length, so its size shows only from the bytes that have
    // arrived.
    if (bodyBytes >= 0)
        head += "Content-Length: " + QByteArray::number(bodyBytes) + "\r\n";
    server->routeFiller("/big", head + "\r\n", bodyBytes);
    const Outcome out = fetch(server->url("/big"));
    QVERIFY(!out.radio);
    QVERIFY2(out.failure.contains("larger than 4 MB"), qPrintable(out.failure));
}

void TestPlaylistFetch::unusableLocalFilesAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // "<fifo>" and "<folder>" make those
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("streams");

    QByteArray noise;
    // 7919 is odd, so each run of 256 steps yields every byte value once, NUL and line ends
    // included. The content is the same on each run, which keeps a failure repeatable.
    for (int i = 0; i < 4096; ++i)
        noise += char((i * 7919) % 256);
    QByteArray manyLines;
    // Five lines more than the 10000 that the last row below expects to be kept.
    for (int i = 0; i < 10005; ++i)
        manyLines += "http://s.example/" + QByteArray::number(i) + "\n";
    QTest::addRow("binary file named .pls") << "noise.pls" << noise << "No stream address" << 0;
    QTest::addRow("binary file named .m3u") << "noise.m3u" << noise << "No stream address" << 0;
    // Five MB of line ends hold no address either, so the expected text shows that the size is
    // what gets reported.
    QTest::addRow("larger than 4 MB")
        << "big.m3u" << QByteArray(5 * 1024 * 1024, '\n') << "larger than 4 MB" << 0;
    // Opening a pipe for reading normally waits for a writer, and none ever comes here. The fetch
    // must recognise the file type before such an open, or the test would hang.
    QTest::addRow("named pipe") << "pipe.m3u" << QByteArray("<fifo>") << "not a playlist file" << 0;
    QTest::addRow("folder") << "folder.pls" << QByteArray("<folder>") << "not a playlist file" << 0;
    QTest::addRow("m3u entries capped") << "many.m3u" << manyLines << "" << 10000;
}

void TestPlaylistFetch::unusableLocalFilesAreRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, failure);
    QFETCH(int, streams);

    const QString path = dir->filePath(name);
    if (content == "<fifo>") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (content == "<folder>") {
        QVERIFY(QDir(dir->path()).mkdir(name));
    } else {
        // The file is closed at the end of this block, so its content is on disk before the fetch
        // below starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const Outcome out = fetch(QUrl::fromLocalFile(path));
    // A refused file gives no station and counts as 0 streams. The capped list is no failure: it
    // gives a station with the first part of its entries.
    QCOMPARE(out.radio ? out.radio->URLs->size() : 0, streams);
    QVERIFY2(out.failure.contains(failure), qPrintable(out.failure));
}

void TestPlaylistFetch::proxyCredentialsAsWrittenInConfig_data()
{
    QTest::addColumn<QByteArray>("lines"); // of wavoria.cfg, ISO 8859-1
    QTest::addColumn<QByteArray>("credentials");
    QTest::addRow("plain") << QByteArray("proxyuser=ann\nproxypass=s3cret\n")
                           << QByteArray("ann:s3cret");
    QTest::addRow("comma and semicolon")
        << QByteArray("proxyuser=ann, b\nproxypass=a,b;c\n") << QByteArray("ann, b:a,b;c");
    // The quotes and the comment behind them are dropped, while the semicolon inside the quotes
    // belongs to the password.
    QTest::addRow("quoted, with a comment")
        << QByteArray("proxyuser=\"ann\"\nproxypass=\"a,b;c\"   ; the password\n")
        << QByteArray("ann:a,b;c");
    // In the file the password reads " q\"t\\x " with its quotes. Inside quotes a backslash
    // escapes the next character, and the blanks at both ends are kept.
    QTest::addRow("quote and backslash inside quotes")
        << QByteArray("proxyuser=ann\nproxypass=\" q\\\"t\\\\x \"\n")
        << QByteArray("ann: q\"t\\x ");
    // Quotes that do not enclose the whole value are ordinary characters. The carriage return at
    // the line's end must not become part of the password.
    QTest::addRow("quotes inside a value, CRLF")
        << QByteArray("proxyuser=jo\r\nproxypass=say \"hi\" @ home%\r\n")
        << QByteArray("jo:say \"hi\" @ home%");
}

// The test server acts as the proxy: it gets the absolute target and demands the
// credentials of wavoria.cfg before it answers.
void TestPlaylistFetch::proxyCredentialsAsWrittenInConfig()
{
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, credentials);
    server->route("/via-proxy.pls", [credentials](QTcpSocket *pSocket, const QByteArray &pHead) {
        // Basic authentication sends "user:password" in base64, so a single wrong character in
        // either part changes the header and the playlist is withheld.
        if (pHead.contains("Proxy-Authorization: Basic " + credentials.toBase64() + "\r\n")) {
            pSocket->write(HttpTestServer::response(200, "audio/x-scpls", kPls));
        } else {
            // The challenge that makes the client repeat its request with credentials. If they are
            // wrong or missing, no playlist is served and the test finds no station.
            pSocket->write(HttpTestServer::response(407, "text/plain", "who?",
                                                    "Proxy-Authenticate: Basic realm=\"t\"\r\n"));
        }
        pSocket->disconnectFromHost();
    });
    QFile cfg(dir->filePath("wavoria.cfg"));
    QVERIFY(cfg.open(QIODevice::WriteOnly));
    cfg.write("[General]\nproxy=127.0.0.1\nproxyport=" + QByteArray::number(server->port()) + "\n" +
              lines);
    // Closing writes out what is buffered; the configuration is read back by name in the next
    // step.
    cfg.close();
    applyProxySettings(readPlayerConfig(cfg.fileName()));

    // Names under ".invalid" are reserved and do not resolve, so a station can only have come
    // through the proxy.
    const auto radio = parse(QUrl("http://radio.invalid/via-proxy.pls"));
    QVERIFY(radio);
    QCOMPARE(radio->StationTitle, QStringLiteral("Served"));
    // A proxy is given the whole address in the request line, where a server asked directly gets
    // only the path.
    QVERIFY(server->requestHeads.value(0).startsWith("GET http://radio.invalid/via-proxy.pls "));
}

void TestPlaylistFetch::unreachableProxyGivesNothing()
{
    // Listening and closing again yields a port that was free a moment ago and where nothing
    // answers now.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 deadPort = closed.serverPort();
    closed.close();
    server->routeReply("/list.pls", HttpTestServer::response(200, "text/plain", kPls));
    Proxy = "127.0.0.1";
    ProxyPort = QString::number(deadPort);

    QVERIFY(!parse(server->url("/list.pls")));
    // The list is available directly, so a request arriving here would mean that the fetch had
    // gone round the configured proxy.
    QVERIFY(server->requestHeads.isEmpty());
}

void TestPlaylistFetch::abortReportsCancelledOnce_data()
{
    QTest::addColumn<bool>("remote");
    QTest::addRow("waiting for a silent server") << true;
    QTest::addRow("local result not yet reported") << false;
}

void TestPlaylistFetch::abortReportsCancelledOnce()
{
    QFETCH(bool, remote);
    server->routeSilent("/silent.pls");
    PlaylistFetch job;
    QList<QPair<RadioCL *, QString>> reports;
    connect(&job, &PlaylistFetch::finished, this, [&reports](RadioCL *pRadio, const QString &pWhy) {
        reports << qMakePair(pRadio, pWhy);
    });
    job.start(remote ? server->url("/silent.pls")
                     : QUrl::fromLocalFile(fixture("title_on_third.pls")));
    // Waits until the server holds the request, so that the abort meets a fetch in progress. The
    // local case runs no event loop at all, so its report is still pending when abort() is called.
    if (remote)
        QVERIFY(testsupport::pumpUntil([this] { return server->requestHeads.size() == 1; }));
    // A job counts as running until it has reported, even if a local file needed no waiting.
    QVERIFY(job.isRunning());
    job.abort();
    QVERIFY(reports.isEmpty()); // never from within abort()
    QVERIFY(testsupport::pumpUntil([&reports] { return !reports.isEmpty(); }));
    job.abort(); // too late: changes nothing
    // Gives a wrong second report time to arrive before the reports are counted.
    QTest::qWait(50);
    QCOMPARE(reports.size(), 1);
    // A cancelled job hands over no station, even if the local file had one to offer, so there is
    // nothing to free here.
    QCOMPARE(reports.at(0).first, nullptr);
    QCOMPARE(reports.at(0).second, QStringLiteral("Cancelled"));
    QVERIFY(!job.isRunning());
}

void TestPlaylistFetch::ownerMayDeleteAtAnyTime_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("inSlot");
    QTest::addRow("while the server is silent") << "/silent.pls" << false;
    QTest::addRow("with the result waiting to be reported") << "" << false;
    QTest::addRow("from its own slot") << "/list.pls" << true;
}

// Run under the sanitizers, this also shows that nothing fetched is leaked.
void TestPlaylistFetch::ownerMayDeleteAtAnyTime()
{
    QFETCH(QString, path);
    QFETCH(bool, inSlot);
    server->routeSilent("/silent.pls");
    server->routeReply("/list.pls", HttpTestServer::response(200, "text/plain", kPls));
    int reports = 0;
    // QPointer turns null when the job is deleted. The wait below uses that to see that the slot
    // has run.
    QPointer<PlaylistFetch> job = new PlaylistFetch;
    connect(job, &PlaylistFetch::finished, this, [&](RadioCL *pRadio, const QString &) {
        ++reports;
        // Deletes the job while it is still emitting its signal, so the job must not touch its own
        // members after the emit. The station belongs to the receiver and is freed separately.
        if (inSlot) {
            delete job;
            delete pRadio;
        }
    });
    job->start(path.isEmpty() ? QUrl::fromLocalFile(fixture("title_on_third.pls"))
                              : server->url(path));
    if (inSlot) {
        QVERIFY(testsupport::pumpUntil([&job] { return !job; }));
    } else {
        // A remote job is deleted once its request has arrived. The local one is deleted straight
        // after start(), before the event loop could deliver its result.
        if (!path.isEmpty())
            QVERIFY(testsupport::pumpUntil([this] { return !server->requestHeads.isEmpty(); }));
        delete job;
    }
    QTest::qWait(50);
    // A job deleted before its report must stay silent, while the one deleted in its slot has
    // reported exactly once.
    QCOMPARE(reports, inSlot ? 1 : 0);
}

QTEST_MAIN(TestPlaylistFetch)
#include "tst_playlistfetch.moc"

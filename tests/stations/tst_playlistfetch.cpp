#include <memory>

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

namespace {

QString fixture(const QString &pName)
{
    return QStringLiteral(WAVORIA_TEST_DATA "/stations/") + pName;
}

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
    QObject::connect(&job, &PlaylistFetch::finished, [&out](RadioCL *pRadio, const QString &pWhy) {
        out.radio.reset(pRadio);
        out.failure = pWhy;
        ++out.reports;
    });
    job.start(pUrl);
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
    return std::move(out.radio);
}

QStringList urlsOf(const RadioCL &pRadio)
{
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
    void endlessRepliesAreCutOff_data();
    void endlessRepliesAreCutOff();
    void fetchGoesThroughProxyWithCredentials();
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
    dir = std::make_unique<QTemporaryDir>();
    AppPath = dir->path() + '/';
    server = new HttpTestServer(this);
    QVERIFY(server->listen());
    Proxy.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
    playlistFetchLimits() = PlaylistFetchLimits();
}

void TestPlaylistFetch::cleanup()
{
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
    QTest::addRow("pls: missing entry gives an empty url")
        << "missing_entry.pls" << true << "" << QStringList{a, "", "http://three.example/c"};
    QTest::addRow("pls: no count gives an empty station")
        << "no_count.pls" << true << "" << QStringList();
    QTest::addRow("pls: huge count bounded by the highest file index")
        << "huge_count.pls" << true << "Huge" << QStringList{a, b};
    QTest::addRow("pls: title with commas kept")
        << "comma_title.pls" << true << "(#1 - 3/500) Groove Salad, ambient beats"
        << QStringList{a};
    QTest::addRow("pls: utf-8 title")
        << "utf8_title.pls" << true << QString::fromUtf8("Radio \xc3\x96sterreich")
        << QStringList{a};
    QTest::addRow("m3u: comments dropped, other lines kept as they are")
        << "comments.m3u" << true << "New radio"
        << QStringList{a, "", "  http://two.example/b ", ""};
    QTest::addRow("m3u: local file keeps the CR")
        << "crlf.m3u" << true << "New radio" << QStringList{a + "\r", b + "\r", ""};
    QTest::addRow("m3u: no final line end")
        << "no_final_lf.m3u" << true << "New radio" << QStringList{a, b};
    QTest::addRow("format chosen by extension, not content")
        << "pls_content.m3u" << true << "New radio"
        << QStringList{"[playlist]", "NumberOfEntries=1", "File1=" + a, ""};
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
    QCOMPARE(radio->Playlist, url.toString());
}

void TestPlaylistFetch::fetchedBodies_data()
{
    QTest::addColumn<QByteArray>("response");
    QTest::addColumn<bool>("station");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("urls");

    const QStringList served{"http://s.example/1", "http://s.example/2"};
    QTest::addRow("pls") << HttpTestServer::response(200, "text/plain", kPls) << true << "Served"
                         << served;
    QTest::addRow("pls with a playlist content type")
        << HttpTestServer::response(200, "audio/x-scpls", kPls) << true << "Served" << served;
    QTest::addRow("[playlist] after other text")
        << HttpTestServer::response(200, "text/plain", "; generated\n" + kPls) << true << "Served"
        << served;
    QTest::addRow("m3u lines trimmed")
        << HttpTestServer::response(200, "audio/x-mpegurl",
                                    "#EXTM3U\r\nhttp://s.example/1\r\n http://s.example/2 \r\n")
        << true << "New radio" << QStringList{"http://s.example/1", "http://s.example/2", ""};
    QTest::addRow("header block before the playlist")
        << HttpTestServer::response(200, "text/plain",
                                    "Content-Disposition: attachment; FILENAME=list.m3u\n"
                                    "X-Other: 1\n\nhttp://s.example/1\n")
        << true << "New radio" << QStringList{"http://s.example/1", ""};
    QTest::addRow("header block without its blank line")
        << HttpTestServer::response(200, "text/plain", "filename=list.m3u\nhttp://s.example/1\n")
        << true << "New radio" << QStringList{""};
    QTest::addRow("binary junk cut at NUL")
        << HttpTestServer::response(200, "application/octet-stream",
                                    QByteArray("\x01\x02junk\n\x00more", 13))
        << true << "New radio" << QStringList{"\x01\x02junk", ""};
    QTest::addRow("empty body") << HttpTestServer::response(200, "text/plain", "") << false << ""
                                << QStringList();
    QTest::addRow("body starting with NUL")
        << HttpTestServer::response(200, "text/plain", QByteArray("\0x", 2)) << false << ""
        << QStringList();
    QTest::addRow("404 page") << HttpTestServer::response(404, "text/html", "<html>gone</html>")
                              << false << "" << QStringList();
    QTest::addRow("500 page") << HttpTestServer::response(500, "text/plain", kPls) << false << ""
                              << QStringList();
    QTest::addRow("connection closed without answer")
        << QByteArray() << false << "" << QStringList();
}

void TestPlaylistFetch::fetchedBodies()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, station);
    QFETCH(QString, title);
    QFETCH(QStringList, urls);

    server->routeReply("/list", response);
    const auto radio = parse(server->url("/list"));
    QCOMPARE(bool(radio), station);
    if (!radio)
        return;
    QCOMPARE(radio->StationTitle, title);
    QCOMPARE(urlsOf(*radio), urls);
    QCOMPARE(radio->Playlist, server->url("/list").toString());
}

void TestPlaylistFetch::fetchedBodyReachesTempFileWhole()
{
    const QByteArray body = "http://s.example/\xc3\xb6\xe2\x82\xac\n";
    server->routeReply("/utf8.m3u", HttpTestServer::response(200, "text/plain", body));
    const auto radio = parse(server->url("/utf8.m3u"));
    QVERIFY(radio);
    QCOMPARE(urlsOf(*radio).value(0), QString::fromUtf8("http://s.example/\xc3\xb6\xe2\x82\xac"));
    QFile temp(AppPath + "~playlist.tmp");
    QVERIFY(temp.open(QIODevice::ReadOnly));
    QCOMPARE(temp.readAll(), body);
}

void TestPlaylistFetch::redirects_data()
{
    QTest::addColumn<int>("hops");
    QTest::addColumn<bool>("station");
    QTest::addRow("one") << 1 << true;
    QTest::addRow("five") << 5 << true;
    QTest::addRow("six") << 6 << false;
}

void TestPlaylistFetch::redirects()
{
    QFETCH(int, hops);
    QFETCH(bool, station);
    server->routeReply("/hop0", HttpTestServer::response(200, "text/plain", kPls));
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
    playlistFetchLimits().timeoutMs = 300;
    server->routeSilent("/silent");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!parse(server->url("/silent")));
    QCOMPARE(server->requestHeads.size(), 1);
    QVERIFY2(clock.elapsed() < 10000, "the fetch outlived its time-out");
}

void TestPlaylistFetch::streamAddressBecomesStation_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("title");

    QTest::addRow("audio with icy-name")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Jazz FM\r\n\r\n")
        << "Jazz FM";
    QTest::addRow("ICY status line")
        << QByteArray("ICY 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Old FM\r\n\r\n")
        << "Old FM";
    QTest::addRow("ogg without a name")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: application/ogg\r\n\r\n") << "New radio";
    QTest::addRow("icy headers on another type, latin-1 name")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n"
                      "icy-metaint: 16000\r\nicy-name: Caf\xe9 \r\n\r\n")
        << QString::fromUtf8("Caf\xc3\xa9");
}

void TestPlaylistFetch::streamAddressBecomesStation()
{
    QFETCH(QByteArray, head);
    QFETCH(QString, title);
    server->routeFiller("/stream", head, -1);
    const QUrl url = server->url("/stream");
    const auto radio = parse(url);
    QVERIFY(radio);
    QCOMPARE(radio->StationTitle, title);
    QCOMPARE(urlsOf(*radio), QStringList{url.toString()});
}

void TestPlaylistFetch::endlessRepliesAreCutOff_data()
{
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addRow("100 MB") << qint64(100) * 1024 * 1024;
    QTest::addRow("never ending") << qint64(-1);
}

void TestPlaylistFetch::endlessRepliesAreCutOff()
{
    QFETCH(qint64, bodyBytes);
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n";
    if (bodyBytes >= 0)
        head += "Content-Length: " + QByteArray::number(bodyBytes) + "\r\n";
    server->routeFiller("/big", head + "\r\n", bodyBytes);
    const auto radio = parse(server->url("/big"));
    QVERIFY(radio);
    QCOMPARE(radio->StationTitle, QStringLiteral("New radio"));
    QCOMPARE(urlsOf(*radio), QStringList{QString(1024 * 1024, 'x')});
}

void TestPlaylistFetch::fetchGoesThroughProxyWithCredentials()
{
    // The test server acts as the proxy: it gets the absolute target and demands
    // credentials before it answers.
    server->route("/via-proxy.pls", [](QTcpSocket *pSocket, const QByteArray &pHead) {
        const QByteArray expected =
            "Proxy-Authorization: Basic " + QByteArray("ann:s3cret").toBase64();
        if (pHead.contains(expected)) {
            pSocket->write(HttpTestServer::response(200, "audio/x-scpls", kPls));
        } else {
            pSocket->write(HttpTestServer::response(407, "text/plain", "who?",
                                                    "Proxy-Authenticate: Basic realm=\"t\"\r\n"));
        }
        pSocket->disconnectFromHost();
    });
    Proxy = "127.0.0.1";
    ProxyPort = QString::number(server->port());
    ProxyUser = "ann";
    ProxyPass = "s3cret";

    const auto radio = parse(QUrl("http://radio.invalid/via-proxy.pls"));
    QVERIFY(radio);
    QCOMPARE(radio->StationTitle, QStringLiteral("Served"));
    QVERIFY(server->requestHeads.value(0).startsWith("GET http://radio.invalid/via-proxy.pls "));
}

void TestPlaylistFetch::unreachableProxyGivesNothing()
{
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 deadPort = closed.serverPort();
    closed.close();
    server->routeReply("/list.pls", HttpTestServer::response(200, "text/plain", kPls));
    Proxy = "127.0.0.1";
    ProxyPort = QString::number(deadPort);

    QVERIFY(!parse(server->url("/list.pls")));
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
    if (remote)
        QVERIFY(testsupport::pumpUntil([this] { return server->requestHeads.size() == 1; }));
    QVERIFY(job.isRunning());
    job.abort();
    QVERIFY(reports.isEmpty()); // never from within abort()
    QVERIFY(testsupport::pumpUntil([&reports] { return !reports.isEmpty(); }));
    job.abort(); // too late: changes nothing
    QTest::qWait(50);
    QCOMPARE(reports.size(), 1);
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
    QPointer<PlaylistFetch> job = new PlaylistFetch;
    connect(job, &PlaylistFetch::finished, this, [&](RadioCL *pRadio, const QString &) {
        ++reports;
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
        if (!path.isEmpty())
            QVERIFY(testsupport::pumpUntil([this] { return !server->requestHeads.isEmpty(); }));
        delete job;
    }
    QTest::qWait(50);
    QCOMPARE(reports, inSlot ? 1 : 0);
}

QTEST_MAIN(TestPlaylistFetch)
#include "tst_playlistfetch.moc"

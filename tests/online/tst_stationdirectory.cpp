/*
 * Searches for stations through StationDirectory against a fake directory, and once through a
 * local proxy, and checks the stations, the error texts and the requests that arrive. Most tests
 * go through searchFor(), which starts one search and pumps events until it has finished or
 * failed. The search text also steers the fake: a plain word gets a station list, while a text
 * starting with ~ asks for a certain file, status, delay or oversized body. One fake serves most
 * tests and its log keeps growing, so they read its last entry or count from a starting point;
 * tests that need exact totals start their own. The proxy settings are globals, emptied before
 * each test.
 */
#include <memory>

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "app/config.h"
#include "online/stationdirectory.h"
#include "stations/radiocl.h"
#include "tests/online/fakedirectory.h"
#include "tests/stations/httptestserver.h"
#include "tests/support/pump.h"

using testsupport::pumpUntil;

namespace {

// The true says that the setting is present in the configuration, so the given address is asked
// directly and no server list is fetched.
DirectoryLocation fixedAt(const QUrl &pAddress)
{
    return DirectoryLocation::fromConfig(true, pAddress.toString());
}

// A port on which nothing listens: connections are refused.
quint16 deadPort()
{
    // listen() without a port lets the system pick a free one. The socket closes when the function
    // returns, and from then on connections to that port are refused. The number must be read
    // before that.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    return closed.serverPort();
}

// One search, run to its end.
struct Outcome
{
    // Stays false when the time ran out. A search that finds nothing also leaves stations and
    // error empty, so done is what tells the two apart.
    bool done = false;
    QVector<FoundStation> stations;
    QString error;
};

// Runs one search and returns when either signal has come or the time is up. The spies are
// connected before search(), so even a failure reported from within that call is caught.
Outcome searchFor(StationDirectory &pDirectory, const QString &pText, int pTimeoutMs = 15000)
{
    QSignalSpy found(&pDirectory, &StationDirectory::searchFinished);
    QSignalSpy failed(&pDirectory, &StationDirectory::searchFailed);
    pDirectory.search(pText);
    Outcome outcome;
    outcome.done = pumpUntil([&] { return found.size() + failed.size() > 0; }, pTimeoutMs);
    // Argument 0 of both signals is the search text; the stations or the error text are argument
    // 1.
    if (!found.isEmpty())
        outcome.stations = found.first().at(1).value<QVector<FoundStation>>();
    if (!failed.isEmpty())
        outcome.error = failed.first().at(1).toString();
    return outcome;
}

// The process's resident memory (VmRSS) or its peak since the last reset (VmHWM),
// in bytes, as the kernel counts them.
qint64 residentBytes(const QByteArray &pField)
{
    // The file has lines such as "VmRSS:   1234 kB", which gives 1234 x 1024 bytes. A file that
    // can't be opened and a field that isn't there both give -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(pField + ':'))
            return line.mid(pField.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Writing 5 makes Linux lower VmHWM to the present resident size. The file object is destroyed on
// return, which flushes the buffered write, so the caller can measure at once. False means the
// peak can't be relied on and the test should be skipped.
bool resetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QStringList namesAndUrls(const QVector<FoundStation> &pStations)
{
    QStringList out;
    for (const FoundStation &station : pStations)
        out << station.name + " <" + station.url + ">";
    return out;
}

} // namespace

class TestStationDirectory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void searchShowsStationsInDirectoryOrder();
    void requestCarriesTextParametersAndAgent();
    void hostileAnswers_data();
    void hostileAnswers();
    void compressedAnswerStaysSmall();
    void fieldsOfAnyType();
    void unusableDirectory_data();
    void unusableDirectory();
    void latestSearchWins();
    void clickReportReachesTheDirectory();
    void directoryHostSetting_data();
    void directoryHostSetting();
    void publicServersTriedUntilOneAnswers();
    void publicServersAllDown();
    void searchGoesThroughProxyWithCredentials();
    void foundStationBecomesStationRecord();

private:
    // Started once and shared by the tests, so its log also holds requests of earlier ones.
    FakeDirectory fake;
};

// If the fake does not start, Qt Test runs none of the test functions.
void TestStationDirectory::initTestCase()
{
    QVERIFY(fake.start());
}

// Runs before every test and data row. searchGoesThroughProxyWithCredentials() fills these globals
// and leaves them set; without the reset, a later directory would send its requests to a proxy
// that is gone.
void TestStationDirectory::init()
{
    Proxy.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
}

void TestStationDirectory::searchShowsStationsInDirectoryOrder()
{
    StationDirectory directory(fixedAt(fake.url()));
    QVERIFY(directory.isEnabled());
    const Outcome outcome = searchFor(directory, "jazz");
    QVERIFY(outcome.done);
    QCOMPARE(outcome.error, QString());
    // Compares the lists with their order, so sorting or dropping a station fails here. It also
    // makes sure there is a first station to look at below.
    QCOMPARE(stationNames(outcome.stations), kJazzStations);
    const FoundStation &first = outcome.stations.first();
    QCOMPARE(first.url, QStringLiteral("http://127.0.0.1:8000/live.mp3?station=1"));
    QCOMPARE(first.country, QStringLiteral("United States"));
    QCOMPARE(first.codec, QStringLiteral("MP3"));
    QCOMPARE(first.bitrate, 128);
    QCOMPARE(first.tags, QStringLiteral("jazz,smooth jazz,lounge"));
    QCOMPARE(first.uuid, QStringLiteral("48f165d5-7b00-47f4-b81e-f86f5c8cc1ab"));
    QVERIFY(!first.hls);
    QVERIFY(!directory.isSearching());
}

// Checks that a text full of characters with a meaning in a URL arrives as the value of name and
// changes nothing else in the query.
void TestStationDirectory::requestCarriesTextParametersAndAgent()
{
    StationDirectory directory(fixedAt(fake.url()));
    // Left as they are, & would begin a new parameter, # would cut off the rest as a fragment, and
    // + could be read as a space.
    const QString text = QStringLiteral("Café & Bar +1 #2/?=");
    const Outcome outcome = searchFor(directory, text);
    QVERIFY(outcome.done);
    QCOMPARE(outcome.error, QString());
    // A text that matches nothing gives an empty list, not an error.
    QVERIFY(outcome.stations.isEmpty());

    const QJsonObject request = fake.requests("/json/stations/search").last();
    // é is two bytes in UTF-8 and becomes %C3%A9, a space becomes %20 and the plus sign %2B. The
    // comparison is made on the raw query because the decoded one would hide how it was escaped.
    QCOMPARE(request.value("rawquery").toString(),
             QStringLiteral("name=Caf%C3%A9%20%26%20Bar%20%2B1%20%232%2F%3F%3D&limit=200"
                            "&hidebroken=true&order=clickcount&reverse=true"));
    const QJsonObject query = request.value("query").toObject();
    QCOMPARE(query.value("name").toString(), text);
    QCOMPARE(request.value("agent").toString(), QStringLiteral("Wavoria/2.0.1"));
}

void TestStationDirectory::hostileAnswers_data()
{
    // expected holds strings in the form namesAndUrls() builds. error is a part of the message, or
    // empty when the search must succeed.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("error");

    QTest::addRow("missing fields")
        << "~file:missing-fields.json"
        << QStringList{"Only Name And Url <http://only.example/stream>",
                       "Resolved Empty, Url Kept <http://fallback.example/stream>",
                       "Resolved Wins <http://resolved.example/live>"}
        << "";
    // Schemes are compared without regard to case and written in lower case, while the path keeps
    // its own, as in /Live. Blanks around an address are dropped, and ü in a path becomes %C3%BC.
    QTest::addRow("only http and https addresses")
        << "~file:bad-addresses.json"
        << QStringList{"Padded Https <https://padded.example/live>",
                       "Upper Case Scheme <http://upper.example/Live>",
                       "Unicode Path <http://unicode.example/Z%C3%BCrich>"}
        << "";
    // The no-break space U+00A0 is not a control character and has to stay in the name.
    QTest::addRow("empty names skipped, control characters folded")
        << "~file:names.json"
        << QStringList{"Jazz FM One <http://runs.example/>",
                       "Leading And Trailing <http://trim.example/>",
                       QString::fromUtf8("Keeps\u00a0Unicode — ✓ <http://unicode-name.example/>")}
        << "";
    // The name is cut to 200 characters: 199 of its own and the ellipsis U+2026. The station after
    // it must come through unharmed.
    QTest::addRow("10,000-character name")
        << "~longname"
        << QStringList{QString(199, 'L') + QChar(0x2026) +
                           " <http://127.0.0.1:8000/live.mp3?gen=1>",
                       "Short Name <http://127.0.0.1:8000/live.mp3?gen=2>"}
        << "";
    // The address decides, not the name: "First Copy" may appear twice because its two entries
    // point to different addresses.
    QTest::addRow("same address shown once")
        << "~file:duplicates.json"
        << QStringList{"First Copy <http://dup.example/live>",
                       "Same Name, Other Address <http://dup.example/other>",
                       "First Copy <http://dup.example/third>",
                       "Resolved Differs, Url Same <http://dup.example/fourth>"}
        << "";
    QTest::addRow("nothing found") << "~file:empty.json" << QStringList() << "";
    QTest::addRow("invalid JSON") << "~file:invalid.json" << QStringList() << "not readable";
    QTest::addRow("an object instead of a list")
        << "~file:not-a-list.json" << QStringList() << "other than a list of stations";
    QTest::addRow("HTML page with 200") << "~file:error.html" << QStringList() << "not readable";
    // The number after the second colon is the status the fake answers with. The message names
    // that status instead of complaining about the body.
    QTest::addRow("HTML error page")
        << "~file:error.html:502" << QStringList() << "(HTTP 502 Bad Gateway)";
    // The same file is a valid empty list in "nothing found", so here it is the status alone that
    // makes the search fail.
    QTest::addRow("not found") << "~file:empty.json:404" << QStringList() << "(HTTP 404 Not Found)";
    QTest::addRow("9 MiB, length announced") << "~huge" << QStringList() << "larger than 8 MiB";
    // Without an announced length the limit has to be applied to the bytes as they arrive.
    QTest::addRow("9 MiB, length not announced")
        << "~huge-unannounced" << QStringList() << "larger than 8 MiB";
    // Sent compressed although nobody asked: never inflated, so not readable.
    QTest::addRow("compressed answer") << "~gzip-bomb" << QStringList() << "not readable";
}

void TestStationDirectory::hostileAnswers()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(QString, error);
    StationDirectory directory(fixedAt(fake.url()));
    const Outcome outcome = searchFor(directory, text);
    QVERIFY(outcome.done);
    // For the rows with an error expected is empty: a failed search must not deliver part of a
    // list.
    QCOMPARE(namesAndUrls(outcome.stations), expected);
    // Every text contains the empty string, so success needs an exact comparison; contains() would
    // let any error pass.
    if (error.isEmpty())
        QCOMPARE(outcome.error, QString());
    else
        QVERIFY2(outcome.error.contains(error), qPrintable(outcome.error));
}

// 256 MiB packed into a few hundred KB: memory grows by what arrives, not by what
// it would inflate to.
void TestStationDirectory::compressedAnswerStaysSmall()
{
    StationDirectory directory(fixedAt(fake.url()));
    // Must come before the reset, or what the first request sets up once would be counted as
    // growth caused by the compressed answer.
    searchFor(directory, "~file:empty.json"); // the network code's own start-up costs
    if (!resetPeakResident())
        QSKIP("the kernel does not reset the peak of resident memory");
    // Taken right after the reset, when peak and present size are about equal, so the difference
    // to the later peak belongs to the search.
    const qint64 before = residentBytes("VmRSS");
    const Outcome outcome = searchFor(directory, "~gzip-bomb");
    const qint64 peak = residentBytes("VmHWM");
    qInfo("a 2 MB compressed answer: peak memory grew by %.1f MB", (peak - before) / 1e6);
    QVERIFY(outcome.done);
    // Failing as unreadable shows that the packed bytes reached the parser as they came; a small
    // peak after some other error would prove nothing.
    QVERIFY2(outcome.error.contains("not readable"), qPrintable(outcome.error));
    // 32 MiB is an eighth of what the answer would inflate to.
    QVERIFY2(peak - before < 32 * 1024 * 1024,
             qPrintable(QString("grew by %1 MB").arg((peak - before) / 1e6)));
}

// Fields of an unexpected JSON type must not cost the whole station: what can be converted is, the
// rest is left empty or 0.
void TestStationDirectory::fieldsOfAnyType()
{
    StationDirectory directory(fixedAt(fake.url()));
    const Outcome outcome = searchFor(directory, "~file:wrong-types.json");
    QVERIFY(outcome.done);
    QStringList described;
    for (const FoundStation &s : outcome.stations) {
        described
            << QStringList{s.name, s.url,  s.country,         s.codec, QString::number(s.bitrate),
                           s.tags, s.uuid, s.hls ? "hls" : ""}
                   .join('|');
    }
    // Numbers turn into text where text is wanted, as in the name 1984 and the id 42. A bitrate
    // given as text is read as a number, and one that is negative or out of range becomes 0.
    const QStringList expected{
        "Strings For Numbers|http://strings.example/a|Norway|AAC|128|news,talk|"
        "5f8c4a4e-1111-4a4a-8a8a-000000000001|hls",
        "1984|http://number-name.example/a||7|96|||hls",
        "Odd Values|http://odd.example/a|||0||42|",
        "Out Of Range Bitrate|http://range.example/a|||0|||",
        "Negative Bitrate|http://negative.example/a|||0|||",
    };
    QCOMPARE(described, expected);
}

void TestStationDirectory::unusableDirectory_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("error");
    // The port is picked while the rows are being built, and nothing listens on it by the time the
    // search runs.
    QTest::addRow("connection refused")
        << QString("http://127.0.0.1:%1").arg(deadPort()) << "Connection refused";
    QTest::addRow("not a web address") << "ftp://directory.example"
                                       << "(directoryhost in wavoria.cfg)";
    // QUrl reads "localhost" as the scheme here and 8080 as the path, so this is no web address
    // either. The message has to name the setting the user must correct.
    QTest::addRow("no scheme") << "localhost:8080"
                               << "(directoryhost in wavoria.cfg)";
}

void TestStationDirectory::unusableDirectory()
{
    QFETCH(QString, setting);
    QFETCH(QString, error);
    StationDirectory directory(DirectoryLocation::fromConfig(true, setting));
    const Outcome outcome = searchFor(directory, "jazz");
    QVERIFY(outcome.done);
    QVERIFY2(outcome.error.contains(error), qPrintable(outcome.error));
    QVERIFY(outcome.stations.isEmpty());
    // A failure also ends the search; otherwise the directory would go on looking busy.
    QVERIFY(!directory.isSearching());
}

// Starts a second search while the first is still waiting for its answer. Only the second may be
// reported, and the first must end without any signal, not even a failure.
void TestStationDirectory::latestSearchWins()
{
    StationDirectory directory(fixedAt(fake.url()));
    QSignalSpy found(&directory, &StationDirectory::searchFinished);
    QSignalSpy failed(&directory, &StationDirectory::searchFailed);
    const int before = fake.requests("/json/stations/search").size();
    // The fake holds this answer back for 1500 ms, long enough for the next search to overtake it.
    directory.search("~slow:1500:jazz");
    // Waits until the fake has the first request. Without this the second search could replace one
    // that was never sent, and no late answer would be tested.
    QVERIFY(pumpUntil([&] { return fake.requests("/json/stations/search").size() > before; }));
    directory.search("rock");
    QVERIFY(found.wait(10000));
    // The slow answer goes out after the second one; nothing may come of it.
    QVERIFY(pumpUntil([&] {
        for (const QJsonObject &event : fake.events()) {
            if (event.value("name").toString() == "jazz" &&
                event.value("event").toString() != "request")
                return true;
        }
        return false;
    }));
    // Leaves time for a late signal, which the two counts below would show.
    QTest::qWait(300);
    QCOMPARE(found.size(), 1);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(found.first().at(0).toString(), QStringLiteral("rock"));
    QCOMPARE(stationNames(found.first().at(1).value<QVector<FoundStation>>()),
             (QStringList{"Rock Antenne Heavy", "Classic Rock Florida", "Indie Rock Basement",
                          "Punk Rock Garage", "Soft Rock Radio"}));
}

// Reports three plays, of which the one without an id must send nothing. The ids come from the
// directory's answers, so one with slashes and a question mark must stay a single part of the
// path.
void TestStationDirectory::clickReportReachesTheDirectory()
{
    StationDirectory directory(fixedAt(fake.url()));
    // The log of the shared fake already holds other tests' events; reports() looks only at what
    // follows this position.
    const int before = fake.events().size();
    FoundStation station;
    station.name = "Some Station";
    station.url = "http://some.example/";
    directory.reportPlayed(station); // no id: nothing to report
    station.uuid = "../../admin?x=1#y";
    directory.reportPlayed(station);
    station.uuid = "48f165d5-7b00-47f4-b81e-f86f5c8cc1ab";
    directory.reportPlayed(station);

    // Two requests and their two answers, and nothing for the station without an id.
    auto reports = [&] {
        QList<QJsonObject> found;
        for (const QJsonObject &event : fake.events().mid(before)) {
            if (event.value("path").toString().startsWith("/json/url/"))
                found << event;
        }
        return found;
    };
    // Waiting for at least four and then checking for exactly four, after a pause, also catches a
    // report too many.
    QVERIFY(pumpUntil([&] { return reports().size() >= 4; }));
    QTest::qWait(300);
    QCOMPARE(reports().size(), 4);
    QStringList paths;
    // Answers are logged under the same path as their requests, so they are left out here or each
    // path would appear twice.
    for (const QJsonObject &event : reports()) {
        if (event.value("event").toString() != "request")
            continue;
        paths << event.value("path").toString();
        QCOMPARE(event.value("agent").toString(), QStringLiteral("Wavoria/2.0.1"));
    }
    // The two reports are sent without waiting for each other and may arrive in either order.
    paths.sort();
    // Each slash of the odd id becomes %2F, ? becomes %3F, = becomes %3D and # becomes %23, so it
    // can't lead to another address or add a query.
    QCOMPARE(paths, (QStringList{"/json/url/..%2F..%2Fadmin%3Fx%3D1%23y",
                                 "/json/url/48f165d5-7b00-47f4-b81e-f86f5c8cc1ab"}));
}

void TestStationDirectory::directoryHostSetting_data()
{
    QTest::addColumn<QString>("line"); // the line in wavoria.cfg, %1 the fake's address
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("serverLists");
    QTest::addColumn<int>("searches");
    // An empty line leaves the key out of the file altogether, which differs from a key without a
    // value: the first means the public directory, the second turns the search off.
    QTest::addRow("missing: the public directory from its server list") << "" << true << 1 << 1;
    QTest::addRow("empty: off, nothing requested") << "directoryhost=" << false << 0 << 0;
    QTest::addRow("blank: off, nothing requested") << "directoryhost=\"  \"" << false << 0 << 0;
    QTest::addRow("an address: asked directly") << "directoryhost=%1/" << true << 0 << 1;
}

void TestStationDirectory::directoryHostSetting()
{
    QFETCH(QString, line);
    QFETCH(bool, enabled);
    QFETCH(int, serverLists);
    QFETCH(int, searches);
    // A fake of its own starts with an empty log, so the totals at the end are exact.
    FakeDirectory own;
    QVERIFY(own.start());
    QTemporaryDir dir;
    QFile file(dir.filePath("wavoria.cfg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // %1 becomes the fake's address, which is known only now that it runs. Rows without %1 are
    // written as they are.
    file.write("[General]\nproxy=\n" +
               QString(line).replace("%1", own.url().toString()).toLatin1() + "\n");
    file.close();

    const PlayerConfig config = readPlayerConfig(file.fileName());
    DirectoryLocation location =
        DirectoryLocation::fromConfig(config.hasDirectoryHost, config.directoryHost);
    // Whatever the setting, a request could only go to the fake.
    location.serverList = own.url().resolved(QUrl("/json/servers"));
    // Built only after serverList points to the fake, so it can't start out with the public
    // address.
    StationDirectory directory(location);
    QCOMPARE(directory.isEnabled(), enabled);
    if (enabled) {
        const Outcome outcome = searchFor(directory, "jazz");
        QCOMPARE(outcome.error, QString());
        QCOMPARE(stationNames(outcome.stations), kJazzStations);
    } else {
        // Has to be announced before search(). Qt Test also fails the test if the message never
        // comes, so this checks the message as well.
        QTest::ignoreMessage(QtDebugMsg, "Finding stations is turned off: directoryhost is empty");
        QSignalSpy found(&directory, &StationDirectory::searchFinished);
        QSignalSpy failed(&directory, &StationDirectory::searchFailed);
        directory.search("jazz");
        // This station has an id, so its report is held back by the setting and not for want of an
        // id.
        directory.reportPlayed(
            FoundStation{"A", "http://a.example/", "", "", "", "uuid", 0, false, "", ""});
        QTest::qWait(500);
        QCOMPARE(found.size() + failed.size(), 0);
        QCOMPARE(own.events().size(), 1); // "listening" only
    }
    // An address given in the setting is searched without asking for the list; the public
    // directory needs the list once and then one search.
    QCOMPARE(own.requests("/json/servers").size(), serverLists);
    QCOMPARE(own.requests("/json/stations/search").size(), searches);
}

// The list names three servers that refuse connections and the fake itself, written as SELF. The
// search must get past the dead ones without showing an error, wherever in the list it begins.
void TestStationDirectory::publicServersTriedUntilOneAnswers()
{
    FakeDirectory own;
    QVERIFY(own.start({"--servers", QString("127.0.0.1:%1,127.0.0.1:%2,SELF,127.0.0.1:%3")
                                        .arg(deadPort())
                                        .arg(deadPort())
                                        .arg(deadPort())}));
    // False says that the setting is missing, which selects the public directory and its server
    // list.
    DirectoryLocation location = DirectoryLocation::fromConfig(false, QString());
    location.serverList = own.url().resolved(QUrl("/json/servers"));
    StationDirectory directory(location);

    const Outcome first = searchFor(directory, "jazz");
    QCOMPARE(first.error, QString());
    QCOMPARE(stationNames(first.stations), kJazzStations);
    // The server that answered is remembered, and the second search below goes to it without a new
    // list.
    QCOMPARE(directory.currentServer(), own.url());
    // The server that answered keeps answering; the list is asked for once.
    const Outcome second = searchFor(directory, "rock");
    QCOMPARE(second.error, QString());
    QCOMPARE(second.stations.size(), 5);
    QCOMPARE(own.requests("/json/servers").size(), 1);
    // One request for each search: the refused attempts never reach the fake, and the server that
    // answers is asked once.
    QCOMPARE(own.requests("/json/stations/search").size(), 2);
}

void TestStationDirectory::publicServersAllDown()
{
    FakeDirectory own;
    // The last entry is not a usable host name. It must neither stop the search nor take the place
    // of the real reason, the refused connections.
    QVERIFY(own.start(
        {"--servers",
         QString("127.0.0.1:%1,127.0.0.1:%2,not/a host").arg(deadPort()).arg(deadPort())}));
    DirectoryLocation location = DirectoryLocation::fromConfig(false, QString());
    location.serverList = own.url().resolved(QUrl("/json/servers"));
    StationDirectory directory(location);

    const Outcome first = searchFor(directory, "jazz");
    QVERIFY2(first.error.contains("Connection refused"), qPrintable(first.error));
    QVERIFY(first.stations.isEmpty());
    // After every server failed, the next search asks for the list again.
    const Outcome second = searchFor(directory, "jazz");
    QVERIFY(second.error.contains("Connection refused"));
    // One list for each search. Keeping the dead list would leave the directory failing even after
    // new servers had been published.
    QCOMPARE(own.requests("/json/servers").size(), 2);
}

void TestStationDirectory::searchGoesThroughProxyWithCredentials()
{
    // The test server acts as the proxy: it gets the absolute target and demands
    // credentials before it answers.
    HttpTestServer proxy;
    QVERIFY(proxy.listen());
    // Answers by the request head alone: with the right credentials it sends one station, without
    // them status 407, which makes the client ask again with credentials.
    proxy.route("/json/stations/search", [](QTcpSocket *pSocket, const QByteArray &pHead) {
        const QByteArray expected =
            "Proxy-Authorization: Basic " + QByteArray("ann:s3cret").toBase64();
        if (pHead.contains(expected)) {
            pSocket->write(HttpTestServer::response(
                200, "application/json",
                R"([{"name": "Via Proxy", "url_resolved": "http://proxied.example/"}])"));
        } else {
            pSocket->write(HttpTestServer::response(407, "text/plain", "who?",
                                                    "Proxy-Authenticate: Basic realm=\"t\"\r\n"));
        }
        // Closes the connection after each answer, so the second attempt arrives on a new one.
        pSocket->disconnectFromHost();
    });
    // The globals must be filled before the directory is built and searched; init() empties them
    // again for the next test.
    Proxy = "127.0.0.1";
    ProxyPort = QString::number(proxy.port());
    ProxyUser = "ann";
    ProxyPass = "s3cret";

    // Names under .invalid never resolve, so an answer can only have come by way of the proxy.
    StationDirectory directory(fixedAt(QUrl("http://directory.invalid:8080")));
    const Outcome outcome = searchFor(directory, "proxied");
    QCOMPARE(outcome.error, QString());
    QCOMPARE(stationNames(outcome.stations), QStringList{"Via Proxy"});
    // A proxy is given the whole address in the request line, not just the path. value(0) yields
    // an empty head when nothing arrived, so the check fails without reading past the end of the
    // list.
    QVERIFY(proxy.requestHeads.value(0).startsWith(
        "GET http://directory.invalid:8080/json/stations/search?name=proxied&limit=200"));
    // The last head is the repeated request, which must carry the program's name as well.
    QVERIFY(proxy.requestHeads.last().contains("User-Agent: Wavoria/2.0.1"));
}

void TestStationDirectory::foundStationBecomesStationRecord()
{
    FoundStation station;
    station.name = "Smooth Jazz Lounge";
    station.url = "http://127.0.0.1:8000/live.mp3?station=1";
    station.uuid = "48f165d5-7b00-47f4-b81e-f86f5c8cc1ab";
    // The caller owns the new record, so the unique_ptr deletes it even when a check below ends
    // the test early.
    const std::unique_ptr<RadioCL> radio(newRadioFromFoundStation(station));
    QCOMPARE(radio->StationTitle, station.name);
    // The found address is a stream and goes into URLs as the only entry; Playlist stays empty.
    QCOMPARE(radio->Playlist, QString());
    QCOMPARE(*radio->URLs, QStringList{station.url});
}

// Runs with a QCoreApplication, so this test needs no display.
QTEST_GUILESS_MAIN(TestStationDirectory)
#include "tst_stationdirectory.moc"

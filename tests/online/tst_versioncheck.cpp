// The version check through the main window against a local server (servicehost
// pointing at it), the service address rules, and a proxy that wants credentials
// for the version check and the usage ping.
#include <QMovie>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "app/apppath.h"
#include "app/config.h"
#include "app/identity.h"
#include "online/servicehost.h"
#include "online/usageping.h"
#include "tests/stations/httptestserver.h"
#include "tests/support/pump.h"
#include "tests/ui/testwindow.h"
#include "ui/mainwindow.h"

using testsupport::pumpUntil;

namespace {

// Shared by the routes and the expected request lines; the address rows spell the path out
// instead, so they also check how the URL is built.
const char kVersionPath[] = "/wavoria/mac_lastversion.txt";
const QString kNewVersionTitle = QStringLiteral("Wavoria new version is available for download!");

// Everything logged since init(). Some outcomes, such as a reply having been read, are awaited or
// ruled out only through these lines.
QStringList traces;
void collectTrace(QtMsgType, const QMessageLogContext &, const QString &pMessage)
{
    traces << pMessage;
}

// Plain substring search over all lines since init(). A line that has already matched keeps
// matching, so a wait on its text returns at once.
bool tracesContain(const QString &pText)
{
    return std::any_of(traces.cbegin(), traces.cend(),
                       [&](const QString &pLine) { return pLine.contains(pText); });
}

// A loopback port that refuses connections.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port. The listener closes when this object is destroyed
    // on return, after the number has been read, and nothing holds the port from then on.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Value of the first header with this name, or an empty array. Names compare without regard to
// case, and the added colon keeps a longer name from matching. Splitting at the line feed leaves a
// carriage return on each line, which trimmed() removes: for "User-Agent" the value starts at
// offset 11, and the space before it goes too.
QByteArray header(const QByteArray &pHead, const QByteArray &pName)
{
    for (const QByteArray &line : pHead.split('\n')) {
        if (line.toLower().startsWith(pName.toLower() + ':'))
            return line.mid(pName.size() + 1).trimmed();
    }
    return {};
}

} // namespace

// Each test gets a fresh folder, cleared settings and an empty trace list from init(). The window
// tests then write wavoria.cfg through startWindow(), wait for the reply's trace where one is due,
// and compare the window's title and logo with what the server was asked. The address and config
// tests call the functions directly, without a window.
class TestVersionCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void serviceAddresses_data();
    void serviceAddresses();
    void serviceHostKey();
    void answers_data();
    void answers();
    void offSendsNothing();
    void proxyWithCredentials();

private:
    // A window as main() builds it, over wavoria.cfg with these lines.
    std::unique_ptr<MainWindow> startWindow(const QByteArray &pConfig);
    // The version-check reply has been read (or the request failed).
    bool waitForVersionReply()
    {
        // The trace stands in for a signal from the window. It works once per test, because only
        // init() empties the list.
        return pumpUntil([] { return tracesContain("ThisVer="); }, 10000);
    }

    // Replaced by init(), which also deletes the previous test's folder. The windows are locals of
    // the test functions, so they are gone before that happens.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestVersionCheck::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    // Windows come and go between tests; closing the last one must not ask the application to
    // quit.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestVersionCheck::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // File names are appended directly to AppPath, so it has to end with a slash.
    AppPath = dir->path() + '/';
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
    traces.clear();
    qInstallMessageHandler(collectTrace);
}

void TestVersionCheck::cleanup()
{
    // Puts Qt's own handler back first, so that output from here on is no longer collected. On
    // failure the tail of the list is printed: with 200 lines it starts at 140, with fewer than 60
    // at the first.
    qInstallMessageHandler(nullptr);
    if (QTest::currentTestFailed()) {
        for (const QString &line : traces.mid(qMax(0, traces.size() - 60)))
            fprintf(stderr, "  trace: %s\n", qPrintable(line));
    }
}

// Returns null if the config cannot be written in full, so callers check the pointer before using
// it.
std::unique_ptr<MainWindow> TestVersionCheck::startWindow(const QByteArray &pConfig)
{
    QFile config(AppPath + "wavoria.cfg");
    if (!config.open(QIODevice::WriteOnly) || config.write(pConfig) != pConfig.size())
        return nullptr;
    // Flushes the buffered bytes, so the file is complete on disk before the window is built.
    config.close();
    std::unique_ptr<MainWindow> window = std::make_unique<TestWindow>();
    window->INITDIALOG();
    window->show();
    return window;
}

void TestVersionCheck::serviceAddresses_data()
{
    QTest::addColumn<QString>("configured");
    // A refused address has to give an empty string from both URL functions, so each "off" row
    // leaves both columns empty.
    QTest::addColumn<QString>("versionUrl"); // empty: the services are off
    QTest::addColumn<QString>("pingUrl");
    QTest::addRow("http with a port")
        << "http://127.0.0.1:8080"
        << "http://127.0.0.1:8080/wavoria/mac_lastversion.txt"
        << "http://127.0.0.1:8080/ping/ping.php?ID=ABCDEFGHIJKLMNOPQRST&PLATFORM=WIN";
    QTest::addRow("https with a final slash")
        << "https://service.example/"
        << "https://service.example/wavoria/mac_lastversion.txt"
        << "https://service.example/ping/ping.php?ID=ABCDEFGHIJKLMNOPQRST&PLATFORM=WIN";
    QTest::addRow("the built-in host")
        << identity::kServiceHost
        << QString(identity::kServiceHost) + "/wavoria/mac_lastversion.txt"
        << QString(identity::kServiceHost) + "/ping/ping.php?ID=ABCDEFGHIJKLMNOPQRST&PLATFORM=WIN";
    QTest::addRow("empty: off") << ""
                                << ""
                                << "";
    QTest::addRow("no scheme") << "127.0.0.1:8080"
                               << ""
                               << "";
    QTest::addRow("another scheme") << "file:///etc"
                                    << ""
                                    << "";
    QTest::addRow("a path") << "http://127.0.0.1/elsewhere"
                            << ""
                            << "";
    QTest::addRow("a query") << "http://127.0.0.1/?x=1"
                             << ""
                             << "";
    QTest::addRow("credentials") << "http://user:pw@127.0.0.1"
                                 << ""
                                 << "";
}

void TestVersionCheck::serviceAddresses()
{
    QFETCH(QString, configured);
    QFETCH(QString, versionUrl);
    QFETCH(QString, pingUrl);
    const QUrl base = serviceBaseUrl(configured);
    QCOMPARE(versionCheckUrl(base).toString(), versionUrl);
    QCOMPARE(usagePingUrl(base, "ABCDEFGHIJKLMNOPQRST"), pingUrl);
}

// A missing key and an empty one differ: without the key the built-in host applies, while an empty
// value stays empty and turns the services off. Opening with WriteOnly truncates, so each step
// sees only the line it wrote.
void TestVersionCheck::serviceHostKey()
{
    const QString path = AppPath + "wavoria.cfg";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("proxy=\n");
    file.close();
    QCOMPARE(readPlayerConfig(path).serviceHost, QString(identity::kServiceHost));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("servicehost=\n");
    file.close();
    QCOMPARE(readPlayerConfig(path).serviceHost, QString(""));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("servicehost=http://127.0.0.1:8080\n");
    file.close();
    QCOMPARE(readPlayerConfig(path).serviceHost, QString("http://127.0.0.1:8080"));
}

void TestVersionCheck::answers_data()
{
    QTest::addColumn<QByteArray>("response"); // empty: nothing listens
    QTest::addColumn<bool>("announced");
    const auto ok = [](const QByteArray &pBody) {
        return HttpTestServer::response(200, "text/plain", pBody);
    };
    QTest::addRow("2.0.1 is this version") << ok("2.0.1") << false;
    QTest::addRow("2.0.0 is older") << ok("2.0.0") << false;
    QTest::addRow("2.0.2 is newer") << ok("2.0.2") << true;
    QTest::addRow("2.1.0 is newer") << ok("2.1.0") << true;
    QTest::addRow("2.1 reads as 21, older") << ok("2.1") << false;
    QTest::addRow("2.0.10 reads as 2010, newer") << ok("2.0.10") << true;
    QTest::addRow("a line end after the number") << ok("2.0.2\r\n") << true;
    // The explicit length of 10 (five characters, the NUL, four more) is needed, because a plain
    // literal would end at the NUL.
    QTest::addRow("text after a NUL") << ok(QByteArray("2.0.2\0junk", 10)) << true;
    QTest::addRow("empty") << ok("") << false;
    QTest::addRow("junk") << ok("<html><body>hello</body></html>") << false;
    // Its text would read as 404, "newer" than 201: an error page is no answer.
    QTest::addRow("a 404 page") << HttpTestServer::response(404, "text/plain", "404") << false;
    // All digits, so it would pass for a newer version if its length were ignored.
    QTest::addRow("a long answer") << ok(QByteArray(100000, '9')) << false;
    QTest::addRow("no server") << QByteArray() << false;
}

void TestVersionCheck::answers()
{
    QFETCH(QByteArray, response);
    QFETCH(bool, announced);
    HttpTestServer server;
    QVERIFY(server.listen());
    server.routeReply(kVersionPath, response);
    // In the "no server" row the test server still listens, but the window is pointed at a port
    // that refuses it.
    const quint16 port = response.isEmpty() ? closedPort() : server.port();

    const auto window = startWindow("servicehost=http://127.0.0.1:" + QByteArray::number(port));
    QVERIFY(window);
    auto *logo = window->findChild<QPushButton *>("pbLogo");
    // The key changes when the icon is replaced. It is taken before the wait, while the logo is
    // still the static one.
    const qint64 staticLogo = logo->icon().cacheKey();
    QVERIFY(waitForVersionReply());
    if (!response.isEmpty()) {
        QCOMPARE(server.requestHeads.size(), 1);
        const QByteArray head = server.requestHeads.first();
        QVERIFY2(head.startsWith(QByteArray("GET ") + kVersionPath + " HTTP/1.1\r\n"), head);
        QCOMPARE(header(head, "User-Agent"), QByteArray("WavoriaMacVerCheck 2.0.1"));
    }

    // The logo's animation (the window has other movies, such as the recording one).
    QMovie *movie = nullptr;
    for (QMovie *each : window->findChildren<QMovie *>()) {
        if (each->fileName().contains("logo"))
            movie = each;
    }
    if (!announced) {
        QCOMPARE(window->windowTitle(), QString("Wavoria v2.0.1"));
        QVERIFY(!movie);
        // Gives a stray animation frame time to show before the icon is compared.
        QTest::qWait(100);
        QCOMPARE(logo->icon().cacheKey(), staticLogo);
        return;
    }
    QCOMPARE(window->windowTitle(), kNewVersionTitle);
    QVERIFY(movie);
    QCOMPARE(movie->state(), QMovie::Running);
    QCOMPARE(movie->frameCount(), 18);
    // The logo button shows the animation's frames as they change.
    QTRY_VERIFY(logo->icon().cacheKey() != staticLogo);
    // Compares pixels, since a new cache key shows only that the icon was set again, not that the
    // picture moved.
    const QImage frame = logo->icon().pixmap(60, 60).toImage();
    QTRY_VERIFY(logo->icon().pixmap(60, 60).toImage() != frame);
}

void TestVersionCheck::offSendsNothing()
{
    HttpTestServer server;
    QVERIFY(server.listen());
    // 9.9.9 would count as newer, so a check that did reach this server would be announced.
    server.routeReply(kVersionPath, HttpTestServer::response(200, "text/plain", "9.9.9"));
    const auto window = startWindow("servicehost=\n");
    QVERIFY(window);
    // There is no event to wait for when nothing should happen, hence a fixed time.
    QTest::qWait(500);
    QVERIFY(server.requestHeads.isEmpty());
    QVERIFY(!tracesContain("Checking for new version"));
    QVERIFY(!tracesContain("ThisVer="));
}

// A proxy that answers 407 until the configured user and password come; the
// service host itself cannot be reached, so every answer comes through the proxy.
void TestVersionCheck::proxyWithCredentials()
{
    const QByteArray user = "listener";
    // The colon is deliberate: Basic credentials split at the first one, so "listener:s3cr:et"
    // still gives the user "listener" and the password "s3cr:et".
    const QByteArray password = "s3cr:et";
    const QByteArray expected = "Basic " + (user + ':' + password).toBase64();
    HttpTestServer proxy;
    QVERIFY(proxy.listen());
    // Builds a route handler for one body. The handler runs after this call has returned, so it
    // holds copies of the body and the expected header.
    const auto authorised = [expected](const QByteArray &pBody) {
        return [expected, pBody](QTcpSocket *pSocket, const QByteArray &pHead) {
            if (header(pHead, "Proxy-Authorization") == expected) {
                pSocket->write(HttpTestServer::response(200, "text/plain", pBody));
            } else {
                pSocket->write(HttpTestServer::response(
                    407, "text/plain", "who?", "Proxy-Authenticate: Basic realm=\"t\"\r\n"));
            }
            pSocket->disconnectFromHost();
        };
    };
    proxy.route(kVersionPath, authorised("2.0.2"));
    proxy.route("/ping/ping.php", authorised("pong"));

    // Names under .invalid never resolve, so an answer can only come by way of the proxy.
    const auto window =
        startWindow("servicehost=http://service.invalid\nproxy=127.0.0.1\nproxyport=" +
                    QByteArray::number(proxy.port()) + "\nproxyuser=" + user + "\nproxypass=\"" +
                    password + "\"\n");
    QVERIFY(window);
    QVERIFY(waitForVersionReply());
    QCOMPARE(window->windowTitle(), kNewVersionTitle);
    // A full URL in the request line is the form used towards a proxy. The last request is checked
    // because a refused one may come before it.
    QVERIFY(proxy.requestHeads.last().startsWith(QByteArray("GET http://service.invalid") +
                                                 kVersionPath + " HTTP/1.1"));

    // The ping goes through a network access of its own, with the same proxy.
    proxy.requestHeads.clear();
    // Sent directly with send(), so the test needs neither a playing station nor the ping
    // interval.
    UsagePing ping;
    ping.setUrl(usagePingUrl(serviceBaseUrl("http://service.invalid"), "ABCDEFGHIJKLMNOPQRST"));
    ping.send();
    QVERIFY(pumpUntil([&] { return tracesContain("pingRepl length= 4"); }));
    const QByteArray head = proxy.requestHeads.last();
    QVERIFY2(head.startsWith("GET http://service.invalid/ping/ping.php?ID=ABCDEFGHIJKLMNOPQRST"
                             "&PLATFORM=WIN HTTP/1.1"),
             head);
    QCOMPARE(header(head, "Proxy-Authorization"), expected);
    QCOMPARE(header(head, "User-Agent"), QByteArray("WavoriaPingMac2.0.1"));

    QVERIFY(!tracesContain(password)); // never traced
}

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"

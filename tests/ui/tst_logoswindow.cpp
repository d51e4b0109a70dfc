// Station logos through the real window: Icecast's stream names the station's
// web site (icy-url), whose page links an apple-touch-icon on a local web
// server; the logo shows beside the playing station's name and in the tree,
// the desktop controls' mpris:artUrl is the cached file (read by playerctl),
// and a new window with the web server gone shows it at once.
#include <QBuffer>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeView>
#include <QtTest>

#include "tests/engine/playbackfixture.h"
#include "tests/stations/httptestserver.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::pumpUntil;

namespace {

QByteArray pngBytes(const QSize &pSize)
{
    QImage image(pSize, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// What playerctl reads of the desktop controls: run while the event loop
// goes on, since the window answers it.
QString playerctl(const QStringList &pArguments)
{
    QProcess process;
    process.start("playerctl", QStringList{"-p", "wavoria"} + pArguments);
    if (!pumpUntil([&] { return process.state() == QProcess::NotRunning; }, 5000))
        process.kill();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestLogosWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void logoFromTheStationsSite();

private:
    bool rowHasLogo(const QString &pStation) const;

    HttpTestServer site_;
    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
};

void TestLogosWindow::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + QStringList{"playerctl"});
    QVERIFY(site_.listen());
    site_.routeReply("/", HttpTestServer::response(
                              200, "text/html",
                              "<html><head><link rel=\"apple-touch-icon\" href=\"/touch.png\">"
                              "</head><body>Logo FM</body></html>"));
    site_.routeReply("/touch.png",
                     HttpTestServer::response(200, "image/png", pngBytes({180, 180})));
    IcecastServer::Mount mount("/live.mp3", "mp3");
    mount.website = site_.url("/").toString();
    QString error;
    QVERIFY2(icecast_.start({mount}, &error), qPrintable(error));
    QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/logos")
        .removeRecursively();
}

void TestLogosWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

bool TestLogosWindow::rowHasLogo(const QString &pStation) const
{
    return !fixture_.viewIndex(pStation).data(Qt::DecorationRole).value<QIcon>().isNull();
}

void TestLogosWindow::logoFromTheStationsSite()
{
    const QByteArray list = "Local\n Logo FM\t\t" + icecast_.url("/live.mp3").toUtf8() +
                            "\t\n Other FM\t\thttp://127.0.0.1:9/other.mp3\t\n";
    QVERIFY(fixture_.create(list));
    QVERIFY(!rowHasLogo("Logo FM"));
    auto *logo = fixture_.window()->findChild<QLabel *>("lStationLogo");
    QVERIFY(logo && !logo->isVisible());

    fixture_.activate(QStringLiteral("Logo FM"));
    QVERIFY(pumpUntil([&] { return logo->isVisible(); }, 15000));
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(64, 64));
    QVERIFY(rowHasLogo("Logo FM"));
    QVERIFY(!rowHasLogo("Other FM"));
    const QString art = playerctl({"metadata", "mpris:artUrl"});
    QVERIFY2(art.startsWith("file://") && art.endsWith(".png"), qPrintable(art));
    const QString cached = QUrl(art).toLocalFile();
    QVERIFY(cached.startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    QCOMPARE(QImage(cached).size(), QSize(64, 64));
    const int asked = site_.requestHeads.size();
    QCOMPARE(asked, 2); // the page, then its icon

    // Another start, the site gone: the cached logo at once, nothing asked.
    fixture_.destroy();
    site_.route("/", [](QTcpSocket *pSocket, const QByteArray &) { pSocket->abort(); });
    QVERIFY(fixture_.create(list));
    QVERIFY(rowHasLogo("Logo FM"));
    fixture_.activate(QStringLiteral("Logo FM"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    QVERIFY(logo = fixture_.window()->findChild<QLabel *>("lStationLogo"));
    QVERIFY(logo->isVisible());
    QCOMPARE(site_.requestHeads.size(), asked);
}

QTEST_MAIN(TestLogosWindow)
#include "tst_logoswindow.moc"

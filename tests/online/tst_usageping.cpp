// The usage ping through the real window while an Icecast station plays: when it
// goes out, what it carries, the same id after a restart, nothing while idle or
// with the services off. The interval is shortened through the test hook only.
#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "app/apppath.h"
#include "app/identity.h"
#include "engine/libraryengine.h"
#include "online/usageping.h"
#include "recording/libraryencoder.h"
#include "tests/stations/httptestserver.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::pumpUntil;

namespace {

const QString kMount = QStringLiteral("/live.mp3");
const QString kStation = QStringLiteral("Ping Test Station");
constexpr int kIntervalMs = 1500;

QStringList traces;
void collectTrace(QtMsgType, const QMessageLogContext &, const QString &pMessage)
{
    traces << pMessage;
}

} // namespace

class TestUsagePing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void intervalIsAMinute();
    void pingsOnlyWhilePlaying();
    void sameIdAfterARestart();
    void noPingWithTheServicesOff();

private:
    // A window as main() builds it over a one-station list; settings are kept.
    bool startWindow(const QByteArray &pConfig);
    // Activates the station's row with the keyboard; true once it plays.
    bool playStation();
    void stopWindow();
    QString pingedId(int pIndex) const;

    IcecastServer icecast;
    HttpTestServer server;
    QElapsedTimer clock;
    QList<qint64> pingTimes; // on clock, as the server saw them
    QList<QByteArray> pingHeads;
    qint64 keyPressedAt = -1; // the ping timer starts between the key and playing
    qint64 playingSince = -1;
    QString firstId;

    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
    // Notes when playback starts and rejects a dialog left open, also inside a
    // modal loop, where the test's own code does not run.
    QTimer probe;
    QElapsedTimer dialogOpenFor;
};

void TestUsagePing::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
    QSettings(identity::kOrganisationName, identity::kApplicationName).clear();
    qInstallMessageHandler(collectTrace);
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools());
    QString error;
    QVERIFY2(icecast.start({{kMount, "mp3", 440}}, &error), qPrintable(error));
    QVERIFY(server.listen());
    clock.start();
    server.route("/ping/ping.php", [this](QTcpSocket *pSocket, const QByteArray &pHead) {
        pingTimes << clock.elapsed();
        pingHeads << pHead;
        pSocket->write(HttpTestServer::response(200, "text/plain", "ok"));
        pSocket->disconnectFromHost();
    });

    connect(&probe, &QTimer::timeout, this, [this] {
        if (window && window->playing() && playingSince < 0)
            playingSince = clock.elapsed();
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            dialogOpenFor.invalidate();
        else if (!dialogOpenFor.isValid())
            dialogOpenFor.start();
        else if (dialogOpenFor.elapsed() > 20000)
            QMetaObject::invokeMethod(modal, "reject");
    });
    probe.start(10);
}

void TestUsagePing::cleanupTestCase()
{
    window.reset();
}

void TestUsagePing::cleanup()
{
    if (QTest::currentTestFailed()) {
        for (const QString &line : traces.mid(qMax(0, traces.size() - 80)))
            fprintf(stderr, "  trace: %s\n", qPrintable(line));
    }
    traces.clear();
}

bool TestUsagePing::startWindow(const QByteArray &pConfig)
{
    window.reset();
    AppPath = dir.path() + '/';
    const QByteArray list =
        "Local\n " + kStation.toUtf8() + "\t\t" + icecast.url(kMount).toUtf8() + "\t\n";
    for (const auto &[name, bytes] : {std::pair("radiolist.txt", list), {"wavoria.cfg", pConfig}}) {
        QFile file(AppPath + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    pingTimes.clear();
    pingHeads.clear();
    keyPressedAt = -1;
    playingSince = -1;
    window =
        std::make_unique<MainWindow>(createLibraryEngine(), std::make_unique<LibraryEncoder>());
    window->findChild<UsagePing *>()->setIntervalMs(kIntervalMs);
    window->INITDIALOG();
    window->show();
    return QTest::qWaitForWindowExposed(window.get());
}

bool TestUsagePing::playStation()
{
    auto *tree = window->findChild<QTreeView *>(QStringLiteral("radioTree"));
    const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole,
                                                       kStation, 1, Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    tree->scrollTo(found.first());
    tree->setCurrentIndex(found.first());
    // Queued: starting may run the progress dialog modally.
    QTimer::singleShot(0, tree, [this, tree] {
        tree->setFocus();
        keyPressedAt = clock.elapsed();
        QTest::keyClick(tree, Qt::Key_Return);
    });
    return pumpUntil([this] { return playingSince >= 0; }, 20000);
}

QString TestUsagePing::pingedId(int pIndex) const
{
    static const QRegularExpression request(
        QStringLiteral("^GET /ping/ping\\.php\\?ID=([A-Z]{20})&PLATFORM=WIN HTTP/1\\.1\r\n"));
    return request.match(QString::fromLatin1(pingHeads.value(pIndex))).captured(1);
}

void TestUsagePing::intervalIsAMinute()
{
    QCOMPARE(UsagePing().intervalMs(), 60000);
}

void TestUsagePing::pingsOnlyWhilePlaying()
{
    QVERIFY(startWindow("servicehost=http://127.0.0.1:" + QByteArray::number(server.port())));
    QTest::qWait(2 * kIntervalMs);
    QVERIFY(pingHeads.isEmpty()); // idle

    QVERIFY(playStation());
    QVERIFY(pumpUntil([this] { return pingTimes.size() >= 2; }, 4 * kIntervalMs));
    // One interval after the stream opens, then one interval after that. The stream
    // opens after the key and before buffering ends, which takes long on a busy machine.
    const qint64 sinceKey = pingTimes.at(0) - keyPressedAt;
    const qint64 sincePlaying = pingTimes.at(0) - playingSince;
    const qint64 second = pingTimes.at(1) - pingTimes.at(0);
    QVERIFY2(sinceKey >= kIntervalMs * 9 / 10 && sincePlaying < kIntervalMs + 1000,
             QByteArray::number(sinceKey) + " after the key, " + QByteArray::number(sincePlaying) +
                 " after playing");
    QVERIFY2(second >= kIntervalMs * 9 / 10 && second < kIntervalMs + 1000,
             QByteArray::number(second));

    // The installation id and the platform tag; nothing about the station or track.
    firstId = pingedId(0);
    QVERIFY2(!firstId.isEmpty(), pingHeads.at(0));
    QCOMPARE(
        firstId,
        QSettings(identity::kOrganisationName, identity::kApplicationName).value("UID").toString());
    QCOMPARE(pingedId(1), firstId);
    const QByteArray head = pingHeads.at(0);
    QVERIFY2(head.contains("\r\nUser-Agent: WavoriaPingMac2.0.1\r\n"), head);
    // The Host line names the test server's port, which may hold any digits.
    QByteArray told = head;
    const int host = told.indexOf("\r\nHost: ");
    if (host >= 0)
        told.remove(host, told.indexOf("\r\n", host + 2) - host);
    for (const char *private_ : {"Ping Test", "live.mp3", "Test FM", "440"})
        QVERIFY2(!told.contains(private_), head);

    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbPlay")), Qt::LeftButton);
    QVERIFY(pumpUntil([this] { return !window->playing(); }));
    const int sent = pingHeads.size();
    QTest::qWait(2 * kIntervalMs);
    QCOMPARE(pingHeads.size(), sent);
}

// A new run of the window over the same settings store sends the same id.
void TestUsagePing::sameIdAfterARestart()
{
    QVERIFY(!firstId.isEmpty());
    QVERIFY(startWindow("servicehost=http://127.0.0.1:" + QByteArray::number(server.port())));
    QVERIFY(playStation());
    QVERIFY(pumpUntil([this] { return !pingHeads.isEmpty(); }, 3 * kIntervalMs));
    QCOMPARE(pingedId(0), firstId);
}

void TestUsagePing::noPingWithTheServicesOff()
{
    QVERIFY(startWindow("servicehost=\n"));
    QVERIFY(playStation());
    QTest::qWait(2 * kIntervalMs);
    QVERIFY(window->playing());
    QVERIFY(pingHeads.isEmpty());
    QVERIFY(!traces.join('\n').contains("Pinging radio"));
}

QTEST_MAIN(TestUsagePing)
#include "tst_usageping.moc"

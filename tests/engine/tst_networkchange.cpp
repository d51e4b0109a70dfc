// A network change through the real window, in a network namespace of the
// test's own: the connection to Icecast (through a relay) dies silently, and
// when the default route switches a moment later the player connects again at
// once, and plays on from the new connection before its buffer runs dry.
#include <cstdio>
#include <cstdlib>

#include <QElapsedTimer>
#include <QtTest>

#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/stallrelay.h"
#include "ui/mainwindow.h"

#include <sched.h>

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::StallRelay;

namespace {

bool ownNetwork = false; // the test runs in a network namespace of its own

bool run(const char *pCommand)
{
    return std::system(pCommand) == 0;
}

} // namespace

class TestNetworkChange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void routeSwitchReconnectsAStalledStream();

private:
    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
};

void TestNetworkChange::initTestCase()
{
    if (!ownNetwork)
        QSKIP("a network namespace of its own needs root");
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + QStringList{"parec"});
    QString error;
    QVERIFY2(icecast_.start({{"/live.mp3", "mp3", 440}}, &error), qPrintable(error));
    // A station that has been on the air a while: a new listener gets the
    // seconds Icecast keeps as its burst, as from any real station.
    testsupport::pumpUntil([] { return false; }, 4000);
}

void TestNetworkChange::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

void TestNetworkChange::routeSwitchReconnectsAStalledStream()
{
    StallRelay relay;
    QVERIFY(relay.start(icecast_.port()));
    const QByteArray url =
        QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(relay.port()).toUtf8();
    QVERIFY(fixture_.create("Local\n Tone\t\t" + url + "\t\n"));
    fixture_.activate(QStringLiteral("Tone"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    pumpUntil([] { return false; }, 1000);

    // The connection dies without a FIN or RST; the buffer plays on. Half a
    // second later, well before the player would take the quiet for a stall,
    // the default route switches.
    const int before = relay.connections();
    relay.blackHoleOpenConnections();
    pumpUntil([] { return false; }, 500);
    QCOMPARE(relay.connections(), before);

    QElapsedTimer sinceSwitch;
    sinceSwitch.start();
    QVERIFY(run("ip route replace default via 10.77.0.2 dev lo"));
    QVERIFY(pumpUntil([&] { return relay.connections() > before; }, 3000));
    std::fprintf(stderr, "connected again %lld ms after the switch\n", sinceSwitch.elapsed());
    QVERIFY2(sinceSwitch.elapsed() < 400, qPrintable(QString::number(sinceSwitch.elapsed())));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 5000));
    pumpUntil([] { return false; }, 1000);

    // The tone went on: no gap of 300 ms from the cut on.
    const QVector<float> left = PulseMonitor::leftChannel(monitor.recorded());
    const int window = PulseMonitor::rate / 20;
    int quiet = 0;
    int longestQuiet = 0;
    bool heard = false; // the monitor's own start may be silent
    for (int at = 0; at + window <= left.size(); at += window) {
        const bool silent = PulseMonitor::rms(left.mid(at, window)) < 0.05;
        heard = heard || !silent;
        quiet = heard && silent ? quiet + 1 : 0;
        longestQuiet = qMax(longestQuiet, quiet);
    }
    QVERIFY(heard);

    QVERIFY2(longestQuiet * 50 < 300, qPrintable(QString::number(longestQuiet * 50)));
}

// A network namespace with loopback and a default route, before anything
// (Icecast, the player) opens a socket; every child shares it.
int main(int argc, char **argv)
{
    ownNetwork = ::unshare(CLONE_NEWNET) == 0 && run("ip link set lo up") &&
                 run("ip addr add 10.77.0.1/24 dev lo") &&
                 run("ip route add default via 10.77.0.1 dev lo");
    QApplication app(argc, argv);
    TestNetworkChange test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_networkchange.moc"

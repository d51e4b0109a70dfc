// The whole road of one station against a real Icecast server, to the null
// sink: start from the tree, buffering, history, track text, the tone; the
// server going away and coming back; the volume slider and mute.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTcpServer>
#include <QtTest>

#include "audio/audiolib.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

using playbacktest::DialogWatcher;
using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

const QString kMount = QStringLiteral("/live.mp3");
const QString kOggMount = QStringLiteral("/live.ogg");
const QString kStation = QStringLiteral("Icecast Test");

// A loopback port that refuses connections.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void stationPlaysFromTheTree();
    void oggChainChangesTheTrack();
    void lostServerIsReconnected();
    void volumeFollowsOutputAndMuteRestores();
    void errorBoxNamesTheLastFailure();

private:
    bool startStation();

    IcecastServer icecast;
    const std::vector<IcecastServer::Mount> mounts{{kMount, "mp3", 440},
                                                   {kOggMount, "vorbis", 660}};
    QString refusedUrl;
    playbacktest::PlaybackFixture fixture;
};

void TestPlayback::initTestCase()
{
    playbacktest::initTestProgram();
    if (!IcecastServer::missingBinary().isEmpty())
        QSKIP(qPrintable(IcecastServer::missingBinary() + " is not installed"));
    QString error;
    QVERIFY2(icecast.start(mounts, &error), qPrintable(error));
    refusedUrl = QStringLiteral("http://127.0.0.1:%1/refused.mp3").arg(closedPort());
}

void TestPlayback::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture.destroy();
}

// A station whose first URL is refused and whose second is the Icecast mount,
// started by activating its row.
bool TestPlayback::startStation()
{
    const QByteArray list = "Local\n " + kStation.toUtf8() + "\t\t" + refusedUrl.toUtf8() + '\t' +
                            icecast.url(kMount).toUtf8() + "\t\n";
    if (!fixture.create(list))
        return false;
    fixture.queueActivation(kStation);
    return true;
}

void TestPlayback::stationPlaysFromTheTree()
{
    QVERIFY(icecast.setSong(kMount, "First Artist - First Song"));
    QVERIFY(startStation());
    DialogWatcher watcher(fixture.window());
    QVERIFY(pumpUntil([&] { return watcher.dialogsShown > 0 && !watcher.dialogOpen(); }, 15000));
    QCOMPARE(watcher.urls, QStringList({refusedUrl, icecast.url(kMount)}));
    QVERIFY(fixture.window()->playing());
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Stop"));
    QCOMPARE(fixture.trayState(), 1);
    QCOMPARE(fixture.labelText("lStationNameTxt"), QStringLiteral("Test FM"));
    QCOMPARE(fixture.labelText("lGenreTxt"), QStringLiteral("Test"));

    QVERIFY(pumpUntil([&] { return fixture.historyEntries().size() >= 2; }, 5000));
    QCOMPARE(fixture.historyEntries(),
             QStringList({"S:" + kStation, QStringLiteral("T:First Artist - First Song")}));
    QCOMPARE(fixture.labelText("lTrackNameTxt"), QStringLiteral("First Artist - First Song"));

    // A title set while the station plays arrives through the metadata sync.
    QVERIFY(icecast.setSong(kMount, "Second Artist - Second Song"));
    QVERIFY(pumpUntil([&] { return fixture.historyEntries().size() >= 3; }, 10000));
    QCOMPARE(fixture.historyEntries().at(2), QStringLiteral("T:Second Artist - Second Song"));
    QCOMPARE(fixture.labelText("lTrackNameTxt"), QStringLiteral("Second Artist - Second Song"));
    QCOMPARE(fixture.trayToolTip(), QStringLiteral("Second Artist - Second Song"));

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(1000));
    const QVector<float> tail = left.mid(qMax(0, left.size() - PulseMonitor::rate / 2));
    QVERIFY2(PulseMonitor::rms(tail) > 0.05, QByteArray::number(PulseMonitor::rms(tail)));
    QCOMPARE(PulseMonitor::dominantFrequency(tail), 440.0);
}

// New Ogg comments start a new chain, which the Ogg change sync reports.
void TestPlayback::oggChainChangesTheTrack()
{
    QVERIFY(fixture.create("Local\n Ogg Test\t\t" + icecast.url(kOggMount).toUtf8() + "\t\n"));
    fixture.queuePlayButton("Ogg Test");
    DialogWatcher watcher(fixture.window());
    QVERIFY(pumpUntil([&] { return watcher.dialogsShown > 0 && !watcher.dialogOpen(); }, 15000));
    QVERIFY(fixture.window()->playing());

    QVERIFY(icecast.setArtistTitle(kOggMount, "Ogg Artist", "Ogg Title"));
    QVERIFY(pumpUntil(
        [&] {
            return fixture.labelText("lTrackNameTxt") == QLatin1String("Ogg Artist - Ogg Title");
        },
        15000));
    QCOMPARE(fixture.historyEntries().value(0), "S:Ogg Test");
    QCOMPARE(fixture.historyEntries().last(), QStringLiteral("T:Ogg Artist - Ogg Title"));
    QVERIFY(fixture.window()->playing());
}

void TestPlayback::lostServerIsReconnected()
{
    QVERIFY(startStation());
    {
        DialogWatcher first(fixture.window());
        QVERIFY(pumpUntil([&] { return first.dialogsShown > 0 && !first.dialogOpen(); }, 15000));
    }
    QVERIFY(fixture.window()->playing());

    const quint16 port = icecast.port();
    icecast.stop();
    DialogWatcher watcher(fixture.window());
    bool sawLostState = false;
    watcher.onTick = [&] {
        if (fixture.trayState() == 2 &&
            fixture.trayToolTip() == QLatin1String("Connection lost: Reconnecting..."))
            sawLostState = true;
    };
    QVERIFY(pumpUntil([&] { return sawLostState; }, 10000));
    // A few refused attempts while the server is away, each after a longer pause.
    QVERIFY(pumpUntil([&] { return playbacktest::traces().count("Retry ping") >= 3; }, 10000));
    QCOMPARE(fixture.trayState(), 2);
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Stop"));

    QString error;
    QVERIFY2(icecast.start(mounts, &error, port), qPrintable(error));
    QVERIFY(pumpUntil([&] { return fixture.historyEntries().count("S:" + kStation) == 2; }, 40000));
    QVERIFY(fixture.window()->playing());
    QCOMPARE(fixture.trayState(), 1);
    QVERIFY2(watcher.dialogsShown <= 1, qPrintable(QString::number(watcher.dialogsShown)));

    // And it keeps playing: the tone reaches the sink again.
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(1500));
    const QVector<float> tail = left.mid(qMax(0, left.size() - PulseMonitor::rate / 2));
    QCOMPARE(PulseMonitor::dominantFrequency(tail), 440.0);
    QVERIFY(fixture.window()->playing());
}

void TestPlayback::volumeFollowsOutputAndMuteRestores()
{
    QVERIFY(fixture.create("Local\n"));
    MainWindow *window = fixture.window();
    auto *slider = window->findChild<QSlider *>(QStringLiteral("slVolume"));
    auto *mute = window->findChild<QPushButton *>(QStringLiteral("pbMute"));

    // A volume changed elsewhere shows at the next status tick, whole percent.
    BASS_SetVolume(0.567f);
    window->updateTimeout();
    QCOMPARE(slider->value(), 56);
    QCOMPARE(qRound(BASS_GetVolume() * 100), 56);

    mute->click();
    QCOMPARE(BASS_GetVolume(), 0.0f);
    window->updateTimeout();
    QCOMPARE(slider->value(), 0);
    mute->click();
    QCOMPARE(qRound(BASS_GetVolume() * 100), 56);
    window->updateTimeout();
    QCOMPARE(slider->value(), 56);

    // Moving the slider while muted is heard at once; unmuting then restores the
    // volume saved when mute was switched on.
    mute->click();
    slider->setValue(30);
    QCOMPARE(qRound(BASS_GetVolume() * 100), 30);
    mute->click();
    QCOMPARE(qRound(BASS_GetVolume() * 100), 56);
}

// -1234 stands for the code of the library call that just failed.
void TestPlayback::errorBoxNamesTheLastFailure()
{
    QVERIFY(fixture.create("Local\n"));
    QVERIFY(!BASS_ChannelPlay(0xdead, false));
    fixture.window()->Error("\n BASS_ChannelPlay of URL failed \n", -1234, false);
    QMessageBox *box = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *candidate = qobject_cast<QMessageBox *>(widget); candidate && widget->isVisible())
            box = candidate;
    }
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), QStringLiteral("Wavoria"));
    QCOMPARE(box->text(), QStringLiteral("\n\n BASS_ChannelPlay of URL failed \n   \n"
                                         "(error code: 5)   \ninvalid handle   \n"));
}

QTEST_MAIN(TestPlayback)
#include "tst_playback.moc"

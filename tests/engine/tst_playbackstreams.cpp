// Streams as broadcasters serve them, played through the main window and
// heard at the null sink: a live HLS presentation picked from the station
// tree, and an Icecast station whose link stops passing bytes for 12 s.
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include "tests/engine/playbackfixture.h"
#include "tests/support/hlsfeed.h"
#include "tests/support/icecastserver.h"
#include "tests/support/icyserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/stallrelay.h"
#include "ui/mainwindow.h"

using playbacktest::DialogWatcher;
using testsupport::HlsFeed;
using testsupport::IcecastServer;
using testsupport::IcyServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::StallRelay;

namespace {

constexpr int kRate = PulseMonitor::rate;

int frames(const QByteArray &pRecorded)
{
    return int(pRecorded.size() / 4);
}

// Records for ms more while the window's event loop runs, so that its timers
// and the library's events go on as in the program.
QByteArray recordPumping(PulseMonitor &pMonitor, int pMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    pumpUntil(
        [&] {
            pMonitor.record(0);
            return elapsed.elapsed() >= pMs;
        },
        pMs + 1000);
    return pMonitor.record(0);
}

// Records until pFrames frames have come, pumping events: on a loaded machine
// the monitor's capture can start a second late. Gives up after pMs.
QByteArray recordFramesPumping(PulseMonitor &pMonitor, int pFrames, int pMs)
{
    pumpUntil([&] { return frames(pMonitor.record(0)) >= pFrames; }, pMs);
    return pMonitor.record(0);
}

bool messageBoxShown()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMessageBox *>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TestPlaybackStreams : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void hlsStationPlaysFromTheTree_data();
    void hlsStationPlaysFromTheTree();
    void finishedProgrammePlaysToItsEndAndStops();
    void outageOf12SecondsEndsWithoutAFailure();
    void silentlyDeadConnectionGivesWayToASecondOne();

private:
    QTemporaryDir dir_;
    IcyServer hlsServer_;
    HlsFeed ts_, fmp4_;
    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
};

void TestPlaybackStreams::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() << QStringLiteral("parec"));
    WAVORIA_REQUIRE_TEST_SOUND_SERVER();
    QVERIFY(dir_.isValid());
    QVERIFY(hlsServer_.start());
    hlsServer_.serveDirectory(dir_.path());
    QString error;
    QVERIFY2(ts_.start(dir_.path() + "/ts", {false, false, 440, 128}, &error), qPrintable(error));
    QVERIFY2(fmp4_.start(dir_.path() + "/fmp4", {true, false, 550, 128}, &error),
             qPrintable(error));
    QVERIFY2(icecast_.start({{QStringLiteral("/live.mp3"), QStringLiteral("mp3"), 440}}, &error),
             qPrintable(error));
    for (HlsFeed *feed : {&ts_, &fmp4_})
        QVERIFY(feed->waitForSegments(3, 15000));
}

void TestPlaybackStreams::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

void TestPlaybackStreams::hlsStationPlaysFromTheTree_data()
{
    QTest::addColumn<QString>("playlist");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<bool>("doubleClick"); // otherwise Return on the current row
    QTest::addRow("AAC in MPEG-TS, Return") << "/ts/live.m3u8" << 440 << false;
    QTest::addRow("AAC in fragmented MP4, double click") << "/fmp4/live.m3u8" << 550 << true;
}

// The station's one URL is the live playlist: the window buffers and plays it,
// and the tone lasts 20 s without a gap while the playlist is loaded again
// and again.
void TestPlaybackStreams::hlsStationPlaysFromTheTree()
{
    QFETCH(QString, playlist);
    QFETCH(int, frequency);
    QFETCH(bool, doubleClick);
    QVERIFY(fixture_.create("Local\n Live HLS\t\t" + hlsServer_.url(playlist).toUtf8() + "\t\n"));
    DialogWatcher watcher(fixture_.window());
    if (doubleClick) {
        auto *tree = fixture_.window()->findChild<QTreeView *>(QStringLiteral("radioTree"));
        const QModelIndex index = fixture_.viewIndex(QStringLiteral("Live HLS"));
        tree->scrollTo(index);
        // As the window system sends it: press and release, then the double click.
        const QPoint centre = tree->visualRect(index).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
    } else {
        fixture_.activate(QStringLiteral("Live HLS"));
    }
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 20000));
    QVERIFY(pumpUntil([&] { return !watcher.dialogOpen(); }, 2000));
    QCOMPARE(watcher.dialogsShown, 1);
    QCOMPARE(fixture_.historyEntries().value(0), QStringLiteral("S:Live HLS"));

    const int loadsBefore = hlsServer_.requestCount(playlist.toLatin1());
    auto *bufferBar = fixture_.window()->findChild<QProgressBar *>("pbBufferStatus");
    int lowestBuffer = 100;
    int highestBuffer = 0;
    watcher.onTick = [&] {
        lowestBuffer = qMin(lowestBuffer, bufferBar->value());
        highestBuffer = qMax(highestBuffer, bufferBar->value());
    };
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    const QVector<float> left =
        PulseMonitor::leftChannel(recordFramesPumping(monitor, 20500 * kRate / 1000, 26000));
    monitor.stop();
    const QString fault = PulseMonitor::steadyToneFault(left, 20, frequency);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // Reloaded when the reader has fetched every segment it knows: every 2 s
    // at the live edge, every 6 s or so while it stays three segments behind.
    const int refreshes = hlsServer_.requestCount(playlist.toLatin1()) - loadsBefore;
    QVERIFY2(refreshes >= 3, QByteArray::number(refreshes));
    QVERIFY(fixture_.window()->playing());
    QCOMPARE(fixture_.trayState(), 1);
    // Segments arrive whole, one every two seconds: the bar rises and falls.
    fprintf(stderr, "  buffer bar %d%% to %d%%, %d playlist loads in 20 s\n", lowestBuffer,
            highestBuffer, refreshes);
    QVERIFY(highestBuffer > 0);
}

// A finished programme (its playlist ends with EXT-X-ENDLIST): two segments play,
// then the window stops as after Stop, with no new attempt and one history line.
void TestPlaybackStreams::finishedProgrammePlaysToItsEndAndStops()
{
    QFile live(dir_.path() + "/ts/live.m3u8");
    QVERIFY(live.open(QIODevice::ReadOnly));
    QStringList segments;
    for (const QByteArray &line : live.readAll().split('\n'))
        if (line.endsWith(".ts"))
            segments << QString::fromLatin1(line);
    QVERIFY(segments.size() >= 2);
    QVERIFY(QDir(dir_.path()).mkpath("vod"));
    QByteArray vod = "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n"
                     "#EXT-X-PLAYLIST-TYPE:VOD\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < 2; ++i) {
        QVERIFY(QFile::copy(dir_.path() + "/ts/" + segments.at(i),
                            dir_.path() + QStringLiteral("/vod/part%1.ts").arg(i)));
        vod += "#EXTINF:2.0,\npart" + QByteArray::number(i) + ".ts\n";
    }
    vod += "#EXT-X-ENDLIST\n";
    QFile list(dir_.path() + "/vod/programme.m3u8");
    QVERIFY(list.open(QIODevice::WriteOnly) && list.write(vod) == vod.size());
    list.close();

    QVERIFY(fixture_.create("Local\n Programme\t\t" +
                            hlsServer_.url("/vod/programme.m3u8").toUtf8() + "\t\n"));
    QSignalSpy failures(fixture_.window()->playback(), &PlaybackController::connectionFailed);
    fixture_.activate(QStringLiteral("Programme"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    QSignalSpy attempts(fixture_.window()->playback(), &PlaybackController::connectingStarted);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(pumpUntil([&] { return fixture_.playButtonText() == "Play"; }, 15000));
    fprintf(stderr, "  stopped %lld ms after the sound began\n", clock.elapsed());
    QVERIFY2(clock.elapsed() > 2000, "stopped before the programme was heard");
    // Time enough for a new attempt, were there one.
    QVERIFY(!attempts.wait(3000));
    QCOMPARE(fixture_.playButtonText(), QString("Play"));
    QVERIFY(!fixture_.window()->playing());
    QCOMPARE(fixture_.trayState(), 0);
    QCOMPARE(failures.count(), 0);
    QVERIFY(!messageBoxShown());
    QCOMPARE(hlsServer_.requestCount("/vod/programme.m3u8"), 1);
    QCOMPARE(fixture_.historyEntries().filter(QRegularExpression("^S:")),
             QStringList{"S:Programme"});
}

// Icecast behind a relay that stops passing bytes for 12 s, longer than the
// audio buffered: the window stays on the station without a failure or a
// progress dialog, and the sound is back within 1.5 s of the link.
void TestPlaybackStreams::outageOf12SecondsEndsWithoutAFailure()
{
    StallRelay relay;
    QVERIFY(relay.start(icecast_.port()));
    const QByteArray url =
        QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(relay.port()).toUtf8();
    QVERIFY(fixture_.create("Local\n Icecast Relay\t\t" + url + "\t\n"));
    fixture_.activate(QStringLiteral("Icecast Relay"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));

    PlaybackController *playback = fixture_.window()->playback();
    QSignalSpy failures(playback, &PlaybackController::connectionFailed);
    DialogWatcher watcher(fixture_.window());
    bool boxShown = false;
    int lowestBuffer = 100;
    watcher.onTick = [&] {
        boxShown = boxShown || messageBoxShown();
        lowestBuffer = qMin(
            lowestBuffer, fixture_.window()->findChild<QProgressBar *>("pbBufferStatus")->value());
    };

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    const int cut = frames(recordPumping(monitor, 4000));
    const int bufferBeforeCut =
        fixture_.window()->findChild<QProgressBar *>("pbBufferStatus")->value();
    lowestBuffer = 100;
    relay.setStalled(true);
    recordPumping(monitor, 12000);
    relay.setStalled(false);
    const int lowestDuringOutage = lowestBuffer;
    const int back = frames(monitor.record(0));
    const QVector<float> left = PulseMonitor::leftChannel(recordPumping(monitor, 5000));
    monitor.stop();

    QVERIFY2(PulseMonitor::rms(left.mid(cut - kRate, kRate)) > 0.05, "no sound before the outage");
    int soundBackAt = -1;
    for (const auto &silence : PulseMonitor::silences(left)) {
        if (silence.length >= kRate / 10 && silence.start <= back &&
            silence.start + silence.length > back)
            soundBackAt = silence.start + silence.length;
    }
    // More than the buffered audio: the sink fell silent before the link came back.
    QVERIFY2(soundBackAt >= 0, "no silence when the link came back");
    const int backMs = (soundBackAt - back) * 1000 / kRate;
    fprintf(
        stderr,
        "  sound back %d ms after the link; %d connection(s) through the relay; buffer bar %d%% "
        "before the cut, lowest %d%%\n",
        backMs, relay.connections(), bufferBeforeCut, lowestDuringOutage);
    QVERIFY2(backMs <= 1500, QByteArray::number(backMs) + " ms");
    QVERIFY2(PulseMonitor::rms(left.mid(left.size() - kRate, kRate)) > 0.05, "no sound at the end");

    QCOMPARE(failures.count(), 0);
    QCOMPARE(watcher.dialogsShown, 0);
    QVERIFY(!boxShown);
    QVERIFY(fixture_.window()->playing());
    QCOMPARE(fixture_.trayState(), 1);
}

// The connection dies without a FIN or RST (a Wi-Fi or VPN switch, a NAT that
// forgot it) while new connections pass: the player opens a second one while
// the first plays on from its buffer, and the sound goes on without a gap,
// the dialog, a failure or a second station line; the recording goes on in a
// file of its own.
void TestPlaybackStreams::silentlyDeadConnectionGivesWayToASecondOne()
{
    StallRelay relay;
    QVERIFY(relay.start(icecast_.port()));
    QTemporaryDir recordings;
    const QByteArray url =
        QStringLiteral("http://127.0.0.1:%1/live.mp3").arg(relay.port()).toUtf8();
    QVERIFY(fixture_.create("Local\n Icecast Relay\t\t" + url + "\t\n",
                            "servicehost=\nrecpath=" + recordings.path().toUtf8() + "/\n"));
    fixture_.activate(QStringLiteral("Icecast Relay"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    QTest::mouseClick(fixture_.window()->findChild<QPushButton *>("pbRecord"), Qt::LeftButton);

    PlaybackController *playback = fixture_.window()->playback();
    QSignalSpy failures(playback, &PlaybackController::connectionFailed);
    DialogWatcher watcher(fixture_.window());
    bool boxShown = false;
    watcher.onTick = [&] {
        boxShown = boxShown || messageBoxShown();
    };
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    const int cut = frames(recordPumping(monitor, 2000));
    const int before = relay.connections();
    QElapsedTimer sinceCut;
    sinceCut.start();
    relay.blackHoleOpenConnections();
    QVERIFY(pumpUntil([&] { return relay.connections() > before; }, 5000));
    const qint64 secondAfterMs = sinceCut.elapsed();
    const QVector<float> left = PulseMonitor::leftChannel(recordPumping(monitor, 6000));
    monitor.stop();

    int longestSilence = 0;
    for (const auto &silence : PulseMonitor::silences(left)) {
        if (silence.start + silence.length > cut - kRate)
            longestSilence = qMax(longestSilence, silence.length);
    }
    fprintf(stderr, "  second connection %lld ms after the cut; longest silence %d ms\n",
            secondAfterMs, longestSilence * 1000 / kRate);
    QVERIFY2(longestSilence < kRate / 10, QByteArray::number(longestSilence * 1000 / kRate));
    QVERIFY2(PulseMonitor::rms(left.mid(left.size() - kRate, kRate)) > 0.05, "no sound at the end");
    QCOMPARE(failures.count(), 0);
    QCOMPARE(watcher.dialogsShown, 0);
    QVERIFY(!boxShown);
    QVERIFY(playback->isPlaying());
    QCOMPARE(fixture_.historyEntries().filter(QRegularExpression("^S:")).size(), 1);

    QTest::mouseClick(fixture_.window()->findChild<QPushButton *>("pbRecord"), Qt::LeftButton);
    const QStringList files = QDir(recordings.path()).entryList(QDir::Files);
    QCOMPARE(files.size(), 2);
    for (const QString &file : files)
        QVERIFY2(testsupport::probeMedia(recordings.filePath(file)).valid, qPrintable(file));
}

QTEST_MAIN(TestPlaybackStreams)
#include "tst_playbackstreams.moc"

// Pausing live radio through the real window, on an Icecast station whose
// tone and title change every 10 s: P pauses (the sound stops, playerctl says
// Paused, the window counts how far behind live it is), P again plays on with
// the track it paused in, then the next ones in order, without a gap; a pause
// longer than what the station keeps plays on from the oldest moment kept; a
// full disk turns pausing off with one notice and the station plays on live.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include "engine/playbackcontroller.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/client.h"
#include "tests/support/hlsfeed.h"
#include "tests/support/icecastserver.h"
#include "tests/support/icyserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/tonefeed.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::ToneFeed;

namespace {

constexpr double kTrackSeconds = 10.0;
const QString kMount = QStringLiteral("/tracks.mp3");

QString playerctl(const QStringList &pArgs)
{
    return testsupport::runClient(QStringList{"playerctl", "-p", "wavoria"} + pArgs).trimmed();
}

void waitMs(int pMs)
{
    QElapsedTimer clock;
    clock.start();
    pumpUntil([&] { return clock.elapsed() >= pMs; }, pMs + 1000);
}

// The tone the sink plays now (its last 300 ms; 0 for silence).
double toneNow(PulseMonitor &pMonitor)
{
    return PulseMonitor::toneAtEnd(pMonitor.recorded(), 300, 0.001);
}

// Waits until the sink plays pHz.
bool hears(PulseMonitor &pMonitor, double pHz, int pTimeoutMs)
{
    return pumpUntil([&] { return toneNow(pMonitor) == pHz; }, pTimeoutMs);
}

} // namespace

class TestPauseWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pauseAndPlayOn();
    void backAndLive();
    void pauseLongerThanKept();
    void fullDiskPlaysOnLive();
    void connectionLostWhilePaused();
    void recordsWhatIsHeard();
    void backAcrossAnOggChain();
    void pauseOtherFormats_data();
    void pauseOtherFormats();

private:
    bool start(const QByteArray &pConfig);
    int shownTrack() const { return ToneFeed::trackOf(fixture_.labelText("lTrackNameTxt")); }
    void pressP();
    QAction *trayEntry(const QString &pText) const;

    IcecastServer icecast_;
    std::unique_ptr<ToneFeed> feed_;
    playbacktest::PlaybackFixture fixture_;
};

void TestPauseWindow::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() +
                                  QStringList{"parec", "playerctl", "xdotool"});
    feed_ = std::make_unique<ToneFeed>(kTrackSeconds);
    QVERIFY(
        feed_->start([this](const QString &pTitle) { return icecast_.setSong(kMount, pTitle); }));
    QString error;
    QVERIFY2(icecast_.start({{kMount, "mp3", 0, feed_->path(), 2000}}, &error), qPrintable(error));
    feed_->mountIsLive();
}

void TestPauseWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

bool TestPauseWindow::start(const QByteArray &pConfig)
{
    if (!fixture_.create("Local\n Tracks\t\t" + icecast_.url(kMount).toUtf8() + "\t\n", pConfig))
        return false;
    fixture_.pressPlay("Tracks");
    return pumpUntil([&] { return fixture_.window()->playing() && shownTrack() > 0; }, 20000) &&
           pumpUntil([&] { return fixture_.window()->playback()->canPause(); }, 3000);
}

// The key, as the user types it into the window; answered when it returns.
QAction *TestPauseWindow::trayEntry(const QString &pText) const
{
    for (QAction *action :
         fixture_.window()->findChild<QSystemTrayIcon *>()->contextMenu()->actions()) {
        if (action->text() == pText)
            return action;
    }
    return nullptr;
}

void TestPauseWindow::pressP()
{
    MainWindow *window = fixture_.window();
    const bool paused = window->playback()->isPaused();
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    const QString id = QString::number(window->winId());
    QCOMPARE(QProcess::execute("xdotool", {"windowfocus", "--sync", id}), 0);
    QCOMPARE(QProcess::execute("xdotool", {"key", "p"}), 0);
    QVERIFY(pumpUntil([&] { return window->playback()->isPaused() != paused; }, 3000));
}

void TestPauseWindow::pauseAndPlayOn()
{
    QVERIFY(start("servicehost=\ntimeshift=30\n"));
    MainWindow *window = fixture_.window();
    QVERIFY(pumpUntil([] { return playerctl({"status"}) == "Playing"; }, 5000));

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(pumpUntil([&] { return toneNow(monitor) == ToneFeed::frequency(shownTrack()); }, 3000));
    const int pausedIn = shownTrack();
    const double pausedTone = toneNow(monitor);
    QCOMPARE(pausedTone, double(ToneFeed::frequency(pausedIn)));
    pressP();
    QVERIFY(window->playback()->isPaused());
    QVERIFY(pumpUntil([] { return playerctl({"status"}) == "Paused"; }, 3000));
    QVERIFY(pumpUntil([&] { return PulseMonitor::toneAtEnd(monitor.recorded(), 200, 0.001) == 0; },
                      1000));
    const int liveAtPause = feed_->track();

    waitMs(15000);
    QVERIFY2(feed_->track() > liveAtPause, "the station did not move on");
    // Behind by the pause, as the window and the tray say it.
    const QString behind = fixture_.labelText("lBehindTxt");
    QVERIFY2(behind == QString::fromUtf8("\u22120:15") || behind == QString::fromUtf8("\u22120:14"),
             qPrintable(behind));
    QCOMPARE(shownTrack(), pausedIn);
    const int recordedAtResume = monitor.recorded().size();

    // On from where it paused: the same track, then the next in order.
    pressP();
    QVERIFY(!window->playback()->isPaused());
    QVERIFY(pumpUntil([] { return playerctl({"status"}) == "Playing"; }, 3000));
    QVERIFY(hears(monitor, pausedTone, 2000));
    QCOMPARE(shownTrack(), pausedIn);
    QVERIFY2(pumpUntil([&] { return shownTrack() == pausedIn + 1; }, 12000),
             qPrintable(fixture_.labelText("lTrackNameTxt")));
    QVERIFY(hears(monitor, ToneFeed::frequency(pausedIn + 1), 2000));
    waitMs(1000);
    // No gap in the sound since it played on (its first 300 ms aside: the
    // output starting again).
    const QByteArray after = monitor.recorded().mid(recordedAtResume);
    const QVector<float> left = PulseMonitor::leftChannel(after);
    int firstSound = 0;
    while (firstSound < left.size() && std::fabs(left[firstSound]) < 0.01f)
        ++firstSound;
    const QVector<float> played = left.mid(firstSound + PulseMonitor::rate * 3 / 10);
    for (const PulseMonitor::Silence &gap : PulseMonitor::silences(played))
        QVERIFY2(gap.length < PulseMonitor::rate / 10,
                 qPrintable(QString("a gap of %1 ms").arg(gap.length * 1000 / PulseMonitor::rate)));
    // Still behind by the pause.
    QVERIFY(window->playback()->behindMs() >= 14000);

    // playerctl toggles it too; Stop ends it all.
    playerctl({"play-pause"});
    QVERIFY(pumpUntil([&] { return window->playback()->isPaused(); }, 3000));
    playerctl({"play-pause"});
    QVERIFY(pumpUntil([&] { return !window->playback()->isPaused(); }, 3000));
    window->StopPlayback();
    QVERIFY(!window->playback()->isPaused());
    QCOMPARE(fixture_.labelText("lBehindTxt"), QString());
}

// After a pause of 35 s: Live plays the track that is live, Back 30 s the one
// of 30 s before (its title shows again, the history gets no second line), and
// playerctl's position says the same as the window.
void TestPauseWindow::backAndLive()
{
    QVERIFY(start("servicehost=\ntimeshift=30\n"));
    MainWindow *window = fixture_.window();
    pressP();
    waitMs(35000);
    pressP();
    QVERIFY(window->playback()->behindMs() >= 34000);

    // Live, from the tray.
    QAction *live = trayEntry("Live");
    QVERIFY(live && live->isEnabled());
    live->trigger();
    QVERIFY(pumpUntil([&] { return std::abs(shownTrack() - feed_->track()) <= 0; }, 3000));
    QCOMPARE(fixture_.labelText("lBehindTxt"), QString());
    QVERIFY(pumpUntil([&] { return !trayEntry("Live")->isEnabled(); }, 1000));
    waitMs(1000);
    const int liveTrack = shownTrack();

    // Back 30 s, with the key: three tracks of 10 s earlier.
    const QStringList historyBefore = fixture_.historyEntries();
    MainWindow *w = window;
    w->activateWindow();
    QTRY_VERIFY(w->isActiveWindow());
    QCOMPARE(QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(w->winId())}),
             0);
    QCOMPARE(QProcess::execute("xdotool", {"key", "alt+Left"}), 0);
    QVERIFY2(pumpUntil([&] { return liveTrack - shownTrack() >= 2; }, 3000),
             qPrintable(fixture_.labelText("lTrackNameTxt")));
    QVERIFY2(liveTrack - shownTrack() <= 4, qPrintable(fixture_.labelText("lTrackNameTxt")));
    const QString behind = fixture_.labelText("lBehindTxt");
    QVERIFY2(behind.startsWith(QString::fromUtf8("\u22120:3")) ||
                 behind == QString::fromUtf8("\u22120:29"),
             qPrintable(behind));
    // playerctl's position, from the oldest moment kept, agrees with it.
    const double position = playerctl({"position"}).toDouble();
    const double expected =
        double(window->playback()->keptMs() - window->playback()->behindMs()) / 1000;
    QVERIFY2(std::fabs(position - expected) < 1.0,
             qPrintable(QString("playerctl %1 s, window %2 s").arg(position).arg(expected)));
    waitMs(1500);
    // Heard again, not logged again.
    QCOMPARE(fixture_.historyEntries(), historyBefore);

    // playerctl moves it too: 20 s on.
    playerctl({"position", "20+"});
    QVERIFY2(pumpUntil([&] { return window->playback()->behindMs() < 15000; }, 3000),
             qPrintable(QString::number(window->playback()->behindMs())));
}

void TestPauseWindow::pauseLongerThanKept()
{
    // A minute kept; paused for 80 s: it plays on from about a minute ago.
    QVERIFY(start("servicehost=\ntimeshift=1\n"));
    MainWindow *window = fixture_.window();
    pressP();
    QVERIFY(window->playback()->isPaused());
    waitMs(80000);
    const int live = feed_->track();
    pressP();
    QVERIFY(pumpUntil([&] { return shownTrack() > 0; }, 3000));
    waitMs(1500);
    const int heard = shownTrack();
    qInfo("live %d, heard %d", live, heard);
    QVERIFY2(live - heard >= 5 && live - heard <= 7,
             qPrintable(QString("live %1, heard %2").arg(live).arg(heard)));
    QVERIFY(window->playback()->behindMs() <= 60000);
}

// The store's disk fills up (a 4 MB disk of the test's own): one notice,
// pausing is off, and the station plays on.
void TestPauseWindow::fullDiskPlaysOnLive()
{
    const QString disk = qEnvironmentVariable("WAVORIA_SMALL_DISK");
    if (disk.isEmpty())
        QSKIP("needs the small disk of run-with-small-disk.sh (root)");
    QVERIFY(start("servicehost=\ntimeshift=30\ntimeshiftpath=" + disk.toUtf8() + "\n"));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QFile filler(disk + "/filler");
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray block(64 * 1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    const auto ended = [] {
        int count = 0;
        for (const QString &line : playbacktest::traces())
            count += line.contains("Time shift ended") ? 1 : 0;
        return count;
    };
    QVERIFY2(pumpUntil([&] { return ended() == 1; }, 30000), "the store did not give up");
    QVERIFY(!fixture_.window()->playback()->canPause());
    waitMs(3000);
    QCOMPARE(ended(), 1);
    QCOMPARE(PulseMonitor::toneAtEnd(monitor.recorded(), 500, 0.001),
             double(ToneFeed::frequency(shownTrack())));
    QVERIFY(fixture_.window()->playing());
    QFile::remove(disk + "/filler");
}

// The server goes while the station is paused, and comes back: the station
// connects again by itself and keeps what comes after what it had. Resumed,
// it plays what it had, then what came after the gap, without a new start.
void TestPauseWindow::connectionLostWhilePaused()
{
    IcecastServer server;
    QString error;
    QVERIFY2(server.start({{"/tone.mp3", "mp3", 660}}, &error), qPrintable(error));
    QVERIFY(fixture_.create("Local\n Tone\t\t" + server.url("/tone.mp3").toUtf8() + "\t\n",
                            "servicehost=\ntimeshift=30\n"));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    fixture_.pressPlay("Tone");
    QVERIFY(pumpUntil([&] { return fixture_.window()->playback()->canPause(); }, 20000));
    PlaybackController *playback = fixture_.window()->playback();
    QSignalSpy states(playback, &PlaybackController::stateChanged);
    pressP();
    waitMs(5000);
    const quint16 port = server.port();
    server.stop();
    waitMs(3000);
    // Back, with another tone.
    QVERIFY2(server.start({{"/tone.mp3", "mp3", 880}}, &error, port), qPrintable(error));
    waitMs(6000);
    pressP();
    QVERIFY(hears(monitor, 660.0, 3000));
    QVERIFY2(hears(monitor, 880.0, 15000), "what came after the gap was not kept");
    QVERIFY(playback->isPlaying());
    QVERIFY2(states.isEmpty(), "the station started again instead");
    // Behind by the pause less the gap: live moved on without it.
    QVERIFY2(playback->behindMs() < 14000, qPrintable(QString::number(playback->behindMs())));
}

// A recording started while 10 s behind live records what is heard: the
// earlier track's tone, in a file named after it.
void TestPauseWindow::recordsWhatIsHeard()
{
    QTemporaryDir recordings;
    QVERIFY(start("servicehost=\ntimeshift=30\nrecpath=" + recordings.path().toUtf8() + "\n"));
    MainWindow *window = fixture_.window();
    // Paused right after a track began, for one track's length.
    QVERIFY(pumpUntil([&] { return shownTrack() > 0 && shownTrack() == feed_->track(); }, 12000));
    const int first = shownTrack();
    QVERIFY(pumpUntil([&] { return shownTrack() == first + 1; }, 12000));
    waitMs(1000);
    pressP();
    waitMs(10000);
    pressP();
    waitMs(1000);
    const int heard = shownTrack();
    QCOMPARE(heard, first + 1);
    QCOMPARE(feed_->track(), heard + 1); // live is a track on
    auto *record = window->findChild<QPushButton *>("pbRecord");
    QVERIFY(record->isEnabled());
    QTest::mouseClick(record, Qt::LeftButton);
    waitMs(3000);
    QTest::mouseClick(record, Qt::LeftButton);
    QStringList files;
    QVERIFY(pumpUntil(
        [&] { return !(files = QDir(recordings.path()).entryList(QDir::Files)).isEmpty(); }, 5000));
    QVERIFY2(files.first().contains(ToneFeed::title(heard)), qPrintable(files.join(", ")));
    QString errors;
    const QByteArray pcm = testsupport::decodeToPcm(recordings.filePath(files.first()), &errors);
    const QVector<float> left = PulseMonitor::leftChannel(pcm);
    QVERIFY2(left.size() > PulseMonitor::rate * 2, qPrintable(errors));
    QCOMPARE(PulseMonitor::dominantFrequency(left.mid(PulseMonitor::rate / 2, PulseMonitor::rate)),
             double(ToneFeed::frequency(heard)));
}

// An Ogg station whose tracks are chains: back across a chain's border into
// the middle of the earlier chain, its title shows again and its sound plays
// (not the later chain's, nor a skip to it), and the history has it once.
void TestPauseWindow::backAcrossAnOggChain()
{
    ToneFeed feed(kTrackSeconds);
    IcecastServer ogg;
    const QString mount = QStringLiteral("/tracks.ogg");
    QVERIFY(
        feed.start([&](const QString &pTitle) { return ogg.setArtistTitle(mount, "A", pTitle); }));
    QString error;
    QVERIFY2(ogg.start({{mount, "vorbis", 0, feed.path(), 2000}}, &error), qPrintable(error));
    feed.mountIsLive();
    QVERIFY(fixture_.create("Local\n Tracks\t\t" + ogg.url(mount).toUtf8() + "\t\n",
                            "servicehost=\ntimeshift=30\n"));
    fixture_.pressPlay("Tracks");
    // The tracks the station titled itself (each a chain of its own).
    const auto track = [this] {
        const QString shown = fixture_.labelText("lTrackNameTxt");
        return shown.startsWith("A - Track ") ? shown.mid(10).toInt() : 0;
    };
    QVERIFY(pumpUntil([&] { return track() > 0; }, 20000));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playback()->canPause(); }, 3000));
    // A chain heard for at least 5 s, and the next one begun.
    int earlier = 0;
    QElapsedTimer shownFor;
    do {
        earlier = track();
        shownFor.start();
        QVERIFY2(pumpUntil([&] { return track() == earlier + 1; }, 15000),
                 qPrintable(fixture_.labelText("lTrackNameTxt")));
    } while (shownFor.elapsed() < 5000);
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(hears(monitor, ToneFeed::frequency(earlier + 1), 3000));
    const QStringList historyBefore = fixture_.historyEntries();

    // Back 4 s from the border: inside the earlier chain, past its start.
    fixture_.window()->playback()->moveBy(-4000);
    QVERIFY2(pumpUntil([&] { return track() == earlier; }, 3000),
             qPrintable(fixture_.labelText("lTrackNameTxt")));
    QVERIFY(hears(monitor, ToneFeed::frequency(earlier), 2000));
    const int earlierHeardAt = monitor.recorded().size();
    // And on again across the border: the later chain, found again.
    QVERIFY2(pumpUntil([&] { return track() == earlier + 1; }, 15000),
             qPrintable(fixture_.labelText("lTrackNameTxt")));
    QVERIFY(hears(monitor, ToneFeed::frequency(earlier + 1), 2000));
    // The earlier chain played on until then (no skip to the later one).
    const QVector<float> before = PulseMonitor::leftChannel(
        monitor.recorded().mid(earlierHeardAt - PulseMonitor::rate * 4 * 3 / 10));
    const QString fault = PulseMonitor::steadyToneFault(before, 2, ToneFeed::frequency(earlier));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(fixture_.historyEntries(), historyBefore);
    feed.stop();
}

void TestPauseWindow::pauseOtherFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Ogg Vorbis") << "ogg";
    QTest::newRow("HLS") << "hls";
}

// Pausing and playing on, without a gap and without a decoder error.
void TestPauseWindow::pauseOtherFormats()
{
    QFETCH(QString, format);
    IcecastServer ogg;
    testsupport::IcyServer web;
    testsupport::HlsFeed hls;
    QTemporaryDir dir;
    QString url;
    QString error;
    if (format == "ogg") {
        QVERIFY2(ogg.start({{"/tone.ogg", "vorbis", 660}}, &error), qPrintable(error));
        url = ogg.url("/tone.ogg");
    } else {
        testsupport::HlsFeed::Options options;
        options.frequency = 660;
        QVERIFY2(hls.start(dir.path(), options, &error), qPrintable(error));
        QVERIFY(hls.waitForSegments(3, 20000));
        web.serveDirectory(dir.path());
        QVERIFY(web.start());
        url = web.url("/live.m3u8");
    }
    QVERIFY(fixture_.create("Local\n Tone\t\t" + url.toUtf8() + "\t\n",
                            "servicehost=\ntimeshift=30\n"));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    fixture_.pressPlay("Tone");
    QVERIFY(pumpUntil([&] { return fixture_.window()->playback()->canPause(); }, 20000));
    QVERIFY(hears(monitor, 660.0, 10000));
    pressP();
    waitMs(6000);
    const int resumedAt = monitor.recorded().size();
    pressP();
    QVERIFY(hears(monitor, 660.0, 3000));
    waitMs(4500);
    // From the first sound on (the output's start aside): 4 s of the tone.
    const QVector<float> left = PulseMonitor::leftChannel(monitor.recorded().mid(resumedAt));
    int first = 0;
    while (first < left.size() && std::fabs(left[first]) < 0.01f)
        ++first;
    const QString fault =
        PulseMonitor::steadyToneFault(left.mid(first + PulseMonitor::rate / 4), 4, 660);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(fixture_.window()->playback()->behindMs() >= 5500);
    for (const QString &line : playbacktest::traces())
        QVERIFY2(!line.contains("rror", Qt::CaseSensitive) || line.contains("errors"),
                 qPrintable(line));
}

QTEST_MAIN(TestPauseWindow)
#include "tst_pausewindow.moc"

// Playback through the main window against a scripted ICY server: metadata
// texts, a buffer that stalls, a download that ends early, the playlist
// re-fetch, every URL failing, Stop during an open, and a 404 while
// reconnecting.
#include <atomic>

#include <QFile>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

#include "engine/trackinfo.h"
#include "stations/radiocl.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icyserver.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"
#include "ui/connectionprogress.h"
#include "ui/mainwindow.h"

using playbacktest::DialogWatcher;
using testsupport::IcyResponse;
using testsupport::IcyServer;
using testsupport::pumpUntil;

namespace {

QByteArray toneMp3()
{
    QFile file(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Station name in Latin-1, genre in UTF-8; the buffer holds 80000 bytes at 128 kbit/s.
const QByteArray kHeaders = "Content-Type: audio/mpeg\r\nicy-name: Radio Caf\xe9\r\n"
                            "icy-genre:Ch\xc3\xa2nson\r\nicy-br:128\r\n";

// Plain MP3 at once, far more than the buffer holds; the connection stays open.
IcyResponse endlessAudio(const QByteArray &pMp3)
{
    IcyResponse response = IcyServer::audio(kHeaders, pMp3);
    response.repeatBody = 8;
    response.after = IcyResponse::After::Hold;
    return response;
}

// Counted by the reader's trace: the network layer may resend a request once
// when the test server drops the connection early.
int playlistFetches()
{
    return int(playbacktest::traces().filter("Getting playlist from").size());
}

IcyResponse notFound()
{
    IcyResponse response;
    response.head = "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\n";
    return response;
}

} // namespace

class TestPlaybackFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void metadataReachesWindowAndHistory_data();
    void metadataReachesWindowAndHistory();
    void stallRestartsOnceOffTheMainThread();
    void slowSteadyServerIsNoStall();
    void downloadEndingCompletesBuffering();
    void stationWithoutUrlsUsesItsPlaylistOnce();
    void everyUrlFailingStopsThePlayer();
    void everyFailureLeadsToTheNextUrl();
    void stopDuringOpenLetsTheOpenFinish_data();
    void stopDuringOpenLetsTheOpenFinish();
    void clientErrorEndsTheReconnecting();
    void serverErrorKeepsReconnectingUntilStop();
    void otherStationWhileReconnectingEndsTheRetries();

private:
    bool createStation(const QByteArray &pTitle, const QByteArray &pPlaylist,
                       const QList<QByteArray> &pUrls);

    IcyServer server;
    QByteArray mp3;
    QByteArray extraStations; // further station lines for the next createStation
    playbacktest::PlaybackFixture fixture;
};

void TestPlaybackFaults::initTestCase()
{
    playbacktest::initTestProgram();
    mp3 = toneMp3();
    QVERIFY(!mp3.isEmpty());
    QVERIFY(server.start());
}

void TestPlaybackFaults::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture.destroy();
    extraStations.clear();
}

bool TestPlaybackFaults::createStation(const QByteArray &pTitle, const QByteArray &pPlaylist,
                                       const QList<QByteArray> &pUrls)
{
    QByteArray line = "Faults\n " + pTitle + '\t' + pPlaylist + '\t';
    for (const QByteArray &url : pUrls)
        line += url + '\t';
    return fixture.create(line + '\n' + extraStations);
}

void TestPlaybackFaults::metadataReachesWindowAndHistory_data()
{
    QTest::addColumn<QByteArray>("meta");  // the blocks up to buffering completion
    QTest::addColumn<QByteArray>("later"); // the blocks after it, reported by the sync
    QTest::addColumn<QString>("track");    // what the window and the history show
    QTest::addColumn<QString>("title");    // playback's current title

    const QByteArray url = "StreamUrl='http://x.invalid/';";
    const auto row = [&](const char *name, const QByteArray &meta, const QString &track) {
        QTest::addRow("%s", name) << meta << meta + url << track << track;
    };
    row("artist and song", "StreamTitle='Artist - Song';", "Artist - Song");
    row("empty title", "StreamTitle='';", "");
    row("latin-1", "StreamTitle='Caf\xe9 del Mar - Sol';", QString::fromUtf8("Café del Mar - Sol"));
    row("semicolon in the title", "StreamTitle='Rock; Roll - Live';StreamUrl='';",
        "Rock; Roll - Live");
    row("control characters", "StreamTitle='Line\r\nbreak\tand\x01\x02tab';", "Line break and tab");
    // Blocks without StreamTitle: no track at all.
    QTest::addRow("no StreamTitle") << url << url << ""
                                    << "";
}

void TestPlaybackFaults::metadataReachesWindowAndHistory()
{
    QFETCH(QByteArray, meta);
    QFETCH(QByteArray, later);
    QFETCH(QString, track);
    QFETCH(QString, title);

    // The tag is read when the handler runs, by then possibly a later block: the
    // first 100000 audio bytes (more than the buffer holds) all carry the same one.
    QList<QByteArray> blocks;
    for (int block = 0; block < 60; ++block)
        blocks << (block < 20 ? meta : later);
    const QByteArray path = "/meta-" + QByteArray::number(qHash(QTest::currentDataTag()));
    IcyResponse response = IcyServer::audio(kHeaders + "icy-metaint:5000\r\n",
                                            IcyServer::interleave(mp3, 5000, blocks, 60));
    response.after = IcyResponse::After::Hold;
    server.setResponse(path, response);
    QVERIFY(createStation("Meta", "", {server.url(path).toUtf8()}));

    fixture.pressPlay("Meta");
    QVERIFY(pumpUntil(
        [&] { return !playbacktest::traces().filter("Shoutcast meta=").filter(later).isEmpty(); },
        15000));
    pumpUntil([] { return false; }, 300); // the queued track text
    QCOMPARE(fixture.labelText("lStationNameTxt"), QString::fromUtf8("Radio Café"));
    QCOMPARE(fixture.labelText("lGenreTxt"), QString::fromUtf8("Chânson"));
    QCOMPARE(fixture.labelText("lTrackNameTxt"), track);
    QCOMPARE(fixture.window()->playback()->trackText(), title);
    QStringList entries = fixture.historyEntries();
    QVERIFY(!entries.isEmpty());
    QCOMPARE(entries.takeFirst(), QStringLiteral("S:Meta"));
    // The later blocks change StreamUrl only: no second line for the same text.
    QCOMPARE(entries, track.isEmpty() ? QStringList() : QStringList{"T:" + track});
}

// The buffer stops growing: the same URL is opened again, once, off the main
// thread, while the window goes on; the second connection buffers to the end.
void TestPlaybackFaults::stallRestartsOnceOffTheMainThread()
{
    IcyResponse stalling = IcyServer::audio(kHeaders, mp3);
    stalling.repeatBody = 4;
    // Half a second of the 128 kbit/s stream: half of the second a fast
    // link's start waits for.
    stalling.pauseAtByte = 8000;
    stalling.pauseMs = 20000;
    IcyResponse slowThenFine = endlessAudio(mp3);
    slowThenFine.headDelayMs = 1000;
    server.setResponses("/stall", {stalling, slowThenFine});
    QVERIFY(createStation("Stall", "", {server.url("/stall").toUtf8()}));

    DialogWatcher watcher(fixture.window());
    fixture.pressPlay("Stall");
    bool windowRanDuringRestart = false;
    bool showedHalfFull = false; // half of what the start needs, in the dialog and the tray
    watcher.onTick = [&] {
        using State = PlaybackController::State;
        if (fixture.window()->playback()->state() == State::Connecting &&
            server.requestCount("/stall") == 2)
            windowRanDuringRestart = true;
        auto *dialog = fixture.window()->findChild<ConnectionProgress *>();
        if (watcher.dialogOpen() && fixture.trayToolTip() == QLatin1String("Buffering 50%") &&
            dialog->findChild<QProgressBar *>("lConnectBar")->value() == 500)
            showedHalfFull = true;
    };
    QVERIFY(pumpUntil([&] { return watcher.dialogsShown > 0 && !watcher.dialogOpen(); }, 15000));
    QVERIFY(windowRanDuringRestart);
    QVERIFY(showedHalfFull);
    QCOMPARE(server.requestCount("/stall"), 2);
    QCOMPARE(fixture.historyEntries().filter("S:"), QStringList{"S:Stall"});
    QVERIFY(fixture.window()->playing());
    QCOMPARE(watcher.dialogsShown, 1);
}

// 8 KiB every half second from the first byte on, no burst: buffering is slow
// but never stalls, so the one connection plays.
void TestPlaybackFaults::slowSteadyServerIsNoStall()
{
    IcyResponse paced = endlessAudio(mp3);
    paced.chunkBytes = 8192;
    paced.chunkIntervalMs = 500;
    server.setResponse("/paced", paced);
    QVERIFY(createStation("Paced", "", {server.url("/paced").toUtf8()}));

    fixture.pressPlay("Paced");
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QCOMPARE(server.requestCount("/paced"), 1);
    QCOMPARE(fixture.historyEntries().filter("S:"), QStringList{"S:Paced"});
}

void TestPlaybackFaults::downloadEndingCompletesBuffering()
{
    IcyResponse shortStream = IcyServer::audio(kHeaders, mp3.left(40000));
    server.setResponse("/short", shortStream);
    QVERIFY(createStation("Short", "", {server.url("/short").toUtf8()}));

    int requestsAtCompletion = 0;
    connect(fixture.window(), &MainWindow::HistoryChanged, this,
            [&] { requestsAtCompletion = server.requestCount("/short"); });
    fixture.pressPlay("Short");
    QVERIFY(pumpUntil([&] { return requestsAtCompletion > 0; }, 10000));
    QCOMPARE(requestsAtCompletion, 1);
    QCOMPARE(fixture.historyEntries().value(0), QStringLiteral("S:Short"));
}

void TestPlaybackFaults::stationWithoutUrlsUsesItsPlaylistOnce()
{
    IcyResponse playlist;
    playlist.head = "HTTP/1.0 200 OK\r\nContent-Type: audio/x-scpls\r\n\r\n";
    playlist.body = "[playlist]\nNumberOfEntries=1\nFile1=" + server.url("/fromlist").toUtf8() +
                    "\nTitle1=From the list\n";
    server.setResponse("/list.pls", playlist);
    server.setResponse("/fromlist", endlessAudio(mp3));
    QVERIFY(createStation("Listed", server.url("/list.pls").toUtf8(), {}));

    DialogWatcher watcher(fixture.window());
    fixture.pressPlay("Listed");
    QVERIFY(pumpUntil([&] { return watcher.dialogsShown > 0 && !watcher.dialogOpen(); }, 15000));
    QVERIFY(watcher.urls.contains("repulling streams from playlist"));
    QVERIFY(fixture.window()->playing());
    QCOMPARE(playlistFetches(), 1);
    QCOMPARE(server.requestCount("/fromlist"), 1);
    QCOMPARE(fixture.historyEntries().value(0), QStringLiteral("S:Listed"));

    QFile list(fixture.appPath() + "radiolist.txt");
    QVERIFY(list.open(QIODevice::ReadOnly));
    QVERIFY2(list.readAll().contains(server.url("/fromlist").toUtf8()), "station list not saved");
}

// Both addresses refused and the playlist gone: the player is back at rest.
void TestPlaybackFaults::everyUrlFailingStopsThePlayer()
{
    const QByteArray first = "http://127.0.0.1:" + QByteArray::number(closedPort()) + "/a";
    const QByteArray second = "http://127.0.0.1:" + QByteArray::number(closedPort()) + "/b";
    server.setResponse("/gone.pls", notFound());
    QVERIFY(createStation("Dead", server.url("/gone.pls").toUtf8(), {first, second}));

    DialogWatcher watcher(fixture.window());
    fixture.pressPlay("Dead");
    QVERIFY(pumpUntil([&] { return fixture.playButtonText() == QLatin1String("Play"); }, 15000));
    QCOMPARE(watcher.urls.mid(0, 3),
             QStringList({first, second, "repulling streams from playlist"}));
    QCOMPARE(playlistFetches(), 1);
    QVERIFY(!fixture.window()->playing());
    QCOMPARE(fixture.trayState(), 0);
    QCOMPARE(fixture.trayToolTip(), QStringLiteral("Wavoria"));
    QVERIFY(fixture.historyEntries().isEmpty());
    QCOMPARE(watcher.dialogsShown, 1);

    // The dialog stays and says why, until the user closes it.
    pumpUntil([] { return false; }, 300);
    QVERIFY(watcher.dialogOpen());
    auto *dialog = fixture.window()->findChild<ConnectionProgress *>();
    QCOMPARE(dialog->findChild<QLabel *>("lURL")->text(),
             QStringLiteral("Connection failed: connection refused"));
    QCOMPARE(dialog->result(), int(ConnectionProgress::Failed));
    auto *close = dialog->findChild<QPushButton *>("pbCancel");
    QCOMPARE(close->text(), QStringLiteral("Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(pumpUntil([&] { return !watcher.dialogOpen(); }, 2000));
    QVERIFY(!QApplication::overrideCursor());
}

// A refused address fails at once: the next attempt may be asked for while
// the worker is still finishing the last one, and must not be lost.
void TestPlaybackFaults::everyFailureLeadsToTheNextUrl()
{
    const QByteArray refused = "http://127.0.0.1:" + QByteArray::number(closedPort());
    QList<QByteArray> urls;
    for (int n = 0; n < 40; ++n)
        urls << refused + "/" + QByteArray::number(n);
    QVERIFY(createStation("Refused", "", urls));

    DialogWatcher watcher(fixture.window());
    fixture.pressPlay("Refused");
    QVERIFY(pumpUntil([&] { return fixture.playButtonText() == QLatin1String("Play"); }, 30000));
    QCOMPARE(playbacktest::traces().filter("trying ").size(), 39);
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Play"));
}

// Stop, or Cancel in the dialog, while the URL is being opened: the open goes
// on, and the stream it brings buffers and plays.
void TestPlaybackFaults::stopDuringOpenLetsTheOpenFinish_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addRow("stop") << false;
    QTest::addRow("cancel") << true;
}

void TestPlaybackFaults::stopDuringOpenLetsTheOpenFinish()
{
    QFETCH(bool, cancel);
    IcyResponse slow = endlessAudio(mp3);
    slow.headDelayMs = 1000;
    const QByteArray path = cancel ? "/slow-cancel" : "/slow-stop";
    server.setResponse(path, slow);
    QVERIFY(createStation("Slow", "", {server.url(path).toUtf8()}));

    DialogWatcher watcher(fixture.window());
    fixture.pressPlay("Slow");
    QVERIFY(pumpUntil([&] { return server.requestCount(path) == 1; }, 5000));
    QVERIFY(watcher.dialogOpen());
    if (cancel)
        fixture.window()
            ->findChild<ConnectionProgress *>()
            ->findChild<QPushButton *>("pbCancel")
            ->click();
    else
        fixture.window()->StopPlayback();
    QVERIFY(pumpUntil([&] { return !fixture.historyEntries().isEmpty(); }, 10000));
    QCOMPARE(fixture.historyEntries().filter("S:"), QStringList{"S:Slow"});
    QVERIFY(fixture.window()->playing());
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Stop"));
    QVERIFY(fixture.window()->playback()->stream() != 0);
    QCOMPARE(server.requestCount(path), 1);
    QCOMPARE(watcher.dialogsShown, 1);
}

// The stream ends; the server then refuses it (403): no further attempts.
void TestPlaybackFaults::clientErrorEndsTheReconnecting()
{
    IcyResponse forbidden;
    forbidden.head = "HTTP/1.0 403 Forbidden\r\nContent-Type: text/plain\r\n\r\n";
    server.setResponses("/once", {IcyServer::audio(kHeaders, mp3.left(40000)), forbidden});
    QVERIFY(createStation("Once", "", {server.url("/once").toUtf8()}));

    fixture.pressPlay("Once");
    QVERIFY(pumpUntil([&] { return server.requestCount("/once") >= 2; }, 15000));
    QVERIFY(pumpUntil([&] { return fixture.playButtonText() == QLatin1String("Play"); }, 5000));
    QVERIFY(!fixture.window()->playing());
    QCOMPARE(fixture.trayState(), 0);
    // Longer than the next pauses would be: nobody asks again.
    pumpUntil([] { return false; }, 2000);
    QCOMPARE(server.requestCount("/once"), 2);
}

// A 503 is worth another try, with growing pauses, until the user stops.
void TestPlaybackFaults::serverErrorKeepsReconnectingUntilStop()
{
    IcyResponse unavailable;
    unavailable.head = "HTTP/1.0 503 Service Unavailable\r\n\r\n";
    server.setResponses("/flaky", {IcyServer::audio(kHeaders, mp3.left(40000)), unavailable});
    QVERIFY(createStation("Flaky", "", {server.url("/flaky").toUtf8()}));

    DialogWatcher watcher(fixture.window());
    fixture.pressPlay("Flaky");
    QVERIFY(pumpUntil([&] { return server.requestCount("/flaky") >= 4; }, 20000));
    QCOMPARE(fixture.trayState(), 2);
    // The reason of the last refused try, under the state.
    QVERIFY(pumpUntil(
        [&] {
            return fixture.trayToolTip() ==
                   QLatin1String("Connection lost: Reconnecting...\nHTTP 503 Service Unavailable");
        },
        2000));
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Stop"));
    QVERIFY(!watcher.dialogOpen());
    // The start and the first reconnect attempt.
    QCOMPARE(watcher.dialogsShown, 2);

    QTest::mouseClick(fixture.window()->findChild<QPushButton *>("pbPlay"), Qt::LeftButton);
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Play"));
    QCOMPARE(fixture.trayState(), 0);
    const int requests = server.requestCount("/flaky");
    pumpUntil([] { return false; }, 2500);
    QCOMPARE(server.requestCount("/flaky"), requests);
}

// The user picks another station while the lost one waits for its next try:
// only the new one is connected, once.
void TestPlaybackFaults::otherStationWhileReconnectingEndsTheRetries()
{
    IcyResponse unavailable;
    unavailable.head = "HTTP/1.0 503 Service Unavailable\r\n\r\n";
    server.setResponses("/lost", {IcyServer::audio(kHeaders, mp3.left(40000)), unavailable});
    // Answering later than the lost station's next try is due.
    IcyResponse other = endlessAudio(mp3);
    other.headDelayMs = 2500;
    server.setResponse("/other", other);
    extraStations = " Other\t\t" + server.url("/other").toUtf8() + "\t\n";
    QVERIFY(createStation("Lost", "", {server.url("/lost").toUtf8()}));

    fixture.pressPlay("Lost");
    // Past the first reconnect attempt, waiting for the next.
    QVERIFY(pumpUntil([&] { return server.requestCount("/lost") >= 3; }, 20000));
    pumpUntil([] { return false; }, 200); // its 503 answered
    DialogWatcher watcher(fixture.window());
    fixture.activate("Other");
    QVERIFY(pumpUntil([&] { return watcher.dialogsShown > 0 && !watcher.dialogOpen(); }, 15000));
    // The dialog stayed until the new station was buffered.
    QCOMPARE(fixture.historyEntries().filter("S:"), QStringList({"S:Lost", "S:Other"}));
    const int lostRequests = server.requestCount("/lost");
    pumpUntil([] { return false; }, 2500);
    QCOMPARE(server.requestCount("/lost"), lostRequests);
    QCOMPARE(server.requestCount("/other"), 1);
    QCOMPARE(watcher.dialogsShown, 1);
    QVERIFY(fixture.window()->playing());
    QCOMPARE(fixture.window()->playingRadio()->StationTitle, QStringLiteral("Other"));
    QCOMPARE(fixture.trayState(), 1);
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Stop"));
    QVERIFY(playbacktest::traces().filter("Recursive call").isEmpty());
}

QTEST_MAIN(TestPlaybackFaults)
#include "tst_playbackfaults.moc"

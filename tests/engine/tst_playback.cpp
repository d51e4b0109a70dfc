// The whole road of one station against a real Icecast server, to the null
// sink: start from the tree, buffering, history, track text, the tone; the
// server going away and coming back; a later pick winning over a slow one;
// Stop by mouse after a start by keyboard; the volume slider and mute; the
// sound server restarting.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTcpServer>
#include <QTreeView>
#include <QtTest>

#include "audio/audiolib.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/client.h"
#include "tests/support/icecastserver.h"
#include "tests/support/icyserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/soundserver.h"
#include "tests/support/testpaths.h"
#include "ui/connectionprogress.h"
#include "ui/mainwindow.h"

using playbacktest::DialogWatcher;
using testsupport::IcecastServer;
using testsupport::IcyResponse;
using testsupport::IcyServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::SoundServer;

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

// What the desktop's media controls say: Playing only while sound plays.
QString desktopStatus()
{
    return testsupport::runClient({"playerctl", "-p", "wavoria", "status"});
}

// The volume of the one stream that plays to the sound server, as pactl shows it.
QString sinkInputVolume()
{
    for (const QByteArray &line : SoundServer::sinkInputDetails().split('\n'))
        if (line.trimmed().startsWith("Volume:"))
            return QString::fromUtf8(line.trimmed());
    return QString();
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
    void laterPickWinsOverASlowOne();
    void keyboardStartThenStopByMouse();
    void volumeFollowsOutputAndMuteRestores();
    void sliderFollowsAnOutsideChangeExactly();
    void soundServerRestartBringsTheToneBack();
    void soundServerLateAtStart();
    void errorBoxNamesTheLastFailure();

private:
    bool createStation();
    bool playStation();

    IcecastServer icecast;
    IcyServer icy;
    const std::vector<IcecastServer::Mount> mounts{{kMount, "mp3", 440},
                                                   {kOggMount, "vorbis", 660}};
    QString refusedUrl;
    playbacktest::PlaybackFixture fixture;
};

void TestPlayback::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() << QStringLiteral("playerctl"));
    QString error;
    QVERIFY2(icecast.start(mounts, &error), qPrintable(error));
    QVERIFY(icy.start());
    refusedUrl = QStringLiteral("http://127.0.0.1:%1/refused.mp3").arg(closedPort());
}

void TestPlayback::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture.destroy();
}

// A station whose first URL is refused and whose second is the Icecast mount.
bool TestPlayback::createStation()
{
    const QByteArray list = "Local\n " + kStation.toUtf8() + "\t\t" + refusedUrl.toUtf8() + '\t' +
                            icecast.url(kMount).toUtf8() + "\t\n";
    return fixture.create(list);
}

// The station started by activating its row, until it plays.
bool TestPlayback::playStation()
{
    if (!createStation())
        return false;
    fixture.activate(kStation);
    return pumpUntil([&] { return fixture.window()->playing(); }, 15000);
}

void TestPlayback::stationPlaysFromTheTree()
{
    QVERIFY(icecast.setSong(kMount, "First Artist - First Song"));
    QVERIFY(createStation());
    DialogWatcher watcher(fixture.window());
    fixture.activate(kStation);
    QVERIFY(watcher.dialogOpen());
    QVERIFY(pumpUntil([&] { return watcher.dialogsShown > 0 && !watcher.dialogOpen(); }, 15000));
    QCOMPARE(watcher.urls, QStringList({refusedUrl, icecast.url(kMount)}));
    QVERIFY(fixture.window()->playing());
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Stop"));
    QCOMPARE(fixture.trayState(), 1);
    QCOMPARE(fixture.labelText("lStationNameTxt"), QStringLiteral("Test FM"));
    QCOMPARE(fixture.labelText("lGenreTxt"), QStringLiteral("Test"));

    // What plays first may be the server's burst from before the title was set
    // (an untitled track); the title comes with the audio after it.
    QVERIFY(pumpUntil(
        [&] {
            return fixture.historyEntries().value(fixture.historyEntries().size() - 1) ==
                   QLatin1String("T:First Artist - First Song");
        },
        10000));
    QCOMPARE(fixture.historyEntries().value(0), "S:" + kStation);
    QVERIFY(fixture.historyEntries().size() <= 3);
    QCOMPARE(fixture.labelText("lTrackNameTxt"), QStringLiteral("First Artist - First Song"));

    // A title set while the station plays arrives through the metadata sync.
    const int lines = fixture.historyEntries().size();
    QVERIFY(icecast.setSong(kMount, "Second Artist - Second Song"));
    QVERIFY(pumpUntil([&] { return fixture.historyEntries().size() > lines; }, 10000));
    QCOMPARE(fixture.historyEntries().at(lines), QStringLiteral("T:Second Artist - Second Song"));
    QCOMPARE(fixture.labelText("lTrackNameTxt"), QStringLiteral("Second Artist - Second Song"));
    QCOMPARE(fixture.trayToolTip(), QStringLiteral("Second Artist - Second Song"));

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(1000));
    const QVector<float> tail = left.mid(qMax(0, left.size() - PulseMonitor::rate / 2));
    QVERIFY2(PulseMonitor::rms(tail) > 0.05, QByteArray::number(PulseMonitor::rms(tail)));
    QCOMPARE(PulseMonitor::dominantFrequency(tail), 440.0);

    // Stop: the window and the tray are back at rest, the buffer bar empty.
    fixture.window()->findChild<QPushButton *>("pbPlay")->click();
    QCOMPARE(fixture.playButtonText(), QStringLiteral("Play"));
    QCOMPARE(fixture.trayState(), 0);
    QCOMPARE(fixture.trayToolTip(), QStringLiteral("Wavoria"));
    QCOMPARE(fixture.window()->findChild<QProgressBar *>("pbBufferStatus")->value(), 0);
    QVERIFY(!fixture.window()->findChild<QPushButton *>("pbRecord")->isEnabled());
    QVERIFY(fixture.labelText("lTrackNameTxt").isEmpty());
}

// New Ogg comments start a new chain, which the Ogg change sync reports.
void TestPlayback::oggChainChangesTheTrack()
{
    QVERIFY(fixture.create("Local\n Ogg Test\t\t" + icecast.url(kOggMount).toUtf8() + "\t\n"));
    DialogWatcher watcher(fixture.window());
    fixture.pressPlay("Ogg Test");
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
    QVERIFY(playStation());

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
    QCOMPARE(desktopStatus(), QStringLiteral("Stopped"));
    QVERIFY(!fixture.window()->findChild<QPushButton *>("pbRecord")->isEnabled());
    QCOMPARE(fixture.window()->findChild<QProgressBar *>("pbBufferStatus")->value(), 0);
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

    // A volume changed elsewhere shows at the next status tick.
    BASS_SetVolume(0.57f);
    window->updateTimeout();
    QCOMPARE(slider->value(), 57);
    QCOMPARE(qRound(BASS_GetVolume() * 100), 57);

    mute->click();
    QCOMPARE(BASS_GetVolume(), 0.0f);
    window->updateTimeout();
    QCOMPARE(slider->value(), 0);
    mute->click();
    QCOMPARE(qRound(BASS_GetVolume() * 100), 57);
    window->updateTimeout();
    QCOMPARE(slider->value(), 57);

    // Moving the slider while muted is heard at once; unmuting then restores the
    // volume saved when mute was switched on.
    mute->click();
    slider->setValue(30);
    QCOMPARE(qRound(BASS_GetVolume() * 100), 30);
    mute->click();
    QCOMPARE(qRound(BASS_GetVolume() * 100), 57);
}

// Station A answers only after 2 s; the user cancels its dialog and picks B:
// B is heard, and nothing of A reaches the window or the history.
void TestPlayback::laterPickWinsOverASlowOne()
{
    QFile file(testsupport::sourcePath(QStringLiteral("tests/audio/data/tone440.mp3")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    IcyResponse slow = IcyServer::audio(
        "Content-Type: audio/mpeg\r\nicy-name: Slow A\r\nicy-metaint:5000\r\n",
        IcyServer::interleave(file.readAll(), 5000, {"StreamTitle='Slow A title';"}, 60));
    slow.headDelayMs = 2000;
    slow.after = IcyResponse::After::Hold;
    icy.setResponse("/slow", slow);
    QVERIFY(fixture.create("Local\n Slow A\t\t" + icy.url("/slow").toUtf8() + "\t\n Ogg B\t\t" +
                           icecast.url(kOggMount).toUtf8() + "\t\n"));

    fixture.pressPlay("Slow A");
    auto *dialog = fixture.window()->findChild<ConnectionProgress *>();
    QVERIFY(dialog && dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbCancel"), Qt::LeftButton);
    fixture.activate("Ogg B");
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QCOMPARE(fixture.window()->playingRadio()->StationTitle, QStringLiteral("Ogg B"));
    // A's open ends meanwhile and is thrown away.
    QVERIFY(pumpUntil(
        [] {
            return !playbacktest::traces()
                        .filter("Freeing a stream that is no longer wanted")
                        .isEmpty();
        },
        5000));
    pumpUntil([] { return false; }, 500);

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QCOMPARE(PulseMonitor::toneAtEnd(monitor.record(1000), 500, 0.05), 660.0);
    QCOMPARE(icy.requestCount("/slow"), 1);
    QVERIFY(fixture.window()->playing());
    for (const char *label : {"lStationNameTxt", "lTrackNameTxt"})
        QVERIFY2(!fixture.labelText(label).contains("Slow A"), label);
    const QStringList history = fixture.historyEntries();
    QCOMPARE(history.filter("S:"), QStringList{"S:Ogg B"});
    QVERIFY2(history.filter("Slow A").isEmpty(), qPrintable(history.join('|')));
}

// Started with the keyboard on a row that is current but not selected, the
// button reads "Stop" and a click on it, by mouse, silences the sink.
void TestPlayback::keyboardStartThenStopByMouse()
{
    QVERIFY(createStation());
    MainWindow *window = fixture.window();
    auto *tree = window->findChild<QTreeView *>("radioTree");
    auto *play = window->findChild<QPushButton *>("pbPlay");
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    tree->setFocus();
    const QString id = QString::number(window->winId());
    QCOMPARE(QProcess::execute("xdotool", {"windowfocus", "--sync", id}), 0);
    // Into the folder, onto the station, its selection toggled off, Return.
    QCOMPARE(QProcess::execute("xdotool", {"key", "--delay", "150", "Down", "Right", "Right",
                                           "Down", "ctrl+space", "Return"}),
             0);
    QVERIFY(pumpUntil([&] { return window->playing(); }, 15000));
    QVERIFY(!tree->selectionModel()->hasSelection());
    QCOMPARE(play->text(), QStringLiteral("Stop"));
    QVERIFY(play->isEnabled());

    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QCOMPARE(PulseMonitor::toneAtEnd(monitor.record(700), 500, 0.05), 440.0);
    const QPoint centre = play->mapToGlobal(play->rect().center());
    QCOMPARE(QProcess::execute("xdotool", {"mousemove", QString::number(centre.x()),
                                           QString::number(centre.y()), "click", "1"}),
             0);
    QVERIFY(pumpUntil([&] { return play->text() == QLatin1String("Play"); }, 3000));
    pumpUntil([] { return false; }, 300);
    monitor.stop();
    PulseMonitor silence;
    QVERIFY(silence.start());
    const QVector<float> left = PulseMonitor::leftChannel(silence.record(700));
    QVERIFY2(PulseMonitor::rms(left) < 0.001, QByteArray::number(PulseMonitor::rms(left)));
    QVERIFY(!window->playback()->isActive());
}

// The stream's volume set to 61 % by another program (pactl) shows as 61 on
// the slider and stays 61 % at the sound server.
void TestPlayback::sliderFollowsAnOutsideChangeExactly()
{
    QVERIFY(playStation());
    auto *slider = fixture.window()->findChild<QSlider *>("slVolume");
    const QString index = QString::fromLatin1(SoundServer::sinkInput());
    QVERIFY(!index.isEmpty());
    for (const char *percent : {"61%", "33%", "61%"}) {
        QCOMPARE(QProcess::execute("pactl", {"set-sink-input-volume", index, percent}), 0);
        const int expected = QString(percent).chopped(1).toInt();
        QVERIFY(pumpUntil([&] { return slider->value() == expected; }, 3000));
    }
    const QString volume = sinkInputVolume();
    QVERIFY2(volume.contains(" 61% "), qPrintable(volume));
    pumpUntil([] { return false; }, 1000);
    QCOMPARE(slider->value(), 61);
    QCOMPARE(sinkInputVolume(), volume);
}

// The sound server is killed and started again while a station plays: the
// window shows the lost state and why meanwhile, and the tone comes back by
// itself.
void TestPlayback::soundServerRestartBringsTheToneBack()
{
    if (!SoundServer::unavailable().isEmpty())
        QSKIP(qPrintable(SoundServer::unavailable()));
    QVERIFY(playStation());

    bool sawLost = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] { sawLost = sawLost || fixture.trayState() == 2; });
    watch.start(10);
    QVERIFY(SoundServer::kill());
    QVERIFY(pumpUntil([&] { return sawLost; }, 5000));
    // The connection is fine: only the sound output is missing, and nothing plays.
    QCOMPARE(fixture.trayToolTip(), QStringLiteral("Sound output lost"));
    QVERIFY(fixture.window()->playback()->stream() != 0);
    QCOMPARE(desktopStatus(), QStringLiteral("Stopped"));

    QElapsedTimer sinceRestart;
    sinceRestart.start();
    QVERIFY(SoundServer::start());
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    double tone = 0.0;
    pumpUntil(
        [&] {
            tone = PulseMonitor::toneAtEnd(monitor.recorded(), 500, 0.05);
            return tone != 0.0;
        },
        int(qMax<qint64>(0, 5000 - sinceRestart.elapsed())));
    QCOMPARE(tone, 440.0);
    QVERIFY(pumpUntil([&] { return fixture.trayState() == 1; }, 2000));
    QVERIFY(fixture.window()->playing());
    QCOMPARE(desktopStatus(), QStringLiteral("Playing"));
}

// The player starts 5 s before its sound server (an autostart at login that
// races it): the tray shows the lost output, a station picked meanwhile waits
// in its progress dialog, and plays once the server is there.
void TestPlayback::soundServerLateAtStart()
{
    if (!SoundServer::unavailable().isEmpty())
        QSKIP(qPrintable(SoundServer::unavailable()));
    QVERIFY(SoundServer::kill());
    QVERIFY(createStation());
    QCOMPARE(fixture.trayState(), 2);
    QCOMPARE(fixture.trayToolTip(), QStringLiteral("Sound output lost"));
    DialogWatcher watcher(fixture.window());
    fixture.activate(kStation);
    QVERIFY(pumpUntil([&] { return watcher.dialogOpen(); }, 5000));
    pumpUntil([] { return false; }, 5000);
    QVERIFY(!fixture.window()->playing());

    QVERIFY(SoundServer::start());
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    double tone = 0.0;
    QVERIFY(pumpUntil(
        [&] {
            tone = PulseMonitor::toneAtEnd(monitor.recorded(), 500, 0.05);
            return tone != 0.0;
        },
        10000));
    QCOMPARE(tone, 440.0);
    QVERIFY(fixture.window()->playing());
    QCOMPARE(fixture.trayState(), 1);
    QCOMPARE(watcher.dialogsShown, 1);
}

// The box gives the library's code of the failure and its words.
void TestPlayback::errorBoxNamesTheLastFailure()
{
    QVERIFY(fixture.create("Local\n"));
    QVERIFY(!BASS_ChannelPlay(0xdead, false));
    fixture.window()->Error("\n BASS_ChannelPlay of URL failed \n", BASS_ErrorGetCode(), false);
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

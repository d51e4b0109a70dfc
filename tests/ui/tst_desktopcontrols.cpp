// The player driven from the desktop's media controls: the real window on a
// private session bus, playerctl as the client, a real Icecast server playing
// tones to the null sink. With "--no-bus" the player runs with no session bus.
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSlider>
#include <QTreeView>
#include <QtTest>

#include "app/displaytext.h"
#include "app/identity.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/client.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/sessionbus.h"
#include "ui/connectionprogress.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

const QString kAlpha = QStringLiteral("Alpha FM");
const QString kBeta = QStringLiteral("Beta FM");
const QString kPlain = QStringLiteral("Plain FM");
// Were it rendered as markup, the window would read the file of the image.
const QString kMarkup = QString::fromUtf8("<img src='file:///dev/null'> <b>Bold</b> \u202Eevil");
const QString kAlphaMount = QStringLiteral("/alpha.mp3");
const QString kBetaMount = QStringLiteral("/beta.mp3");
const char kShown[] = "{{status}}|{{xesam:album}}|{{xesam:title}}|{{xesam:artist}}|{{xesam:url}}";

QString playerctl(const QStringList &pArgs)
{
    return testsupport::runClient(QStringList{"playerctl", "-p", "wavoria"} + pArgs);
}

QString shown()
{
    return playerctl({"metadata", "--format", kShown});
}

// The loudest tone of the last half second at the null sink, 0 when silent.
double toneAtSink()
{
    PulseMonitor monitor;
    if (!monitor.start())
        return -1.0;
    const QVector<float> left = PulseMonitor::leftChannel(monitor.record(1000));
    const QVector<float> tail = left.mid(qMax(0, left.size() - PulseMonitor::rate / 2));
    return PulseMonitor::rms(tail) > 0.05 ? PulseMonitor::dominantFrequency(tail) : 0.0;
}

} // namespace

class TestDesktopControls : public QObject
{
    Q_OBJECT
public:
    explicit TestDesktopControls(bool pWithBus) : withBus(pWithBus) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void playStopAndWhatIsShown();
    void playPauseNextAndPrevious();
    void previousOntoAMarkupName();
    void volumeMovesTheSlider();
    void raiseShowsTheWindow();
    void playsWithoutSessionBus();

private:
    bool createWindow();
    QTreeView *tree() const { return fixture.window()->findChild<QTreeView *>("radioTree"); }
    QString currentRow() const { return tree()->currentIndex().data().toString(); }

    const bool withBus;
    IcecastServer icecast;
    playbacktest::PlaybackFixture fixture;
};

void TestDesktopControls::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools());
    QVERIFY2(!QStandardPaths::findExecutable("playerctl").isEmpty(), "playerctl is not installed");
    QString error;
    QVERIFY2(icecast.start({{kAlphaMount, "mp3", 440}, {kBetaMount, "mp3", 660}}, &error),
             qPrintable(error));
}

void TestDesktopControls::init()
{
    const bool busTest = QTest::currentTestFunction() != QByteArray("playsWithoutSessionBus");
    if (busTest != withBus)
        QSKIP(withBus ? "runs with --no-bus" : "needs the session bus");
    QVERIFY(createWindow());
}

void TestDesktopControls::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture.destroy();
}

// One folder with two stations and, shown between them, a subfolder; a second
// folder whose second station is named with markup.
bool TestDesktopControls::createWindow()
{
    const QByteArray alpha = icecast.url(kAlphaMount).toUtf8();
    const QByteArray beta = icecast.url(kBetaMount).toUtf8();
    const QByteArray list = "Local\n " + kAlpha.toUtf8() + "\t\t" + alpha +
                            "\t\n Annex\n  Inner\t\t" + alpha + "\t\n " + kBeta.toUtf8() + "\t\t" +
                            beta + "\t\nOdd\n " + kPlain.toUtf8() + "\t\t" + alpha + "\t\n " +
                            kMarkup.toUtf8() + "\t\t" + beta + "\t\n";
    if (!fixture.create(list))
        return false;
    tree()->expandAll();
    return true;
}

void TestDesktopControls::playStopAndWhatIsShown()
{
    QVERIFY(icecast.setSong(kAlphaMount, "First Artist - First Song"));
    const QString url = icecast.url(kAlphaMount);
    // Nothing picked yet: stopped, and nothing to show.
    QCOMPARE(playerctl({"status"}), QString("Stopped"));
    QCOMPARE(playerctl({"metadata", "--format", "{{xesam:title}}"}), QString());

    tree()->setCurrentIndex(fixture.viewIndex(kAlpha));
    playerctl({"play"});
    // Connecting and buffering: no sound yet, so stopped; the station is the title
    // until the stream tells its track.
    const QString whileConnecting = shown();
    if (!fixture.window()->playing())
        QCOMPARE(whileConnecting, "Stopped|" + kAlpha + '|' + kAlpha + "||" + url);
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    // The server's burst from before the title was set may come first, untitled.
    QVERIFY(pumpUntil(
        [&] { return shown() == "Playing|" + kAlpha + "|First Song|First Artist|" + url; }, 10000));
    QCOMPARE(toneAtSink(), 440.0);

    // A title change through Icecast: once the window has it, playerctl follows at once.
    QProcess follow;
    follow.start("playerctl", {"-p", "wavoria", "metadata", "--follow", "--format", "{{title}}"});
    QByteArray seen;
    QVERIFY(pumpUntil([&] { return (seen += follow.readAllStandardOutput()).contains('\n'); }));
    QVERIFY(icecast.setSong(kAlphaMount, "Second Artist - Second Song"));
    QVERIFY(pumpUntil(
        [&] { return fixture.labelText("lTrackNameTxt") == "Second Artist - Second Song"; },
        15000));
    QElapsedTimer clock;
    clock.start();
    QVERIFY2(pumpUntil(
                 [&] {
                     seen += follow.readAllStandardOutput();
                     return seen.endsWith("Second Song\n");
                 },
                 1000),
             seen.constData());
    qInfo() << "playerctl saw the new title" << clock.elapsed() << "ms after the window";
    follow.kill();
    follow.waitForFinished(3000);

    playerctl({"stop"});
    QCOMPARE(fixture.playButtonText(), QString("Play"));
    QCOMPARE(shown(), "Stopped|" + kAlpha + '|' + kAlpha + "||" + url);
    QCOMPARE(toneAtSink(), 0.0);
}

void TestDesktopControls::playPauseNextAndPrevious()
{
    tree()->setCurrentIndex(fixture.viewIndex(kAlpha));
    playerctl({"play-pause"});
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QCOMPARE(toneAtSink(), 440.0);
    QCOMPARE(playerctl({"metadata", "--format", "{{xesam:album}}"}), kAlpha);

    // Next plays the folder's next station, passing over the subfolder, and makes
    // it the current row; at the folder's end there is no next.
    QCOMPARE(fixture.viewIndex("Annex").row(), 1);
    playerctl({"next"});
    QCOMPARE(currentRow(), kBeta);
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QCOMPARE(fixture.window()->playingRadio()->StationTitle, kBeta);
    QCOMPARE(toneAtSink(), 660.0);
    QCOMPARE(playerctl({"metadata", "--format", "{{xesam:album}}|{{xesam:url}}"}),
             kBeta + '|' + icecast.url(kBetaMount));
    playerctl({"next"});
    QCOMPARE(fixture.window()->playingRadio()->StationTitle, kBeta);

    playerctl({"previous"});
    QCOMPARE(currentRow(), kAlpha);
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QCOMPARE(fixture.window()->playingRadio()->StationTitle, kAlpha);

    // A station that keeps what it receives pauses, and plays on; Stop ends it.
    QVERIFY(pumpUntil([&] { return fixture.window()->playback()->canPause(); }, 3000));
    QCOMPARE(playerctl({"metadata", "--format", "{{status}}"}), QString("Playing"));
    playerctl({"play-pause"});
    QCOMPARE(playerctl({"status"}), QString("Paused"));
    QCOMPARE(fixture.playButtonText(), QString("Stop"));
    playerctl({"play"});
    QCOMPARE(playerctl({"status"}), QString("Playing"));
    playerctl({"stop"});
    QCOMPARE(playerctl({"status"}), QString("Stopped"));
    QCOMPARE(fixture.playButtonText(), QString("Play"));
}

// Previous onto a station named with markup (sorted before its neighbour): the call is answered,
// the station plays, the desktop gets the name as it is and the connection dialog shows its
// characters.
void TestDesktopControls::previousOntoAMarkupName()
{
    tree()->setCurrentIndex(fixture.viewIndex(kPlain));
    playerctl({"play-pause"});
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));

    QCOMPARE(fixture.viewIndex(shownText(kMarkup)).row(), 0);
    int exitCode = -1;
    testsupport::runClient({"playerctl", "-p", "wavoria", "previous"}, &exitCode);
    QCOMPARE(exitCode, 0);
    QCOMPARE(currentRow(), shownText(kMarkup));
    auto *dialog = fixture.window()->findChild<ConnectionProgress *>();
    QVERIFY(dialog);
    auto *title = dialog->findChild<QLabel *>("lRadioTitle");
    QCOMPARE(title->textFormat(), Qt::PlainText);
    QCOMPARE(title->text(), shownText(kMarkup));
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QCOMPARE(fixture.window()->playingRadio()->StationTitle, kMarkup);
    QCOMPARE(playerctl({"metadata", "--format", "{{xesam:album}}"}), kMarkup);
    QCOMPARE(toneAtSink(), 660.0);
}

void TestDesktopControls::volumeMovesTheSlider()
{
    auto *slider = fixture.window()->findChild<QSlider *>("slVolume");
    playerctl({"volume", "0.3"});
    QCOMPARE(slider->value(), 30);
    QCOMPARE(playerctl({"volume"}), QString("0.300000"));
    slider->setValue(70);
    QCOMPARE(playerctl({"volume"}), QString("0.700000"));
}

void TestDesktopControls::raiseShowsTheWindow()
{
    fixture.window()->hide();
    testsupport::runClient({"dbus-send", "--session", "--print-reply",
                            "--dest=org.mpris.MediaPlayer2.wavoria", "/org/mpris/MediaPlayer2",
                            "org.mpris.MediaPlayer2.Raise"});
    QVERIFY(fixture.window()->isVisible());
}

// A bare X session: one trace says the desktop controls are off, and the player plays.
void TestDesktopControls::playsWithoutSessionBus()
{
    QCOMPARE(playbacktest::traces().filter("No session bus").size(), 1);
    fixture.pressPlay(kAlpha);
    QVERIFY(pumpUntil([&] { return fixture.window()->playing(); }, 15000));
    QCOMPARE(toneAtSink(), 440.0);
}

// The bus (or its absence) must be settled before anything looks for one.
int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool withBus = args.removeAll("--no-bus") == 0;
    testsupport::SessionBus bus;
    if (withBus) {
        if (!bus.start()) {
            qWarning("dbus-daemon did not start");
            return 1;
        }
        bus.exportAddress();
    } else {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/wavoria-bus");
    }
    QApplication app(argc, argv);
    TestDesktopControls test(withBus);
    return QTest::qExec(&test, args);
}

#include "tst_desktopcontrols.moc"

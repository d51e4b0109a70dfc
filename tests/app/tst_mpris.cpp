#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "app/mprisservice.h"
#include "tests/support/pump.h"
#include "tests/support/sessionbus.h"

// Keeps "name=value" of each property a PropertiesChanged signal carries.
class ChangeRecorder : public QObject
{
    Q_OBJECT
public:
    QStringList seen;
public slots:
    void changed(const QDBusMessage &pMessage)
    {
        const QVariantMap map = qdbus_cast<QVariantMap>(pMessage.arguments().value(1));
        for (auto it = map.begin(); it != map.end(); ++it)
            seen << it.key() + '=' + it.value().toString();
    }
};

// Hosts the service on a private session bus and drives it with the desktop's own
// clients, playerctl and dbus-send, as media keys and panels would. The "player"
// behind it is the test: it records what the desktop asks for and moves the volume
// as the slider would.
class TestMpris : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void publishesState_data();
    void publishesState();
    void identityAndTypes();
    void changesSignalled();
    void desktopRequests_data();
    void desktopRequests();
    void volumeRoundTrip();
    void withoutSessionBus();
    void nameTaken();

private:
    static QString run(const QStringList &pCommand, int *pExitCode = nullptr);
    static QString playerctl(const QStringList &pArgs)
    {
        return run(QStringList{"playerctl", "-p", "wavoria"} + pArgs);
    }
    QVariantMap getAll(const QString &pInterface);

    testsupport::SessionBus bus;
    std::unique_ptr<MprisService> service;
    QStringList requests;
};

void TestMpris::initTestCase()
{
    Q_INIT_RESOURCE(resources);
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(!QStandardPaths::findExecutable("playerctl").isEmpty(), "playerctl is not installed");
    QVERIFY2(bus.start(), "dbus-daemon did not start");
    bus.exportAddress();
    QVERIFY(QDBusConnection::sessionBus().isConnected());
}

void TestMpris::init()
{
    requests.clear();
    service = std::make_unique<MprisService>();
    MprisService *s = service.get();
    connect(s, &MprisService::raiseRequested, this, [this] { requests << "raise"; });
    connect(s, &MprisService::quitRequested, this, [this] { requests << "quit"; });
    connect(s, &MprisService::playRequested, this, [this] { requests << "play"; });
    connect(s, &MprisService::stopRequested, this, [this] { requests << "stop"; });
    connect(s, &MprisService::playPauseRequested, this, [this] { requests << "play-pause"; });
    connect(s, &MprisService::nextRequested, this, [this] { requests << "next"; });
    connect(s, &MprisService::previousRequested, this, [this] { requests << "previous"; });
    connect(s, &MprisService::volumeRequested, this, [this, s](double pVolume) {
        requests << QString("volume %1").arg(pVolume);
        s->setVolume(pVolume);
    });
    QVERIFY(service->start());
}

void TestMpris::cleanup()
{
    service.reset();
}

// Runs a client to its end while this event loop answers its calls; its output.
QString TestMpris::run(const QStringList &pCommand, int *pExitCode)
{
    QProcess process;
    process.start(pCommand.first(), pCommand.mid(1));
    const bool ended = testsupport::pumpUntil(
        [&process] { return process.state() == QProcess::NotRunning; }, 15000);
    if (!ended)
        process.kill();
    process.waitForFinished(1000);
    if (pExitCode)
        *pExitCode = ended ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// All properties of one interface, read by a second connection as another program would.
QVariantMap TestMpris::getAll(const QString &pInterface)
{
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "client");
    QDBusMessage call =
        QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                       "org.freedesktop.DBus.Properties", "GetAll");
    call << pInterface;
    QDBusPendingCall pending = client.asyncCall(call);
    testsupport::pumpUntil([&pending] { return pending.isFinished(); });
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QVariantMap>(reply.arguments().first());
}

void TestMpris::publishesState_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown"); // album|title|artist|url

    const QString url = "http://127.0.0.1:8000/live.mp3";
    QTest::addRow("stopped, nothing picked") << false << ""
                                             << ""
                                             << "Stopped"
                                             << "";
    QTest::addRow("stopped, last station kept") << false << "Test FM"
                                                << ""
                                                << "Stopped"
                                                << "Test FM|Test FM||" + url;
    QTest::addRow("buffering: station as title") << true << "Test FM"
                                                 << ""
                                                 << "Playing"
                                                 << "Test FM|Test FM||" + url;
    QTest::addRow("Artist - Song") << true << "Test FM"
                                   << "Artist - Song"
                                   << "Playing"
                                   << "Test FM|Song|Artist|" + url;
    QTest::addRow("plain text") << true << "Test FM"
                                << "News at ten"
                                << "Playing"
                                << "Test FM|News at ten||" + url;
    QTest::addRow("hyphen without blanks") << true << "Test FM"
                                           << "AC-DC live"
                                           << "Playing"
                                           << "Test FM|AC-DC live||" + url;
    QTest::addRow("split at the first dash") << true << "Test FM"
                                             << "A - B - C"
                                             << "Playing"
                                             << "Test FM|B - C|A|" + url;
    QTest::addRow("nothing before the dash") << true << "Test FM"
                                             << " - Song"
                                             << "Playing"
                                             << "Test FM| - Song||" + url;
    QTest::addRow("nothing after the dash") << true << "Test FM"
                                            << "Artist - "
                                            << "Playing"
                                            << "Test FM|Artist - ||" + url;
    QTest::addRow("non-ASCII") << true << "Rádio Ü"
                               << "Björk - Jóga"
                               << "Playing"
                               << "Rádio Ü|Jóga|Björk|" + url;
}

void TestMpris::publishesState()
{
    QFETCH(bool, playing);
    QFETCH(QString, station);
    QFETCH(QString, track);
    QFETCH(QString, status);
    QFETCH(QString, shown);

    service->setStation(station);
    if (!station.isEmpty()) {
        service->setStreamUrl("http://127.0.0.1:8000/live.mp3");
        service->setCanPlay(true);
    }
    service->setTrackText(track);
    service->setPlaying(playing);

    QCOMPARE(playerctl({"status"}), status);
    QCOMPARE(playerctl({"metadata", "--format",
                        "{{xesam:album}}|{{xesam:title}}|{{xesam:artist}}|{{xesam:url}}"}),
             shown);
}

void TestMpris::identityAndTypes()
{
    service->setStation("Test FM");
    service->setCanPlay(true);
    service->setTrackText("Artist - Song");

    const QVariantMap root = getAll("org.mpris.MediaPlayer2");
    QCOMPARE(root.value("Identity").toString(), QString("Wavoria"));
    QCOMPARE(root.value("DesktopEntry").toString(), QString("wavoria"));
    QCOMPARE(root.value("CanRaise").toBool(), true);
    QCOMPARE(root.value("CanQuit").toBool(), true);

    const QVariantMap player = getAll("org.mpris.MediaPlayer2.Player");
    QCOMPARE(player.value("CanControl").toBool(), true);
    QCOMPARE(player.value("CanPause").toBool(), false);
    QCOMPARE(player.value("CanSeek").toBool(), false);
    QCOMPARE(player.value("Volume").userType(), int(QMetaType::Double));

    const QVariantMap metadata = qdbus_cast<QVariantMap>(player.value("Metadata"));
    QCOMPARE(metadata.value("mpris:trackid").userType(), qMetaTypeId<QDBusObjectPath>());
    QCOMPARE(metadata.value("xesam:artist").toStringList(), QStringList{"Artist"});
    const QUrl art(metadata.value("mpris:artUrl").toString());
    QVERIFY2(art.isLocalFile(), qPrintable(art.toString()));
    QVERIFY2(!QImage(art.toLocalFile()).isNull(), qPrintable(art.toLocalFile()));
}

// A client that follows the player sees each change at once: title, status, and the
// properties media panels grey out buttons by.
void TestMpris::changesSignalled()
{
    service->setStation("Test FM");
    service->setCanPlay(true);
    service->setPlaying(true);
    QProcess follow;
    follow.start("playerctl",
                 {"-p", "wavoria", "metadata", "--follow", "--format", "{{status}} {{title}}"});
    QByteArray seen;
    auto shows = [&](const QByteArray &pLine, int pTimeoutMs) {
        return testsupport::pumpUntil(
            [&] {
                seen += follow.readAllStandardOutput();
                return seen.endsWith(pLine + '\n');
            },
            pTimeoutMs);
    };
    QVERIFY2(shows("Playing Test FM", 5000), seen.constData());

    QElapsedTimer clock;
    clock.start();
    service->setTrackText("Artist - New Song");
    QVERIFY2(shows("Playing New Song", 1000), seen.constData());
    qInfo() << "title change seen by playerctl after" << clock.elapsed() << "ms";
    service->setPlaying(false);
    QVERIFY2(shows("Stopped New Song", 1000), seen.constData());
    follow.kill();
    follow.waitForFinished(3000);

    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "client");
    ChangeRecorder recorder;
    QVERIFY(client.connect(QString(), MprisService::kObjectPath, "org.freedesktop.DBus.Properties",
                           "PropertiesChanged", &recorder, SLOT(changed(QDBusMessage))));
    // Round trip so the match rule is in place before the changes.
    getAll("org.mpris.MediaPlayer2");

    service->setVolume(0.25);
    service->setVolume(0.25);
    service->setCanGoNext(true);
    service->setCanGoPrevious(true);
    service->setCanPlay(false);
    service->setCanPlay(false);
    service->setPlaying(true);
    const QStringList expected{"Volume=0.25", "CanGoNext=true", "CanGoPrevious=true",
                               "CanPlay=false", "PlaybackStatus=Playing"};
    QVERIFY2(testsupport::pumpUntil([&] { return recorder.seen.size() >= expected.size(); }),
             qPrintable(recorder.seen.join(' ')));
    QTest::qWait(100);
    QCOMPARE(recorder.seen, expected);
}

void TestMpris::desktopRequests_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("canGo"); // to play, to the next and to the previous station
    QTest::addColumn<QString>("request");

    const QStringList ctl{"playerctl", "-p", "wavoria"};
    QTest::addRow("play-pause while stopped")
        << ctl + QStringList{"play-pause"} << false << true << "play-pause";
    QTest::addRow("play-pause while playing")
        << ctl + QStringList{"play-pause"} << true << true << "play-pause";
    QTest::addRow("play-pause, nothing to play")
        << ctl + QStringList{"play-pause"} << false << false << "";
    QTest::addRow("play while stopped") << ctl + QStringList{"play"} << false << true << "play";
    QTest::addRow("play while playing") << ctl + QStringList{"play"} << true << true << "";
    QTest::addRow("stop while playing") << ctl + QStringList{"stop"} << true << true << "stop";
    QTest::addRow("stop while stopped") << ctl + QStringList{"stop"} << false << true << "";
    QTest::addRow("next") << ctl + QStringList{"next"} << true << true << "next";
    QTest::addRow("next at the folder's end") << ctl + QStringList{"next"} << true << false << "";
    QTest::addRow("previous") << ctl + QStringList{"previous"} << true << true << "previous";
    QTest::addRow("previous at the start") << ctl + QStringList{"previous"} << true << false << "";
    QTest::addRow("volume 0.3") << ctl + QStringList{"volume", "0.3"} << true << true
                                << "volume 0.3";
    QTest::addRow("volume above full")
        << ctl + QStringList{"volume", "1.5"} << true << true << "volume 1";
    const QStringList send{"dbus-send", "--session", "--print-reply",
                           "--dest=org.mpris.MediaPlayer2.wavoria", "/org/mpris/MediaPlayer2"};
    QTest::addRow("raise") << send + QStringList{"org.mpris.MediaPlayer2.Raise"} << false << false
                           << "raise";
    QTest::addRow("quit") << send + QStringList{"org.mpris.MediaPlayer2.Quit"} << true << true
                          << "quit";
    QTest::addRow("pause is not offered")
        << send + QStringList{"org.mpris.MediaPlayer2.Player.Pause"} << true << true << "";
}

void TestMpris::desktopRequests()
{
    QFETCH(QStringList, command);
    QFETCH(bool, playing);
    QFETCH(bool, canGo);
    QFETCH(QString, request);

    service->setStation("Test FM");
    service->setPlaying(playing);
    service->setCanPlay(canGo);
    service->setCanGoNext(canGo);
    service->setCanGoPrevious(canGo);

    run(command);
    // The client has its reply, so a request has been signalled by now.
    QCOMPARE(requests.join(','), request);
}

void TestMpris::volumeRoundTrip()
{
    service->setVolume(0.56);
    QCOMPARE(playerctl({"volume"}), QString("0.560000"));
    playerctl({"volume", "0.3"});
    QCOMPARE(service->volume(), 0.3);
    QCOMPARE(playerctl({"volume"}), QString("0.300000"));
}

// A bare X session or a service environment: one trace line, the rest goes on.
void TestMpris::withoutSessionBus()
{
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &pText) { messages << pText; });
    MprisService lonely;
    const QDBusConnection none =
        QDBusConnection::connectToBus("unix:path=/nonexistent/wavoria-bus", "none");
    const bool started = lonely.start(none);
    lonely.setStation("Test FM");
    lonely.setTrackText("Artist - Song");
    lonely.setPlaying(true);
    lonely.setVolume(0.2);
    qInstallMessageHandler(previous);

    QVERIFY(!started);
    QVERIFY(!lonely.isRegistered());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("No session bus"), qPrintable(messages.first()));
    QCOMPARE(lonely.metadata().value("xesam:title").toString(), QString("Song"));
    QDBusConnection::disconnectFromBus("none");
}

// Only one player can own the name; the first keeps answering.
void TestMpris::nameTaken()
{
    service->setPlaying(true);
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), "other");
    {
        MprisService second;
        QVERIFY(!second.start(other));
    }
    QCOMPARE(playerctl({"status"}), QString("Playing"));
    QDBusConnection::disconnectFromBus("other");
}

QTEST_MAIN(TestMpris)
#include "tst_mpris.moc"

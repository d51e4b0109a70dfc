/*
 * Publishes a player on a private D-Bus session bus and checks from the outside what other
 * programs can read, follow and ask for. One bus serves the whole run, while init() builds a fresh
 * service for each data row. State flows outwards, from setters on the service to playerctl
 * output, GetAll replies and PropertiesChanged signals. Requests flow inwards, from a client
 * through the service's signals into a shared list of words that the tests compare. Service and
 * test live in one thread, so the D-Bus calls made here are asynchronous and the event loop is
 * pumped until the reply has come.
 */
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
#include "tests/support/client.h"
#include "tests/support/pump.h"
#include "tests/support/sessionbus.h"

// Keeps "name=value" of each property a PropertiesChanged signal carries.
class ChangeRecorder : public QObject
{
    Q_OBJECT
public:
    // Entries stay in the order of arrival and are not cleared, so repeated signals show up as
    // repeated entries.
    QStringList seen;
public slots:
    // Takes the raw message, so one slot serves whatever properties the signal names.
    void changed(const QDBusMessage &pMessage)
    {
        // The signal carries the interface name, the map of changed properties and the list of
        // invalidated ones, so the map is argument 1. If it were missing, value() would give an
        // invalid variant and nothing would be recorded.
        const QVariantMap map = qdbus_cast<QVariantMap>(pMessage.arguments().value(1));
        // A QVariantMap is walked in key order: properties sent together in one signal are
        // recorded alphabetically, not in the order they were set.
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
    void volumeOfAnotherType_data();
    void volumeOfAnotherType();
    void withoutSessionBus();
    void nameTaken();

private:
    static QString run(const QStringList &pCommand) { return testsupport::runClient(pCommand); }
    static QString playerctl(const QStringList &pArgs)
    {
        return run(QStringList{"playerctl", "-p", "wavoria"} + pArgs);
    }
    // Returns an empty map when the call fails, so a comparison with an expected value then fails
    // in the calling test.
    QVariantMap getAll(const QString &pInterface);

    // Declared before the service and therefore destroyed after it: the bus outlives the object
    // published on it.
    testsupport::SessionBus bus;
    std::unique_ptr<MprisService> service;
    // What the desktop asked for since init(), one entry for each signal. Tests join it with
    // commas, so a request signalled twice does not pass as one.
    QStringList requests;
};

void TestMpris::initTestCase()
{
    // Resources linked in from a static library are registered only by such an explicit call.
    Q_INIT_RESOURCE(resources);
    // Sends the writable standard paths to test folders, away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY2(!QStandardPaths::findExecutable("playerctl").isEmpty(), "playerctl is not installed");
    QVERIFY2(bus.start(), "dbus-daemon did not start");
    // Must come before the first use of sessionBus(): Qt opens that connection once and keeps it,
    // so an address exported later would be ignored.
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
    // The service only asks for a volume; its property changes when the receiver calls
    // setVolume(). Without that call here, volumeRoundTrip() would still read the old 0.56 after
    // asking for 0.3.
    connect(s, &MprisService::volumeRequested, this, [this, s](double pVolume) {
        requests << QString("volume %1").arg(pVolume);
        s->setVolume(pVolume);
    });
    // The signals are connected before the service goes on the bus, so no early request is missed.
    QVERIFY(service->start());
}

void TestMpris::cleanup()
{
    service.reset();
}

// All properties of one interface, read by a second connection as another program would.
QVariantMap TestMpris::getAll(const QString &pInterface)
{
    // Qt hands back the open connection when the name "client" is already in use, so the tests
    // that ask for it share one connection.
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "client");
    QDBusMessage call =
        QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                       "org.freedesktop.DBus.Properties", "GetAll");
    call << pInterface;
    // A blocking call would stop this thread, which also has to run the service, and would wait
    // for a reply that cannot be produced.
    QDBusPendingCall pending = client.asyncCall(call);
    testsupport::pumpUntil([&pending] { return pending.isFinished(); });
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QVariantMap>(reply.arguments().first());
}

void TestMpris::publishesState_data()
{
    // In the rows below 0 is reported as Stopped and 2 as Playing; 1 is the state between them,
    // which is reported as Stopped as well.
    QTest::addColumn<int>("activity"); // an MprisService::Activity
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("shown"); // album|title|artist|url

    const QString url = "http://127.0.0.1:8000/live.mp3";
    // With no station the test sets neither the address nor CanPlay, and playerctl is expected to
    // print nothing at all, not even the three separators.
    QTest::addRow("stopped, nothing picked") << 0 << ""
                                             << ""
                                             << "Stopped"
                                             << "";
    // Without a track text the station name serves as both album and title, and the artist stays
    // empty, hence the two separators in a row.
    QTest::addRow("stopped, last station kept") << 0 << "Test FM"
                                                << ""
                                                << "Stopped"
                                                << "Test FM|Test FM||" + url;
    // No sound yet: the desktop shows the station, stopped.
    QTest::addRow("buffering: station as title") << 1 << "Test FM"
                                                 << ""
                                                 << "Stopped"
                                                 << "Test FM|Test FM||" + url;
    // The text is split at a dash with a blank on both sides: "Artist - Song" gives the artist
    // "Artist" and the title "Song".
    QTest::addRow("Artist - Song") << 2 << "Test FM"
                                   << "Artist - Song"
                                   << "Playing"
                                   << "Test FM|Song|Artist|" + url;
    QTest::addRow("plain text") << 2 << "Test FM"
                                << "News at ten"
                                << "Playing"
                                << "Test FM|News at ten||" + url;
    // The dash in "AC-DC" has no blanks around it, so the whole text is the title.
    QTest::addRow("hyphen without blanks") << 2 << "Test FM"
                                           << "AC-DC live"
                                           << "Playing"
                                           << "Test FM|AC-DC live||" + url;
    // Later dashes belong to the title: "A - B - C" gives the artist "A" and the title "B - C".
    QTest::addRow("split at the first dash") << 2 << "Test FM"
                                             << "A - B - C"
                                             << "Playing"
                                             << "Test FM|B - C|A|" + url;
    // If either side of the dash would be empty, the text is not split and becomes the title
    // unchanged, outer blanks included.
    QTest::addRow("nothing before the dash") << 2 << "Test FM"
                                             << " - Song"
                                             << "Playing"
                                             << "Test FM| - Song||" + url;
    QTest::addRow("nothing after the dash") << 2 << "Test FM"
                                            << "Artist - "
                                            << "Playing"
                                            << "Test FM|Artist - ||" + url;
    QTest::addRow("non-ASCII") << 2 << "Rádio Ü"
                               << "Björk - Jóga"
                               << "Playing"
                               << "Rádio Ü|Jóga|Björk|" + url;
}

void TestMpris::publishesState()
{
    QFETCH(int, activity);
    QFETCH(QString, station);
    QFETCH(QString, track);
    QFETCH(QString, status);
    QFETCH(QString, shown);

    service->setStation(station);
    // Address and CanPlay go with a station; the row without one leaves both at their defaults.
    if (!station.isEmpty()) {
        service->setStreamUrl("http://127.0.0.1:8000/live.mp3");
        service->setCanPlay(true);
    }
    service->setTrackText(track);
    service->setActivity(MprisService::Activity(activity));

    QCOMPARE(playerctl({"status"}), status);
    // The four fields are printed as one line, so a value that lands in the wrong field fails the
    // comparison just as a wrong value does.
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
    // Goes with the row "pause is not offered" in desktopRequests_data(), where a Pause call leads
    // to no request.
    QCOMPARE(player.value("CanPause").toBool(), false);
    QCOMPARE(player.value("CanSeek").toBool(), false);
    // Checks the type and not just the value, because clients read Volume as the D-Bus type "d".
    QCOMPARE(player.value("Volume").userType(), int(QMetaType::Double));

    // What the bus tells of the object: both interfaces, with their types.
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "client");
    QDBusMessage introspect =
        QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                       "org.freedesktop.DBus.Introspectable", "Introspect");
    QDBusPendingCall pending = client.asyncCall(introspect);
    QVERIFY(testsupport::pumpUntil([&pending] { return pending.isFinished(); }));
    // A failed reply gives an empty text here, and the first expected fragment then fails.
    const QString xml = pending.reply().arguments().value(0).toString();
    for (const char *expected : {"<interface name=\"org.mpris.MediaPlayer2\">",
                                 "<interface name=\"org.mpris.MediaPlayer2.Player\">",
                                 "<property name=\"Volume\" type=\"d\" access=\"readwrite\"/>",
                                 "<property name=\"Metadata\" type=\"a{sv}\" access=\"read\"/>",
                                 "<method name=\"PlayPause\">", "<signal name=\"Seeked\">"})
        QVERIFY2(xml.contains(QLatin1String(expected)), qPrintable(xml));

    // GetAll unpacks only the outer map. The nested one is still packed D-Bus data and needs a
    // cast of its own.
    const QVariantMap metadata = qdbus_cast<QVariantMap>(player.value("Metadata"));
    // MPRIS defines the track id as an object path; a plain string with the same characters would
    // have the wrong type.
    QCOMPARE(metadata.value("mpris:trackid").userType(), qMetaTypeId<QDBusObjectPath>());
    // The artist is a list even when there is just one name.
    QCOMPARE(metadata.value("xesam:artist").toStringList(), QStringList{"Artist"});
    const QUrl art(metadata.value("mpris:artUrl").toString());
    // The picture has to be a file on disk, since another process cannot open a resource compiled
    // into this program. Loading it proves that the file exists and holds an image.
    QVERIFY2(art.isLocalFile(), qPrintable(art.toString()));
    QVERIFY2(!QImage(art.toLocalFile()).isNull(), qPrintable(art.toLocalFile()));
}

// A client that follows the player sees each change at once: title, status, and the
// properties media panels grey out buttons by.
void TestMpris::changesSignalled()
{
    service->setStation("Test FM");
    service->setCanPlay(true);
    service->setActivity(MprisService::Activity::Playing);
    QProcess follow;
    // With --follow playerctl prints a new line at a change instead of ending, so it has to be
    // killed below.
    follow.start("playerctl",
                 {"-p", "wavoria", "metadata", "--follow", "--format", "{{status}} {{title}}"});
    QByteArray seen;
    // Waits until the newest line is the given one. Output is collected across calls because a
    // read may end in the middle of a line, and the line break in the comparison makes sure that
    // the line is complete.
    auto shows = [&](const QByteArray &pLine, int pTimeoutMs) {
        return testsupport::pumpUntil(
            [&] {
                seen += follow.readAllStandardOutput();
                return seen.endsWith(pLine + '\n');
            },
            pTimeoutMs);
    };
    // Has the longer limit because it includes the start of playerctl. Once this line is out, the
    // client is running and later changes can be timed.
    QVERIFY2(shows("Playing Test FM", 5000), seen.constData());

    QElapsedTimer clock;
    clock.start();
    service->setTrackText("Artist - New Song");
    QVERIFY2(shows("Playing New Song", 1000), seen.constData());
    qInfo() << "title change seen by playerctl after" << clock.elapsed() << "ms";
    // Stopping changes the status alone: the title "New Song" stays.
    service->setActivity(MprisService::Activity::Stopped);
    QVERIFY2(shows("Stopped New Song", 1000), seen.constData());
    follow.kill();
    follow.waitForFinished(3000);

    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "client");
    ChangeRecorder recorder;
    // The empty service name matches any sender; object path, interface and signal name do the
    // filtering.
    QVERIFY(client.connect(QString(), MprisService::kObjectPath, "org.freedesktop.DBus.Properties",
                           "PropertiesChanged", &recorder, SLOT(changed(QDBusMessage))));
    // Round trip so the match rule is in place before the changes.
    getAll("org.mpris.MediaPlayer2");

    // Setting the same value twice must signal once, for the volume here and for CanPlay below:
    // seven calls, five expected entries.
    service->setVolume(0.25);
    service->setVolume(0.25);
    service->setCanGoNext(true);
    service->setCanGoPrevious(true);
    service->setCanPlay(false);
    service->setCanPlay(false);
    service->setActivity(MprisService::Activity::Playing);
    // This is the order of the calls. Were the changes gathered into one signal, the map's key
    // order would put CanGoNext first and Volume last.
    const QStringList expected{"Volume=0.25", "CanGoNext=true", "CanGoPrevious=true",
                               "CanPlay=false", "PlaybackStatus=Playing"};
    QVERIFY2(testsupport::pumpUntil([&] { return recorder.seen.size() >= expected.size(); }),
             qPrintable(recorder.seen.join(' ')));
    // The wait above ends at the fifth entry, so this pause gives a surplus signal time to arrive
    // and fail the comparison.
    QTest::qWait(100);
    QCOMPARE(recorder.seen, expected);
}

void TestMpris::desktopRequests_data()
{
    // An empty request in a row means that the command must not lead to any signal.
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<int>("activity"); // an MprisService::Activity
    QTest::addColumn<bool>("canGo");   // to play, to the next and to the previous station
    QTest::addColumn<QString>("request");

    const QStringList ctl{"playerctl", "-p", "wavoria"};
    QTest::addRow("play-pause while stopped")
        << ctl + QStringList{"play-pause"} << 0 << true << "play-pause";
    QTest::addRow("play-pause while playing")
        << ctl + QStringList{"play-pause"} << 2 << true << "play-pause";
    // Play-pause depends on canGo but not on the activity: with canGo true it is passed on for 0,
    // 1 and 2 alike, while play is passed on at 0 only and stop at 1 and 2.
    QTest::addRow("play-pause, nothing to play")
        << ctl + QStringList{"play-pause"} << 0 << false << "";
    QTest::addRow("play while stopped") << ctl + QStringList{"play"} << 0 << true << "play";
    QTest::addRow("play while playing") << ctl + QStringList{"play"} << 2 << true << "";
    QTest::addRow("stop while playing") << ctl + QStringList{"stop"} << 2 << true << "stop";
    // Connecting, buffering or reconnecting: Stop ends it, Play has nothing to start.
    QTest::addRow("stop while starting") << ctl + QStringList{"stop"} << 1 << true << "stop";
    QTest::addRow("play while starting") << ctl + QStringList{"play"} << 1 << true << "";
    QTest::addRow("play-pause while starting")
        << ctl + QStringList{"play-pause"} << 1 << true << "play-pause";
    QTest::addRow("stop while stopped") << ctl + QStringList{"stop"} << 0 << true << "";
    QTest::addRow("next") << ctl + QStringList{"next"} << 2 << true << "next";
    QTest::addRow("next at the folder's end") << ctl + QStringList{"next"} << 2 << false << "";
    QTest::addRow("previous") << ctl + QStringList{"previous"} << 2 << true << "previous";
    QTest::addRow("previous at the start") << ctl + QStringList{"previous"} << 2 << false << "";
    QTest::addRow("volume 0.3") << ctl + QStringList{"volume", "0.3"} << 2 << true << "volume 0.3";
    // 1.5 is limited to 1 before it is requested. The expected text has no decimals because arg()
    // prints a double in its shortest form.
    QTest::addRow("volume above full")
        << ctl + QStringList{"volume", "1.5"} << 2 << true << "volume 1";
    // Calls the methods directly on the bus. With --print-reply dbus-send waits for the answer, so
    // run() does not return before the call has been handled.
    const QStringList send{"dbus-send", "--session", "--print-reply",
                           "--dest=org.mpris.MediaPlayer2.wavoria", "/org/mpris/MediaPlayer2"};
    QTest::addRow("raise") << send + QStringList{"org.mpris.MediaPlayer2.Raise"} << 0 << false
                           << "raise";
    QTest::addRow("quit") << send + QStringList{"org.mpris.MediaPlayer2.Quit"} << 2 << true
                          << "quit";
    QTest::addRow("pause is not offered")
        << send + QStringList{"org.mpris.MediaPlayer2.Player.Pause"} << 2 << true << "";
}

void TestMpris::desktopRequests()
{
    QFETCH(QStringList, command);
    QFETCH(int, activity);
    QFETCH(bool, canGo);
    QFETCH(QString, request);

    // One flag sets all three abilities, which is why a row can test play, next or previous with
    // the same column.
    service->setStation("Test FM");
    service->setActivity(MprisService::Activity(activity));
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
    // playerctl prints six decimals, so 0.56 reads as 0.560000.
    QCOMPARE(playerctl({"volume"}), QString("0.560000"));
    // Passes through the whole loop: client, volumeRequested, the handler from init(),
    // setVolume(), and back out as the property.
    playerctl({"volume", "0.3"});
    QCOMPARE(service->volume(), 0.3);
    QCOMPARE(playerctl({"volume"}), QString("0.300000"));
}

void TestMpris::volumeOfAnotherType_data()
{
    // QVariant would turn all four into a number: "loud" into 0, which is silence, "0.3" into 0.3,
    // and 1 and true into full volume. Refusing them takes a check of the type itself.
    QTest::addColumn<QVariant>("value");
    QTest::addRow("a word") << QVariant(QString("loud"));
    QTest::addRow("a number as text") << QVariant(QString("0.3"));
    QTest::addRow("an integer") << QVariant(1);
    QTest::addRow("a truth value") << QVariant(true);
}

// Volume is a double: any other type is refused as the wrong argument, and the
// volume stays.
void TestMpris::volumeOfAnotherType()
{
    QFETCH(QVariant, value);
    service->setVolume(0.56);
    QDBusConnection client = QDBusConnection::connectToBus(bus.address(), "client");
    QDBusMessage call =
        QDBusMessage::createMethodCall(MprisService::kServiceName, MprisService::kObjectPath,
                                       "org.freedesktop.DBus.Properties", "Set");
    // Set expects a variant as its third argument. The QDBusVariant wrapper keeps it one; a bare
    // value would be sent under its own type and the call would have another signature.
    call << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("Volume")
         << QVariant::fromValue(QDBusVariant(value));
    QDBusPendingCall pending = client.asyncCall(call);
    QVERIFY(testsupport::pumpUntil([&pending] { return pending.isFinished(); }));
    QCOMPARE(pending.error().name(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    QCOMPARE(requests, QStringList());
    QCOMPARE(service->volume(), 0.56);
}

// A bare X session or a service environment: one trace line, the rest goes on.
void TestMpris::withoutSessionBus()
{
    // Static because the handler has to be a plain function pointer, and a lambda that captures a
    // local cannot become one.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &pText) { messages << pText; });
    MprisService lonely;
    // Nothing exists at this path, so the result is a connection object that is not connected.
    const QDBusConnection none =
        QDBusConnection::connectToBus("unix:path=/nonexistent/wavoria-bus", "none");
    const bool started = lonely.start(none);
    lonely.setStation("Test FM");
    lonely.setTrackText("Artist - Song");
    lonely.setActivity(MprisService::Activity::Playing);
    lonely.setVolume(0.2);
    // Put back before the first check: a failing check returns from the test at once and would
    // leave later messages in the list instead of the log.
    qInstallMessageHandler(previous);

    QVERIFY(!started);
    QVERIFY(!lonely.isRegistered());
    // One message for start() and the four setters together, so the setters stay silent without a
    // bus.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("No session bus"), qPrintable(messages.first()));
    // The metadata is still worked out, split at the dash as usual, although nobody can read it
    // over D-Bus.
    QCOMPARE(lonely.metadata().value("xesam:title").toString(), QString("Song"));
    QDBusConnection::disconnectFromBus("none");
}

// Only one player can own the name; the first keeps answering.
void TestMpris::nameTaken()
{
    service->setActivity(MprisService::Activity::Playing);
    // The bus grants names to connections, so the rival needs its own; over the shared one the
    // request would come from the present owner.
    QDBusConnection other = QDBusConnection::connectToBus(bus.address(), "other");
    {
        // The inner block destroys the rival before the status is read, so the check covers its
        // end as well as its failed start.
        MprisService second;
        QVERIFY(!second.start(other));
    }
    QCOMPARE(playerctl({"status"}), QString("Playing"));
    QDBusConnection::disconnectFromBus("other");
}

QTEST_MAIN(TestMpris)
#include "tst_mpris.moc"

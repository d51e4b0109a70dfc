// The playback state machine against a fake engine: each row runs a script of
// what the user and the engine do, and compares what the controller told the
// window and asked of the engine.
#include <QSignalSpy>
#include <QtTest>

#include "engine/playbackcontroller.h"
#include "engine/volumecontroller.h"
#include "stations/radiocl.h"
#include "tests/engine/fakeengine.h"

using State = PlaybackController::State;

// Two records make up the evidence: events holds what the controller signalled, engine->calls what
// it asked for. Both are joined with " | " and compared whole, so an extra, missing or reordered
// entry fails a row just as a wrong one does.
class TestPlaybackController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void transitions_data();
    void transitions();
    void lostSoundOutputSaysWhy();
    void retriesOnlyTheStationThatLostItsConnection();
    void volumeShowsTheDeviceWithoutWritingBack_data();
    void volumeShowsTheDeviceWithoutWritingBack();
    void muteRestoresTheVolumeInForce();
    void pausesOnlyWithATimeShift();
    void failedTimeShiftPlaysOnLive();

private:
    void run(const QString &pScript);
    QString stationUrls() const;

    // Declared before control, which holds a raw pointer to it: members are destroyed in reverse
    // order, so the controller goes first.
    std::unique_ptr<FakeEngine> engine;
    std::unique_ptr<PlaybackController> control;
    // The scripts name a station by its key here. The retained reference keeps each pointer valid
    // even after the controller has let go of the station.
    QMap<QString, RadioCL *> stations; // retained by the test
    QStringList events;
};

// Qt Test calls this before every test function and every data row. Each row therefore starts with
// a new engine, and its first opened stream has handle 1.
void TestPlaybackController::init()
{
    engine = std::make_unique<FakeEngine>();
    control = std::make_unique<PlaybackController>(engine.get());
    // A short limit lets a script reach the buffering stall with "wait 600". Raising it means
    // raising the waits in the rows as well.
    control->setStallTimeoutMs(300);
    // The three stations cover different ways to fail: A has a second URL to try before its
    // playlist, B gives up after its one URL, and C goes from its one URL to its playlist.
    stations["A"] = new RadioCL("A", "a.pls", new QStringList{"a1", "a2"});
    stations["B"] = new RadioCL("B", "", new QStringList{"b1"});
    stations["C"] = new RadioCL("C", "c.pls", new QStringList{"c1"});
    // qAsConst keeps the range-for from detaching the map. Each retain here is matched by a
    // release in cleanup().
    for (RadioCL *station : qAsConst(stations))
        station->retain();
    events.clear();

    PlaybackController *c = control.get();
    const auto log = [this](const QString &pEvent) {
        events << pEvent;
    };
    // The enum's key is logged instead of its number, so State::Playing reads "state Playing" and
    // the rows survive a reordering of the enum.
    connect(c, &PlaybackController::stateChanged, this, [=](State pState) {
        log("state " + QString(QMetaEnum::fromType<State>().valueToKey(int(pState))));
    });
    connect(
        c, &PlaybackController::connectingStarted, this,
        [=](const QString &pTitle, const QString &pUrl) { log("dialog " + pTitle + ' ' + pUrl); });
    // The text is either the next URL or a fixed sentence about the playlist. The sentence is
    // shortened to "url repull" to keep the expected strings readable.
    connect(c, &PlaybackController::connectingUrl, this, [=](const QString &pText) {
        log(pText == "repulling streams from playlist" ? "url repull" : "url " + pText);
    });
    connect(c, &PlaybackController::stationStarted, this,
            [=](const QString &pTitle) { log("started " + pTitle); });
    connect(c, &PlaybackController::connectionEstablished, this, [=] { log("established"); });
    // The suffix separates a failure that leads back to Lost, "failed HTTP 503 (retry)", from one
    // that ends in Idle, "failed HTTP 403".
    connect(c, &PlaybackController::connectionFailed, this,
            [=](const QString &pReason, bool pWillRetry) {
                log("failed " + pReason + (pWillRetry ? " (retry)" : ""));
            });
    connect(c, &PlaybackController::stationInfo, this,
            [=](const QString &pName) { log("info " + pName); });
    connect(c, &PlaybackController::trackChanged, this,
            [=](const QString &pTrack) { log("track " + pTrack); });
    connect(c, &PlaybackController::streamClosing, this,
            [=](StreamHandle pStream) { log(QString("closing %1").arg(pStream)); });
    // Logged as old handle, then new: "replaced 1 2" means stream 2 took over from stream 1.
    connect(c, &PlaybackController::streamReplaced, this,
            [=](StreamHandle pFrom, StreamHandle pTo) {
                log(QString("replaced %1 %2").arg(pFrom).arg(pTo));
            });
    connect(c, &PlaybackController::stationUrlsChanged, this,
            [=](RadioCL *pStation) { log("saved " + pStation->StationTitle); });
}

// The order matters: the controller goes while its engine and stations still exist, then the
// engine, and the test's references to the stations last.
void TestPlaybackController::cleanup()
{
    control.reset();
    engine.reset();
    for (RadioCL *station : qAsConst(stations))
        station->release();
    stations.clear();
}

// Steps, separated by ";": pick A | stop | ok URL | fail URL [HTTP status] |
// fetched PLAYLIST URL... | fill STREAM PERMILLE | end STREAM (connection ended) |
// finish STREAM (came to its own end) |
// title STREAM TEXT | meta STREAM TEXT (its tags when buffering completes) |
// output on/off | engine ready/waiting (the sound server not there yet) |
// buffered STREAM PERMILLE (not yet decoded) | sleep | wake (the machine's) |
// network (changed) | wait MS
void TestPlaybackController::run(const QString &pScript)
{
    // Steps run back to back without returning to the event loop; only "wait" lets timers fire, so
    // whatever depends on elapsed time needs one. Arguments are split at spaces, so a title or tag
    // must be a single word. "fail" without a status passes 0, which the rows see reported as
    // "refused". An unknown step marks the test failed and leaves run(), but the caller still
    // carries on to its comparisons.
    for (const QString &step : pScript.split(';', Qt::SkipEmptyParts)) {
        const QStringList w = step.split(' ', Qt::SkipEmptyParts);
        const QString verb = w.value(0);
        if (verb == "pick")
            control->play(stations.value(w.value(1)));
        else if (verb == "stop")
            control->stop();
        else if (verb == "ok")
            engine->succeed(w.value(1));
        else if (verb == "fail")
            engine->fail(w.value(1), w.value(2).toInt());
        else if (verb == "fetched")
            engine->fetched(w.value(1), w.mid(2));
        else if (verb == "fill")
            engine->fill(w.value(1).toUInt(), w.value(2).toInt());
        else if (verb == "end")
            emit engine->ended(w.value(1).toUInt(), false);
        else if (verb == "finish")
            emit engine->ended(w.value(1).toUInt(), true);
        else if (verb == "title")
            emit engine->tagsChanged(w.value(1).toUInt(),
                                     StreamTags{"StreamTitle='" + w.value(2).toUtf8() + "';", {}});
        else if (verb == "meta")
            engine->tagsOf[w.value(1).toUInt()][StreamTag::Meta] = w.value(2).toUtf8();
        else if (verb == "output")
            engine->output = w.value(1) == "on";
        else if (verb == "buffered")
            engine->positionsOf[w.value(1).toUInt()].buffered = w.value(2).toULongLong() * 80;
        else if (verb == "network")
            control->networkChanged();
        else if (verb == "sleep")
            control->sleep();
        else if (verb == "wake")
            control->wake();
        else if (verb == "engine")
            control->setEngineReady(w.value(1) == "ready");
        else if (verb == "wait")
            QTest::qWait(w.value(1).toInt());
        else
            QFAIL(qPrintable("unknown step: " + step));
    }
}

// QMap iterates in key order, so the result has a fixed form such as "A=a1,a2 B=b1 C=c1".
QString TestPlaybackController::stationUrls() const
{
    QStringList lists;
    for (auto it = stations.begin(); it != stations.end(); ++it)
        lists << it.key() + '=' + it.value()->URLs->join(',');
    return lists.join(' ');
}

void TestPlaybackController::transitions_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("told");  // what the window heard, in order
    QTest::addColumn<QString>("asked"); // what the engine was asked, in order
    QTest::addColumn<QString>("urls");  // the stations' URLs at the end

    // For rows in which no playlist fetch replaces a URL list.
    const QString unchanged = "A=a1,a2 B=b1 C=c1";
    // What the window hears when A starts from a1. The info and track texts follow the URL that
    // opened, so a start from a2 or a3 has to be spelled out.
    const QString playA = "started A | established | info a1 | track a1 | state Playing";

    // Fill level 751 is the lowest that starts playback; the row with 750 holds the other side of
    // the limit. "watch" comes before "play" in each start.
    QTest::addRow("pick, open, buffer, play")
        << "pick A; ok a1; fill 1 751"
        << "state Connecting | dialog A a1 | state Buffering | " + playA
        << "open a1 | watch 1 | play 1" << unchanged;
    // The window gets Connecting and its dialog although the engine is still waiting, and the pick
    // leads to a single open.
    QTest::addRow("no sound server yet: the pick opens once the engine is up")
        << "engine waiting; pick A; wait 50; engine ready; ok a1; fill 1 751"
        << "state Connecting | dialog A a1 | state Buffering | " + playA
        << "open a1 | watch 1 | play 1" << unchanged;
    // The engine is asked nothing at all: once Stop has dropped the held pick, the engine becoming
    // ready must not revive it.
    QTest::addRow("no sound server yet: Stop drops the held pick")
        << "engine waiting; pick A; stop; engine ready; wait 50"
        << "state Connecting | dialog A a1 | state Idle"
        << "" << unchanged;
    // Sleep frees stream 1 and goes to Idle, but the station is remembered. Waking goes to Lost
    // and opens a1 again without a new dialog event; the new stream is number 2.
    QTest::addRow("the machine sleeps while a station plays: back after it wakes")
        << "pick A; ok a1; fill 1 800; sleep; wake; ok a1; fill 2 800"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | closing 1 | state Idle | state Lost | state Buffering | " + playA
        << "open a1 | watch 1 | play 1 | free 1 | open a1 | watch 2 | play 2" << unchanged;
    // The open that was under way completes after the sleep as stream 1. It is freed without a
    // "closing" event, because the window never heard of that stream, and the wake then opens its
    // own.
    QTest::addRow("an open before the sleep does not play")
        << "pick A; sleep; ok a1; wake; ok a1; fill 2 800"
        << "state Connecting | dialog A a1 | state Idle | state Lost | state Buffering | " + playA
        << "open a1 | free 1 | open a1 | watch 2 | play 2" << unchanged;
    // Stop before the sleep forgets the station, so the wake has nothing to bring back and the
    // last state stays Idle.
    QTest::addRow("the machine sleeps while nothing plays: nothing after it wakes")
        << "pick A; ok a1; fill 1 800; stop; sleep; wake; wait 50"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | closing 1 | state Idle"
        << "open a1 | watch 1 | play 1 | free 1" << unchanged;
    // The fill comes right before the network change, so the stream does not count as quiet and no
    // second open is made.
    QTest::addRow("a network change while bytes come changes nothing")
        << "pick A; ok a1; fill 1 800; network; wait 50"
        << "state Connecting | dialog A a1 | state Buffering | " + playA
        << "open a1 | watch 1 | play 1" << unchanged;
    // After 1600 ms without bytes a1 is opened a second time while stream 1 stays in place. Stream
    // 2 is playing before stream 1 is freed, and the window hears "replaced 1 2" instead of a
    // close and a new start.
    QTest::addRow("a stream that gets nothing gets a second connection, which takes over")
        << "pick A; ok a1; fill 1 800; wait 1600; ok a1; fill 2 800; wait 150"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | replaced 1 2 | state Playing"
        << "open a1 | watch 1 | play 1 | open a1 | watch 2 | play 2 | free 1" << unchanged;
    // Here the stream has been quiet for only 600 ms. The network change makes the controller act
    // on that silence without waiting any longer.
    QTest::addRow("a network change gets the second connection at once")
        << "pick A; ok a1; fill 1 800; wait 600; network; ok a1; fill 2 800; wait 150"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | replaced 1 2 | state Playing"
        << "open a1 | watch 1 | play 1 | open a1 | watch 2 | play 2 | free 1" << unchanged;
    // "buffered 1 600" sets 600 * 80 = 48000 still to be decoded. With that much in reserve, the
    // same 1600 ms of silence opens nothing.
    QTest::addRow("quiet with a full buffer is no stall (a pause between segments)")
        << "pick A; ok a1; fill 1 800; buffered 1 600; wait 1600"
        << "state Connecting | dialog A a1 | state Buffering | " + playA
        << "open a1 | watch 1 | play 1" << unchanged;
    // The new fill on stream 1 makes the second connection unneeded while its open is still
    // pending. When it completes as stream 2 it is freed at once, and the window hears nothing of
    // it.
    QTest::addRow("bytes again: the second connection goes")
        << "pick A; ok a1; fill 1 800; wait 1600; fill 1 900; wait 150; ok a1"
        << "state Connecting | dialog A a1 | state Buffering | " + playA
        << "open a1 | watch 1 | play 1 | open a1 | free 2" << unchanged;
    // A second open is already pending when stream 1 ends, so the loss starts no further one. The
    // calls show a1 opened twice in all, and stream 2 goes through Lost and Buffering like any
    // reconnect.
    QTest::addRow("the stalled stream ends first: the second connection is the reconnect")
        << "pick A; ok a1; fill 1 800; wait 1600; end 1; ok a1; fill 2 800"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | closing 1 | state Lost | state Buffering | " + playA
        << "open a1 | watch 1 | play 1 | open a1 | free 1 | watch 2 | play 2" << unchanged;
    // There is no wait between the end and the network change, so the second "open a1" can only
    // come from the change and not from the retry timer.
    QTest::addRow("a network change cuts a retry's pause short")
        << "pick A; ok a1; fill 1 800; end 1; network; ok a1; fill 2 800"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | closing 1 | state Lost | dialog A a1 | state Buffering | " + playA
        << "open a1 | watch 1 | play 1 | free 1 | open a1 | watch 2 | play 2" << unchanged;
    // Playback needs more than 750, not 750 itself, so the script ends in Buffering with neither
    // "watch" nor "play".
    QTest::addRow("750 per mille is still buffering")
        << "pick A; ok a1; fill 1 750"
        << "state Connecting | dialog A a1 | state Buffering"
        << "open a1" << unchanged;
    // The next URL is tried within the same connecting state: the dialog gets "url a2" and is not
    // started again. The failed open used up no handle, so a2 becomes stream 1.
    QTest::addRow("the second URL plays")
        << "pick A; fail a1; ok a2; fill 1 800"
        << "state Connecting | dialog A a1 | url a2 | state Buffering | "
           "started A | established | info a2 | track a2 | state Playing"
        << "open a1 | open a2 | watch 1 | play 1" << unchanged;
    // A's open is not cancelled. It completes as stream 1, is freed on arrival, and b1 becomes
    // stream 2. The late title for stream 1 must not reach the window.
    QTest::addRow("pick again during an open: the latest wins")
        << "pick A; pick B; ok a1; ok b1; fill 2 800; title 1 Stale"
        << "state Connecting | dialog A a1 | state Connecting | dialog B b1 | state Buffering | "
           "started B | established | info b1 | track b1 | state Playing"
        << "open a1 | open b1 | free 1 | watch 2 | play 2" << unchanged;
    // Stream 1 is closed as soon as B is picked, before b1 has opened, so its late title no longer
    // belongs to the current stream.
    QTest::addRow("another station while one plays")
        << "pick A; ok a1; fill 1 800; pick B; title 1 Stale; ok b1; fill 2 800"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | closing 1 | state Connecting | dialog B b1 | state Buffering | "
               "started B | established | info b1 | track b1 | state Playing"
        << "open a1 | watch 1 | play 1 | free 1 | open b1 | watch 2 | play 2" << unchanged;
    // Stop during an open only brings the state to Idle; the open goes on, and its success leads
    // to Buffering and Playing.
    QTest::addRow("Stop during an open: it plays once it opens")
        << "pick A; stop; ok a1; fill 1 800"
        << "state Connecting | dialog A a1 | state Idle | state Buffering | " + playA
        << "open a1 | watch 1 | play 1" << unchanged;
    // After Stop a failed a1 is final: a2 is not tried, no playlist is fetched, and no "failed"
    // event is told.
    QTest::addRow("Stop during an open: a failure ends it")
        << "pick A; stop; fail a1; wait 100"
        << "state Connecting | dialog A a1 | state Idle"
        << "open a1" << unchanged;
    // "fetched a.pls" carries no URLs, so A keeps its list and both URLs are tried once more. The
    // second round ends the attempt instead of fetching again, and the reason told is that of the
    // last failure, HTTP 404.
    QTest::addRow("every URL fails, the playlist once more")
        << "pick A; fail a1; fail a2; fetched a.pls; fail a1; fail a2 404"
        << "state Connecting | dialog A a1 | url a2 | url repull | url a2 | failed HTTP 404 | "
           "state Idle"
        << "open a1 | open a2 | fetch a.pls | open a1 | open a2" << unchanged;
    // The fetched list replaces A's URLs, "saved A" reports the change, and playback goes on from
    // a3.
    QTest::addRow("the playlist gives a URL that plays")
        << "pick A; fail a1; fail a2; fetched a.pls a3; ok a3; fill 1 800"
        << "state Connecting | dialog A a1 | url a2 | url repull | saved A | state Buffering | "
           "started A | established | info a3 | track a3 | state Playing"
        << "open a1 | open a2 | fetch a.pls | open a3 | watch 1 | play 1"
        << "A=a3 B=b1 C=c1";
    // The fetched list still belongs to A and is saved there although B is now connecting. It must
    // not start an open for A or disturb B's.
    QTest::addRow("a re-fetch ending after another pick")
        << "pick A; fail a1; fail a2; pick B; fetched a.pls a9; ok b1; fill 1 800"
        << "state Connecting | dialog A a1 | url a2 | url repull | state Connecting | "
           "dialog B b1 | saved A | state Buffering | started B | established | info b1 | "
           "track b1 | state Playing"
        << "open a1 | open a2 | fetch a.pls | open b1 | watch 1 | play 1"
        << "A=a9 B=b1 C=c1";
    // The playlist fetch is granted per pick, so B's failure must not use up the one that C needs.
    QTest::addRow("a station that failed leaves the next one its re-fetch")
        << "pick B; fail b1; pick C; fail c1"
        << "state Connecting | dialog B b1 | failed refused | state Idle | state Connecting | "
           "dialog C c1 | url repull"
        << "open b1 | open c1 | fetch c.pls" << unchanged;
    // Stream 1 stays at 100 past the stall limit, so it is closed and a1 opened again. Stream 2
    // stalls just as long but is left alone, and it plays once it reaches 800.
    QTest::addRow("stall during buffering: the URL once more, once")
        << "pick A; ok a1; fill 1 100; wait 600; ok a1; fill 2 100; wait 600; fill 2 800"
        << "state Connecting | dialog A a1 | state Buffering | closing 1 | state Connecting | "
           "state Buffering | " +
               playA
        << "open a1 | free 1 | open a1 | watch 2 | play 2" << unchanged;
    // The first retry falls within 650 ms, the one after the 503 within a further 1100 ms. Only
    // the first retry raises the dialog again; the second goes from Lost straight to Buffering.
    QTest::addRow("lost connection, back-off, success")
        << "pick B; ok b1; fill 1 800; end 1; wait 650; fail b1 503; wait 1100; ok b1; "
           "fill 2 800"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | closing 1 | state Lost | dialog B b1 | "
           "failed HTTP 503 (retry) | state Lost | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing"
        << "open b1 | watch 1 | play 1 | free 1 | open b1 | open b1 | watch 2 | play 2"
        << unchanged;
    // The 1500 ms afterwards are longer than the pause that brings a retry after a 503, so the
    // single reopened b1 shows that 403 was taken as final.
    QTest::addRow("a client error ends the retries")
        << "pick B; ok b1; fill 1 800; end 1; wait 650; fail b1 403; wait 1500"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | closing 1 | state Lost | dialog B b1 | "
           "failed HTTP 403 | state Idle"
        << "open b1 | watch 1 | play 1 | free 1 | open b1" << unchanged;
    // 404 is the exception among client errors: during a reconnect it is retried like the 503,
    // whereas 403 ends the attempt.
    QTest::addRow("404 while reconnecting: the mount's source comes back")
        << "pick B; ok b1; fill 1 800; end 1; wait 650; fail b1 404; wait 1100; ok b1; "
           "fill 2 800"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | closing 1 | state Lost | dialog B b1 | "
           "failed HTTP 404 (retry) | state Lost | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing"
        << "open b1 | watch 1 | play 1 | free 1 | open b1 | open b1 | watch 2 | play 2"
        << unchanged;
    // The wait outlasts the 650 ms in which other rows see the first retry, so a retry timer left
    // running after Stop would show up as a second open.
    QTest::addRow("Stop while waiting to reconnect ends the retries")
        << "pick B; ok b1; fill 1 800; end 1; stop; wait 700"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | closing 1 | state Lost | state Idle"
        << "open b1 | watch 1 | play 1 | free 1" << unchanged;
    // Both late signals carry handle 1, which Stop has already given up. Acting on the end would
    // send an idle player into Lost.
    QTest::addRow("a stale end and a stale track are dropped")
        << "pick B; ok b1; fill 1 800; stop; end 1; title 1 Late"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | closing 1 | state Idle"
        << "open b1 | watch 1 | play 1 | free 1" << unchanged;
    // Stream 1 is kept through the loss: no close, no new open, no second "play". Each 250 ms wait
    // gives the controller time to notice the changed output.
    QTest::addRow("the sound output lost and back")
        << "pick B; ok b1; fill 1 800; output off; wait 250; output on; wait 250"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | state Lost | state Playing"
        << "open b1 | watch 1 | play 1" << unchanged;
    // The first title repeats the text already told at the start and the last repeats "Next", so
    // three titles give one track event.
    QTest::addRow("an unchanged track text is no new track")
        << "pick B; ok b1; fill 1 800; title 1 b1; title 1 Next; title 1 Next"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | track Next"
        << "open b1 | watch 1 | play 1" << unchanged;
    // B's tags hold only a StreamUrl and no title. The expected text therefore has no track event
    // for B, neither its own nor a1 left over from A.
    QTest::addRow("a new station never inherits the last track text")
        << "pick A; ok a1; fill 1 800; pick B; ok b1; meta 2 StreamUrl='u'; fill 2 800"
        << "state Connecting | dialog A a1 | state Buffering | " + playA +
               " | closing 1 | state Connecting | dialog B b1 | state Buffering | "
               "started B | established | info b1 | state Playing"
        << "open a1 | watch 1 | play 1 | free 1 | open b1 | watch 2 | play 2" << unchanged;
    // Unlike a dropped connection, an end of the programme's own goes to Idle without Lost, and
    // the wait shows that no retry follows.
    QTest::addRow("a programme that comes to its end stops")
        << "pick B; ok b1; fill 1 800; finish 1; wait 700"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | closing 1 | state Idle"
        << "open b1 | watch 1 | play 1 | free 1" << unchanged;
    // One event per new track: the recording follows it (and ends at closing).
    QTest::addRow("a new track is told once, then the stream closes")
        << "pick B; ok b1; fill 1 800; title 1 Next; stop"
        << "state Connecting | dialog B b1 | state Buffering | started B | established | "
           "info b1 | track b1 | state Playing | track Next | closing 1 | state Idle"
        << "open b1 | watch 1 | play 1 | free 1" << unchanged;
}

// The signals are compared before the engine calls, so a row that breaks both reports the window's
// side first.
void TestPlaybackController::transitions()
{
    QFETCH(QString, script);
    QFETCH(QString, told);
    QFETCH(QString, asked);
    QFETCH(QString, urls);

    run(script);
    QCOMPARE(events.join(" | "), told);
    QCOMPARE(engine->calls.join(" | "), asked);
    QCOMPARE(stationUrls(), urls);
}

// The tray shows the reason of a lost state: a lost sound output says so, and
// the reason goes once the output is back.
void TestPlaybackController::lostSoundOutputSaysWhy()
{
    run("pick B; ok b1; fill 1 800; output off; wait 250");
    QCOMPARE(control->state(), State::Lost);
    QCOMPARE(control->failureReason(), QString("Sound output lost"));
    // run() keeps no state between calls, so this script continues with the stream that the first
    // one started.
    run("output on; wait 250");
    QCOMPARE(control->state(), State::Playing);
    QCOMPARE(control->failureReason(), QString());
}

// While a lost station waits for its next try, the user picks another that
// never answers: no try of the lost one follows.
void TestPlaybackController::retriesOnlyTheStationThatLostItsConnection()
{
    // B's first retry would fall well within the 1500 ms. The wait also shows that the 300 ms
    // stall limit does not cut off an open: a1 is still pending and was asked for once.
    run("pick B; ok b1; fill 1 800; end 1; pick A; wait 1500");
    QCOMPARE(engine->calls.join(" | "), "open b1 | watch 1 | play 1 | free 1 | open a1");
    QCOMPARE(control->state(), State::Connecting);
    QCOMPARE(control->station(), stations["A"]);
    QVERIFY(control->isActive());
    QVERIFY(!control->isPlaying());
    QCOMPARE(control->stream(), StreamHandle(0));
}

void TestPlaybackController::volumeShowsTheDeviceWithoutWritingBack_data()
{
    QTest::addColumn<float>("device");
    QTest::addColumn<int>("shown");
    QTest::addRow("61 percent") << 0.61f << 61;
    // 0.6099 * 100 is 60.99. Cutting it off would show 60, so the value has to be rounded.
    QTest::addRow("just below 61 percent") << 0.6099f << 61;
    QTest::addRow("56.7 percent rounds up") << 0.567f << 57;
    // The test expects one signal here too, so the value held before the first sync must not
    // already count as 0.
    QTest::addRow("silent") << 0.0f << 0;
    QTest::addRow("full") << 1.0f << 100;
}

// The second sync finds the same volume and must stay quiet. The device keeps its exact value:
// 0.6099 shows as 61 but must not be written back as 0.61, a difference large enough for
// QCOMPARE's float tolerance to catch.
void TestPlaybackController::volumeShowsTheDeviceWithoutWritingBack()
{
    QFETCH(float, device);
    QFETCH(int, shown);
    VolumeController volume(engine.get());
    QSignalSpy spy(&volume, &VolumeController::volumeShown);
    engine->deviceVolume = device;
    volume.sync();
    volume.sync();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), shown);
    QCOMPARE(volume.percent(), shown);
    QVERIFY(engine->calls.isEmpty());
    QCOMPARE(engine->deviceVolume, device);
}

void TestPlaybackController::muteRestoresTheVolumeInForce()
{
    VolumeController volume(engine.get());
    QSignalSpy muted(&volume, &VolumeController::mutedChanged);
    engine->deviceVolume = 0.61f;
    // No sync has run before this, so the volume to restore has to come from the device itself.
    volume.toggleMute();
    QCOMPARE(engine->deviceVolume, 0.0f);
    // The slider moved while muted is heard at once; unmute restores the
    // volume saved when mute was switched on.
    volume.setPercent(30);
    QCOMPARE(engine->deviceVolume, 0.3f);
    volume.toggleMute();
    QCOMPARE(engine->deviceVolume, 0.61f);
    // One signal for each toggle; moving the slider in between neither unmutes nor counts as a
    // change of the mute state.
    QCOMPARE(muted.count(), 2);
    QVERIFY(!volume.muted());
}

void TestPlaybackController::pausesOnlyWithATimeShift()
{
    // Set before the pick, so that the stream opens with a time shift wanted. Whether pausing is
    // possible still depends on the engine keeping the audio.
    control->setTimeShiftSeconds(60);
    QSignalSpy paused(control.get(), &PlaybackController::pausedChanged);
    run("pick B; ok b1; fill 1 800; wait 150");
    QVERIFY(!control->canPause()); // this stream keeps nothing
    control->pause();
    QVERIFY(!control->isPaused());
    run("stop");

    // From here the fake engine reports the stream's audio as kept. The next pick gets handle 2,
    // because the first part of the test used 1.
    engine->shift.kept = true;
    run("pick B; ok b1; fill 2 800; wait 150");
    QVERIFY(control->canPause());
    // Drops the calls made while starting, so that the comparison below sees the pause and the
    // resume alone.
    engine->calls.clear();
    control->togglePause();
    QVERIFY(control->isPaused());
    QCOMPARE(control->state(), State::Playing); // the station still plays, unheard
    run("wait 1200");
    // The lower bound is the time spent paused; the upper one leaves 800 ms of slack for a slow
    // machine.
    QVERIFY(control->behindMs() >= 1200 && control->behindMs() < 2000);
    control->togglePause();
    QVERIFY(!control->isPaused());
    QCOMPARE(engine->calls.join(" | "), "pause 2 | resume 2");
    run("wait 300");
    // Read once, so that both bounds are checked against the same moment.
    const qint64 behind = control->behindMs();
    QVERIFY(behind >= 1200 && behind < 2000); // stays behind while it plays on
    // Stop ends it: live again, and nothing to pause.
    control->pause();
    run("stop");
    QVERIFY(!control->isPaused());
    QCOMPARE(control->behindMs(), qint64(0));
    // Pause, resume, the second pause and the Stop that ends it make four. The refused pause on
    // stream 1 must not signal.
    QCOMPARE(paused.count(), 4);
}

void TestPlaybackController::failedTimeShiftPlaysOnLive()
{
    control->setTimeShiftSeconds(60);
    QSignalSpy failed(control.get(), &PlaybackController::timeShiftFailed);
    engine->shift.kept = true;
    run("pick B; ok b1; fill 1 800; wait 150");
    control->pause();
    run("wait 500");
    control->resume();
    // Resuming does not jump to live: the 500 ms spent paused remain as the distance that the
    // failure then has to remove.
    QVERIFY(control->behindMs() >= 500);
    // Both fields change before the next wait, so the controller sees the lost time shift together
    // with its reason.
    engine->shift.kept = false;
    engine->shift.failure = "No space left on device";
    run("wait 250");
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QString("No space left on device"));
    QCOMPARE(control->behindMs(), qint64(0));
    QVERIFY(!control->canPause());
    // The failure is still set in the engine, so a second look at it must not report it again.
    run("wait 250");
    QCOMPARE(failed.count(), 1);
}

// Supplies main() with an application object, whose event loop the timers and QTest::qWait depend
// on.
QTEST_MAIN(TestPlaybackController)
#include "tst_playbackcontroller.moc"

// The record toggle's state rules over a fake library encoder that makes
// empty files, so that names, numbering and failures show on disk.
#include <QtTest>

#include "recording/recordingcontroller.h"
#include "tests/recording/fakeencoder.h"

namespace {

// Drives one RecordingController through toggle, split, replaceStream and stop, and compares what
// comes out on three sides: the signals it emits, the start calls the fake encoder noted, and the
// files left on disk. Before each test, init() builds a new folder, fake, controller and signal
// spies, so counts start from zero and file numbering from an empty folder. Tests steer the
// outcome by setting fields of the fake between calls, such as refuseStart, stopError or diskFull.
// The order matters, since a field takes part only in the calls that follow it.
constexpr StreamHandle stream = 42;

} // namespace

class TestRecordingController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void nothingPlaysLeavesNoFile();
    void oneFilePerTrackWithNumbering();
    void newConnectionGoesOnInANewFile();
    void refusedStartShowsTheErrorAndStaysIdle_data();
    void refusedStartShowsTheErrorAndStaysIdle();
    void refusedStopKeepsRecordingUntilAStopSucceeds();
    void encoderGoneWithItsStreamEndsQuietly();
    void fileThatCannotBeWrittenEndsTheRecording_data();
    void fileThatCannotBeWrittenEndsTheRecording();
    void ownFormat_data();
    void ownFormat();

private:
    // Ends in a slash because file names are appended to it directly, here and in the expected
    // paths.
    QString folder() const { return dir_->path() + QStringLiteral("/rec/"); }
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }

    std::unique_ptr<QTemporaryDir> dir_;
    // Valid from init() to cleanup(): once control_ is reset, this points to a destroyed object
    // until the next init() sets it again.
    FakeEncoder *fake_ = nullptr; // owned by control_
    std::unique_ptr<RecordingController> control_;
    std::unique_ptr<QSignalSpy> changed_;
    std::unique_ptr<QSignalSpy> failed_;
};

void TestRecordingController::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    auto fake = std::make_unique<FakeEncoder>();
    // The pointer must be taken before the move below, which leaves `fake` null.
    fake_ = fake.get();
    control_ = std::make_unique<RecordingController>(std::move(fake));
    control_->setFolder(folder()); // made by the first start
    // The spies are attached after the setup calls, so their counts cover only what a test itself
    // causes.
    changed_ = std::make_unique<QSignalSpy>(control_.get(), &RecordingController::recordingChanged);
    failed_ = std::make_unique<QSignalSpy>(control_.get(), &RecordingController::failed);
}

void TestRecordingController::cleanup()
{
    // The controller goes while its folder still exists; dir_ is replaced, and the old directory
    // removed, only by the next init().
    control_.reset();
}

void TestRecordingController::nothingPlaysLeavesNoFile()
{
    // Handle 0 means that no stream plays. The toggle still answers with one
    // recordingChanged(false), so a button already pressed down can go back.
    control_->toggle(0, QStringLiteral("Song"));
    QCOMPARE(changed_->count(), 1);
    QCOMPARE(changed_->at(0).at(0).toBool(), false);
    QVERIFY(fake_->started.isEmpty());
    QVERIFY(files().isEmpty());
    control_->stop(); // nothing runs: nothing to say
    QCOMPARE(changed_->count(), 1);
    QCOMPARE(failed_->count(), 0);
}

// Each new track goes on in a file of its own while the button keeps recording.
void TestRecordingController::oneFilePerTrackWithNumbering()
{
    control_->split(stream, QStringLiteral("Nothing records"));
    QVERIFY(fake_->started.isEmpty());
    // The characters / : and ? each become an underscore and one more ends the title, so "a/b: c?"
    // gives "a_b_ c__.mp4".
    control_->toggle(stream, QStringLiteral("a/b: c?"));
    QVERIFY(control_->isRecording());
    // The same title twice: the second file finds Song_.mp4 taken and becomes Song_(2).mp4 instead
    // of overwriting it.
    for (const char *title : {"Song", "Song"}) {
        control_->split(stream, QString::fromLatin1(title));
        QVERIFY(control_->isRecording());
    }
    QCOMPARE(control_->filePath(), folder() + QStringLiteral("Song_(2).mp4"));
    control_->stop();
    QCOMPARE(fake_->started, QStringList({"a_b_ c__.mp4", "Song_.mp4", "Song_(2).mp4"}));
    // Sorted by character code, not by start: "(" comes before "." and capital S before small a.
    QCOMPARE(files(), QStringList({"Song_(2).mp4", "Song_.mp4", "a_b_ c__.mp4"}));
    QList<bool> states;
    for (const auto &args : *changed_)
        states << args.at(0).toBool();
    // Three files but two signals: a split changes the file, not the recording state.
    QCOMPARE(states, QList<bool>({true, false}));
    QCOMPARE(failed_->count(), 0);

    // A file started before the stream named its track is that track's file.
    control_->toggle(stream, QString());
    control_->split(stream, QStringLiteral("First"));
    // Three files from the first recording plus one: the split to "First" opened none. Only
    // "Second" makes the fifth.
    QCOMPARE(fake_->started.size(), 4);
    control_->split(stream, QStringLiteral("Second"));
    QCOMPARE(fake_->started.last(), QStringLiteral("Second_.mp4"));
}

// A second connection takes over from a stalled one: the recording goes on
// from it in a file of its own, named after the same track; with none
// running, nothing starts.
void TestRecordingController::newConnectionGoesOnInANewFile()
{
    control_->replaceStream(stream, stream + 1);
    QVERIFY(fake_->started.isEmpty());
    control_->toggle(stream, QStringLiteral("Song"));
    // The title is not passed again; the controller keeps it from the toggle, and the numbering
    // yields Song_(2).mp4.
    control_->replaceStream(stream, stream + 1);
    QVERIFY(control_->isRecording());
    QCOMPARE(fake_->started, QStringList({"Song_.mp4", "Song_(2).mp4"}));
    QCOMPARE(changed_->count(), 1); // the button went on recording
    QCOMPARE(failed_->count(), 0);
}

void TestRecordingController::refusedStartShowsTheErrorAndStaysIdle_data()
{
    QTest::addColumn<bool>("libraryRefuses");
    QTest::addColumn<bool>("folderUnderAFile");
    QTest::addRow("library refuses") << true << false;
    QTest::addRow("folder cannot be made") << false << true;
}

void TestRecordingController::refusedStartShowsTheErrorAndStaysIdle()
{
    QFETCH(bool, libraryRefuses);
    QFETCH(bool, folderUnderAFile);
    fake_->refuseStart = libraryRefuses;
    if (folderUnderAFile) {
        // A path below a regular file can't become a directory, whatever rights the user has, so
        // this fails for root too.
        QFile blocker(dir_->path() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        control_->setFolder(blocker.fileName() + QStringLiteral("/rec/"));
    }
    control_->toggle(stream, QStringLiteral("Song"));
    QCOMPARE(failed_->count(), 1);
    // Both causes give the same text, and the spaces at its ends are part of the comparison.
    QCOMPARE(failed_->at(0).at(0).toString(),
             QStringLiteral(" Couldn't start CoreAudio encoding "));
    QCOMPARE(changed_->count(), 0); // the button is not touched
    QVERIFY(!control_->isRecording());
}

void TestRecordingController::refusedStopKeepsRecordingUntilAStopSucceeds()
{
    control_->toggle(stream, QStringLiteral("Song"));
    // The refusal lasts until stopError is set back to 0, so the toggle and the stop() below each
    // fail once, which makes the count of 2.
    fake_->stopError = FakeEncoder::unknownError;
    control_->toggle(stream, QStringLiteral("Song"));
    control_->stop();
    QCOMPARE(failed_->count(), 2);
    QCOMPARE(failed_->at(0).at(0).toString(), QStringLiteral("\n BASS_Encode_Stop Failed \n"));
    QVERIFY(control_->isRecording());
    QCOMPARE(changed_->last().at(0).toBool(), true); // the toggle keeps the animation
    fake_->stopError = 0;
    control_->toggle(stream, QStringLiteral("Song"));
    QVERIFY(!control_->isRecording());
    QCOMPARE(changed_->last().at(0).toBool(), false);
    // Still the first file: a toggle whose stop was refused must not start another.
    QCOMPARE(fake_->started.size(), 1);
}

// The library freed the encoder with its ended stream: the file is finished.
void TestRecordingController::encoderGoneWithItsStreamEndsQuietly()
{
    control_->toggle(stream, QStringLiteral("Song"));
    // Stands for the library's own release of the encoder: the stop that follows finds nothing
    // running and must report no failure.
    fake_->running = 0;
    control_->stop();
    QCOMPARE(failed_->count(), 0);
    QVERIFY(!control_->isRecording());
    QCOMPARE(changed_->last().at(0).toBool(), false);
}

void TestRecordingController::fileThatCannotBeWrittenEndsTheRecording_data()
{
    QTest::addColumn<bool>("userStops");
    QTest::addColumn<bool>("stopRefused");
    QTest::addRow("noticed while recording") << false << false;
    QTest::addRow("noticed at the user's stop") << true << false;
    QTest::addRow("stop refused: no message storm") << false << true;
}

// A full disk: one message, the button idle, the library told to stop.
void TestRecordingController::fileThatCannotBeWrittenEndsTheRecording()
{
    QFETCH(bool, userStops);
    QFETCH(bool, stopRefused);
    QSignalSpy writeFailed(control_.get(), &RecordingController::writeFailed);
    control_->toggle(stream, QStringLiteral("Song"));
    // Set after the toggle, so the start succeeds and only the writing fails.
    fake_->diskFull = true;
    if (stopRefused)
        fake_->stopError = FakeEncoder::unknownError;
    // A user's stop must report the failure before toggle() returns, as nothing waits for it here.
    // Otherwise the controller has to notice by itself while the event loop runs, within 3 s.
    if (userStops)
        control_->toggle(stream, QStringLiteral("Song"));
    else
        QVERIFY(writeFailed.wait(3000));
    QCOMPARE(writeFailed.count(), 1);
    QCOMPARE(writeFailed.at(0).at(0).toString(),
             QStringLiteral("Couldn't write the recording %1: No space left on device")
                 .arg(QDir::toNativeSeparators(folder() + "Song_.mp4")));
    if (stopRefused) {
        // The one failure comes from the controller's own attempt to stop, as this row makes no
        // stop call. The encoder still runs, so the state stays recording.
        QCOMPARE(failed_->count(), 1);
        QVERIFY(control_->isRecording());
    } else {
        QCOMPARE(failed_->count(), 0);
        QVERIFY(!control_->isRecording());
        QCOMPARE(fake_->running, EncoderHandle(0));
        QCOMPARE(changed_->last().at(0).toBool(), false);
    }
    // Later checks find nothing new to say.
    QVERIFY(!writeFailed.wait(1200));
    QCOMPARE(failed_->count(), stopRefused ? 1 : 0);
}

void TestRecordingController::ownFormat_data()
{
    QTest::addColumn<bool>("original");
    QTest::addColumn<QString>("ownExtension");
    QTest::addColumn<QString>("started");
    // The station's extension is .mp3, yet .mp4 is expected, because the original format is not
    // asked for.
    QTest::addRow("mp4") << false << ".mp3"
                         << "Song_.mp4";
    QTest::addRow("original MP3") << true << ".mp3"
                                  << "Song_.mp3 original";
    QTest::addRow("original Ogg") << true << ".ogg"
                                  << "Song_.ogg original";
    // The original format is asked for, but the recording falls back to .mp4 rather than failing.
    QTest::addRow("original not possible") << true << ""
                                           << "Song_.mp4";
}

void TestRecordingController::ownFormat()
{
    QFETCH(bool, original);
    QFETCH(QString, ownExtension);
    QFETCH(QString, started);
    control_->setOriginalFormat(original);
    fake_->ownExtension = ownExtension;
    control_->toggle(stream, QStringLiteral("Song"));
    QCOMPARE(fake_->started, QStringList{started});
}

// No display is needed, but the application object is: the signal waits above run an event loop.
QTEST_GUILESS_MAIN(TestRecordingController)
#include "tst_recordingcontroller.moc"

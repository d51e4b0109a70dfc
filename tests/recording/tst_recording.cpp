// Recording through the window against a real Icecast server: one file per
// track named after its title, checked with ffprobe and ffmpeg; the state
// rules when playback stops, the connection is lost or the start is refused;
// the station's own frames kept with recformat=original.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

#include <unistd.h>

using testsupport::IcecastServer;
using testsupport::MediaInfo;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

const QString kMount = QStringLiteral("/live.mp3");
const QString kOggMount = QStringLiteral("/live.ogg");
const QString kStation = QStringLiteral("Rec Test");

// The strongest frequency of the middle of a recording, decoded by ffmpeg.
double toneOfFile(const QString &pPath)
{
    const QVector<float> left = PulseMonitor::leftChannel(testsupport::decodeToPcm(pPath));
    const int half = PulseMonitor::rate / 2;
    if (left.size() < 2 * half)
        return 0.0;
    return PulseMonitor::dominantFrequency(left.mid(left.size() / 2 - half / 2, half));
}

QString visibleErrorText()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box->text();
    }
    return QString();
}

} // namespace

class TestRecording : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneFilePerTrack();
    void stopAndLostConnectionCloseTheFile();
    void refusedStartShowsTheError();
    void fullDiskSaysWhy();
    void originalKeepsTheStreamsFrames_data();
    void originalKeepsTheStreamsFrames();

private:
    bool play(const QString &pMount, const QByteArray &pExtraConfig = QByteArray());
    bool waitForTrack(const QString &pTrack);
    QPushButton *recordButton() const;
    QStringList files() const { return QDir(recDir()).entryList(QDir::Files, QDir::Name); }
    QString recDir() const { return tmp_->path() + QStringLiteral("/rec/"); }

    IcecastServer icecast_;
    const std::vector<IcecastServer::Mount> mounts_{{kMount, "mp3", 440},
                                                    {kOggMount, "vorbis", 660}};
    std::unique_ptr<QTemporaryDir> tmp_;
    playbacktest::PlaybackFixture fixture_;
};

void TestRecording::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + testsupport::mediaTools());
    QString error;
    QVERIFY2(icecast_.start(mounts_, &error), qPrintable(error));
}

void TestRecording::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
}

void TestRecording::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox *>(widget))
            delete widget;
}

// The recording folder does not exist yet: the first recording makes it.
bool TestRecording::play(const QString &pMount, const QByteArray &pExtraConfig)
{
    const QByteArray list =
        "Local\n " + kStation.toUtf8() + "\t\t" + icecast_.url(pMount).toUtf8() + "\t\n";
    const QByteArray config = "servicehost=\nrecpath=" + recDir().toUtf8() + '\n' + pExtraConfig;
    if (!fixture_.create(list, config))
        return false;
    fixture_.pressPlay(kStation);
    return pumpUntil([&] { return fixture_.window()->playing(); }, 15000);
}

// Also lets the sound output get going: a recording holds what is heard, so
// its length is the time it ran only once the output plays.
bool TestRecording::waitForTrack(const QString &pTrack)
{
    const bool shown =
        pumpUntil([&] { return fixture_.labelText("lTrackNameTxt") == pTrack; }, 15000);
    QTest::qWait(1500);
    return shown;
}

QPushButton *TestRecording::recordButton() const
{
    return fixture_.window()->findChild<QPushButton *>(QStringLiteral("pbRecord"));
}

// Two title changes while recording: three files, the repeated title numbered.
void TestRecording::oneFilePerTrack()
{
    QVERIFY(icecast_.setSong(kMount, "Song"));
    QVERIFY(play(kMount));
    QVERIFY(waitForTrack("Song"));

    QElapsedTimer clock;
    clock.start();
    QList<qint64> marks; // start, the two track changes, stop
    connect(fixture_.window()->playback(), &PlaybackController::trackChanged, this,
            [&] { marks << clock.elapsed(); });
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    marks << clock.elapsed();
    QVERIFY(pumpUntil([&] { return !recordButton()->icon().isNull(); }, 2000)); // the animation
    for (const char *song : {"Other", "Song"}) {
        QTest::qWait(3000);
        QVERIFY(icecast_.setSong(kMount, song));
        QVERIFY(waitForTrack(song));
    }
    QTest::qWait(3000);
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    marks << clock.elapsed();
    QVERIFY(recordButton()->icon().isNull());

    QCOMPARE(marks.size(), 4);
    QCOMPARE(files(), QStringList({"Other_.mp4", "Song_(2).mp4", "Song_.mp4"}));
    const QStringList order{"Song_.mp4", "Other_.mp4", "Song_(2).mp4"};
    for (int i = 0; i < order.size(); ++i) {
        const QString path = recDir() + order.at(i);
        const MediaInfo info = testsupport::probeMedia(path);
        QVERIFY2(info.valid, qPrintable(path));
        QCOMPARE(info.codec, QStringLiteral("aac"));
        QCOMPARE(info.profile, QStringLiteral("LC"));
        QCOMPARE(info.sampleRate, 44100);
        QCOMPARE(info.channels, 2);
        QVERIFY2(info.bitRate > 100000 && info.bitRate < 160000,
                 qPrintable(QString::number(info.bitRate)));
        const double expected = (marks.at(i + 1) - marks.at(i)) / 1000.0;
        QVERIFY2(qAbs(info.duration - expected) < 0.5,
                 qPrintable(QStringLiteral("%1: %2 s, recorded for %3 s")
                                .arg(order.at(i))
                                .arg(info.duration)
                                .arg(expected)));
        QCOMPARE(toneOfFile(path), 440.0);
    }
}

// Whatever ends the stream ends the recording with a complete file, and the
// button goes back to idle; nothing records by itself afterwards.
void TestRecording::stopAndLostConnectionCloseTheFile()
{
    QVERIFY(icecast_.setSong(kMount, "Song"));
    QVERIFY(play(kMount));
    QVERIFY(waitForTrack("Song"));
    QPushButton *play = fixture_.window()->findChild<QPushButton *>(QStringLiteral("pbPlay"));

    // Stop with the Play button.
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    QTest::qWait(2500);
    QTest::mouseClick(play, Qt::LeftButton);
    QVERIFY(recordButton()->icon().isNull());
    QVERIFY(!recordButton()->isEnabled());
    // A toggle while nothing plays (the relay's toggle) records nothing.
    fixture_.window()->on_ClickRecord();
    QVERIFY(recordButton()->icon().isNull());
    QCOMPARE(files(), QStringList{"Song_.mp4"});

    // The connection is lost while recording, then comes back.
    fixture_.pressPlay(kStation);
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    QVERIFY(waitForTrack("Song"));
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    QElapsedTimer recording;
    recording.start();
    QTest::qWait(2500);
    const quint16 port = icecast_.port();
    icecast_.stop();
    // What was buffered still plays, and is recorded, until the stream ends.
    QVERIFY(pumpUntil([&] { return fixture_.trayState() == 2; }, 10000));
    const double recordedUntilLost = recording.elapsed() / 1000.0;
    QVERIFY(recordButton()->icon().isNull());
    QString error;
    QVERIFY2(icecast_.start(mounts_, &error, port), qPrintable(error));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 40000));
    QTest::qWait(1000);
    QVERIFY(recordButton()->icon().isNull());
    QVERIFY(recordButton()->isEnabled());
    QVERIFY2(visibleErrorText().isEmpty(), qPrintable(visibleErrorText()));

    QCOMPARE(files(), QStringList({"Song_(2).mp4", "Song_.mp4"}));
    const QList<QPair<QString, double>> expected{{"Song_.mp4", 2.5},
                                                 {"Song_(2).mp4", recordedUntilLost}};
    for (const auto &file : expected) {
        const MediaInfo info = testsupport::probeMedia(recDir() + file.first);
        QVERIFY2(info.valid, qPrintable(file.first));
        QVERIFY2(info.duration > 2.0 && info.duration < file.second + 0.5,
                 qPrintable(QStringLiteral("%1: %2 s of %3 s")
                                .arg(file.first)
                                .arg(info.duration)
                                .arg(file.second)));
        QCOMPARE(toneOfFile(recDir() + file.first), 440.0);
    }
}

// The folder cannot be made (a file is in its way).
void TestRecording::refusedStartShowsTheError()
{
    QFile blocker(tmp_->path() + QStringLiteral("/rec"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(play(kMount));
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    QVERIFY(visibleErrorText().contains(QStringLiteral("Couldn't start CoreAudio encoding")));
    QVERIFY(recordButton()->icon().isNull());
    QVERIFY(fixture_.window()->playing());
}

// The recording folder is a file system of 64 KB: the recording ends within
// seconds with the system's own reason, the button goes idle, the station plays on.
void TestRecording::fullDiskSaysWhy()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QVERIFY(QDir().mkpath(recDir()));
    QCOMPARE(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", recDir()}), 0);
    const auto unmount = qScopeGuard([this] { QProcess::execute("umount", {recDir()}); });
    QVERIFY(icecast_.setSong(kMount, "Song"));
    QVERIFY(play(kMount));
    QVERIFY(waitForTrack("Song"));
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    QVERIFY(pumpUntil([] { return !visibleErrorText().isEmpty(); }, 20000));
    QCOMPARE(visibleErrorText(), "Couldn't write the recording " +
                                     QDir::toNativeSeparators(recDir() + "Song_.mp4") +
                                     ": No space left on device");
    QVERIFY(recordButton()->icon().isNull());
    QVERIFY(fixture_.window()->playing());
    fixture_.destroy();
}

void TestRecording::originalKeepsTheStreamsFrames_data()
{
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QString>("codec");
    QTest::addColumn<double>("tone");
    QTest::addColumn<QStringList>("names");
    QTest::addRow("MP3") << kMount << "mp3" << 440.0 << QStringList{"One_.mp3", "Two_.mp3"};
    QTest::addRow("Ogg Vorbis") << kOggMount << "vorbis" << 660.0
                                << QStringList{"A - One_.ogg", "A - Two_.ogg"};
}

// The files hold the very packets the server sent: a listener of our own
// captures the stream alongside, and each file is an unbroken run of it.
void TestRecording::originalKeepsTheStreamsFrames()
{
    QFETCH(QString, mount);
    QFETCH(QString, codec);
    QFETCH(double, tone);
    QFETCH(QStringList, names);
    const bool ogg = mount == kOggMount;
    const auto setTitle = [&](const QString &pTitle) {
        return ogg ? icecast_.setArtistTitle(mount, "A", pTitle) : icecast_.setSong(mount, pTitle);
    };
    const auto track = [&](const QString &pTitle) {
        return ogg ? "A - " + pTitle : pTitle;
    };

    QVERIFY(setTitle("One"));
    QProcess capture;
    const QString capturePath = tmp_->path() + QStringLiteral("/capture");
    // Unbuffered, so that stopping it after the recording loses nothing; the time
    // limit only guards against a capture that never ends.
    capture.start(QStringLiteral("curl"),
                  {"-s", "-N", "--max-time", "120", "-o", capturePath, icecast_.url(mount)});
    QVERIFY(capture.waitForStarted());
    QVERIFY(play(mount, "recformat=original\n"));
    QVERIFY(waitForTrack(track("One")));
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    QTest::qWait(3000);
    QVERIFY(setTitle("Two"));
    QVERIFY(waitForTrack(track("Two")));
    QTest::qWait(3000);
    QTest::mouseClick(recordButton(), Qt::LeftButton);
    QVERIFY(recordButton()->icon().isNull());
    fixture_.destroy();
    QTest::qWait(1000);
    capture.terminate();
    capture.waitForFinished(5000);

    QCOMPARE(files(), names);
    const QStringList captured = testsupport::packetHashes(capturePath);
    for (const QString &name : names) {
        const QString path = recDir() + name;
        const MediaInfo info = testsupport::probeMedia(path);
        QVERIFY2(info.valid, qPrintable(name));
        QCOMPARE(info.codec, codec);
        QVERIFY2(info.duration > 2.0, qPrintable(name + ' ' + QString::number(info.duration)));
        const QStringList packets = testsupport::packetHashes(path);
        if (testsupport::indexOfRun(captured, packets) < 0) {
            for (int i = 0; i < qMin(6, packets.size()); ++i)
                qWarning() << "file" << i << packets.at(i) << "at"
                           << captured.indexOf(packets.at(i));
            const int at = captured.indexOf(packets.value(1));
            for (int i = qMax(0, at - 6); i < qMin(captured.size(), at + 3); ++i)
                qWarning() << "captured" << i << captured.at(i);
            int first = 1;
            while (first < packets.size() && at - 1 + first < captured.size() &&
                   captured.at(at - 1 + first) == packets.at(first))
                ++first;
            qWarning() << "run from file packet 1 matches up to" << first << "of" << packets.size();
        }
        QVERIFY2(testsupport::indexOfRun(captured, packets) >= 0,
                 qPrintable(QStringLiteral("%1: %2 packets, not a run of the %3 captured")
                                .arg(name)
                                .arg(packets.size())
                                .arg(captured.size())));
        QCOMPARE(toneOfFile(path), tone);
    }
}

QTEST_MAIN(TestRecording)
#include "tst_recording.moc"

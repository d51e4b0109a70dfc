// Track changes through the real window against a real Icecast server whose
// tracks are alternating tones, each title told where its tone begins: the
// track label, the history, the desktop controls (playerctl) and the desktop's
// notifications follow the tone at the sink, and the recordings,
// in the player's format and in the station's own, are cut where the tone
// changes; the station's own files together are an unbroken run of the stream.
#include <cstdio>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "tests/support/testpaths.h"
#include "tests/support/tonefeed.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;
using testsupport::ToneFeed;

namespace {

const QString kStation = QStringLiteral("Tones");
constexpr double kTrackSeconds = 3.0;
constexpr int kWindow = PulseMonitor::rate / 20; // 50 ms
// How close to the tone the window must show a change. A sanitized build on a
// busy machine can hold the window's thread back for most of a second; that is
// still far from the seconds a change told at download time is early.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr qint64 kToldWithinMs = 1500;
#else
constexpr qint64 kToldWithinMs = 500;
#endif

// 440, 880, or 0 for anything else (silence, a mixture).
int toneOf(const QVector<float> &pPart)
{
    if (PulseMonitor::rms(pPart) < 0.05)
        return 0;
    const double f = PulseMonitor::dominantFrequency(pPart, 300, 1000);
    return qAbs(f - 440) < 30 ? 440 : qAbs(f - 880) < 30 ? 880 : 0;
}

// The times (ms from the first sample) where the tone flips, and to what.
QList<QPair<qint64, int>> toneChanges(const QVector<float> &pLeft)
{
    QList<QPair<qint64, int>> changes;
    int tone = 0;
    for (int at = 0; at + kWindow <= pLeft.size(); at += kWindow) {
        const int now = toneOf(pLeft.mid(at, kWindow));
        if (now != 0 && tone != 0 && now != tone)
            changes << qMakePair(qint64(at) * 1000 / PulseMonitor::rate, now);
        if (now != 0)
            tone = now;
    }
    return changes;
}

// Why the file is not the tone `frequency` over its length, but for `margin`
// seconds at either end; empty when it is. *pEdges tells how much of another
// sound the file has at its start and its end, in seconds.
QString toneFault(const QString &pPath, int pFrequency, double pMargin, QString *pEdges)
{
    const QVector<float> left = PulseMonitor::leftChannel(testsupport::decodeToPcm(pPath));
    const int margin = int(pMargin * PulseMonitor::rate);
    if (left.size() < 2 * margin + kWindow)
        return QStringLiteral("only %1 s").arg(double(left.size()) / PulseMonitor::rate);
    int first = -1;
    int last = -1;
    for (int at = 0; at + kWindow <= left.size(); at += kWindow) {
        if (toneOf(left.mid(at, kWindow)) == pFrequency) {
            first = first < 0 ? at : first;
            last = at + kWindow;
        }
    }
    *pEdges = QStringLiteral("%1 s before, %2 s after")
                  .arg(double(first) / PulseMonitor::rate, 0, 'f', 2)
                  .arg(double(left.size() - last) / PulseMonitor::rate, 0, 'f', 2);
    for (int at = margin; at + kWindow <= left.size() - margin; at += kWindow) {
        const int tone = toneOf(left.mid(at, kWindow));
        if (tone != pFrequency)
            return QStringLiteral("%1 Hz at %2 s of %3 s")
                .arg(tone)
                .arg(double(at) / PulseMonitor::rate)
                .arg(double(left.size()) / PulseMonitor::rate);
    }
    return QString();
}

} // namespace

class TestTrackBoundaries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void changesComeWithTheTone_data();
    void changesComeWithTheTone();
    void stopRightAfterAChange_data();
    void stopRightAfterAChange();

private:
    void playTones(const QString &pCodec, bool pOriginal);
    int trackShown() const;
    QString shownTitle(int pTrack) const
    {
        return ogg_ ? "A - " + ToneFeed::title(pTrack) : ToneFeed::title(pTrack);
    }
    QStringList files() const;
    QString recDir() const { return tmp_->filePath("rec/"); }
    QString capturePath() const { return tmp_->filePath("capture"); }
    void stopCapture();
    void finishCapture();
    // Why the station's own files do not follow each other in the captured stream.
    QString runFault(const QStringList &pFiles) const;

    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
    std::unique_ptr<ToneFeed> feed_;
    std::unique_ptr<QTemporaryDir> tmp_;
    QProcess capture_;
    QProcess desktop_;  // a notification server: NOTIFY lines
    QProcess controls_; // playerctl following the title
    QString mount_;
    bool ogg_ = false;
};

void TestTrackBoundaries::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + testsupport::mediaTools() +
                                  QStringList{"parec", "curl", "playerctl"});
    // Track changes become notifications on a desktop with a notification server.
    desktop_.start(testsupport::fakeDesktopProgram(), QStringList());
    QVERIFY(pumpUntil([this] { return desktop_.canReadLine() || desktop_.waitForReadyRead(10); },
                      10000));
    QCOMPARE(desktop_.readLine(), QByteArray("READY\n"));
}

void TestTrackBoundaries::cleanupTestCase()
{
    desktop_.terminate();
    desktop_.waitForFinished(3000);
}

void TestTrackBoundaries::cleanup()
{
    playbacktest::printTracesIfFailed();
    controls_.kill();
    controls_.waitForFinished(3000);
    fixture_.destroy();
    stopCapture();
    icecast_.stop();
    feed_.reset();
}

// Once the listener beside us has what the last recording ends with, it stops.
void TestTrackBoundaries::finishCapture()
{
    if (capture_.state() != QProcess::NotRunning) {
        const QStringList names = files();
        QFile last(recDir() + names.value(names.size() - 1));
        const QByteArray tail = last.open(QIODevice::ReadOnly) ? last.readAll().right(256) : "";
        pumpUntil(
            [&] {
                QFile captured(capturePath());
                return !tail.isEmpty() && captured.open(QIODevice::ReadOnly) &&
                       captured.readAll().contains(tail);
            },
            5000);
    }
    stopCapture();
}

void TestTrackBoundaries::stopCapture()
{
    if (capture_.state() == QProcess::NotRunning)
        return;
    capture_.terminate();
    capture_.waitForFinished(5000);
}

void TestTrackBoundaries::changesComeWithTheTone_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<bool>("original");
    for (const char *codec : {"mp3", "aac", "vorbis"}) {
        QTest::addRow("%s, recorded to MP4", codec) << codec << false;
        QTest::addRow("%s, recorded as sent", codec) << codec << true;
    }
}

// Plays the station of tone tracks through the window (to record in the
// station's own format when pOriginal, with a listener of our own capturing the
// stream alongside), until the label has changed once and another second passed.
void TestTrackBoundaries::playTones(const QString &pCodec, bool pOriginal)
{
    ogg_ = pCodec == "vorbis";
    mount_ = "/tones." + pCodec;
    feed_ = std::make_unique<ToneFeed>(kTrackSeconds);
    QVERIFY(feed_->start([this](const QString &pTitle) {
        return ogg_ ? icecast_.setArtistTitle(mount_, "A", pTitle)
                    : icecast_.setSong(mount_, pTitle);
    }));
    QString error;
    // Titles may only go between two metadata blocks: 125 ms apart, not Icecast's 1 s.
    QVERIFY2(icecast_.start({{mount_, pCodec, 0, feed_->path(), 2000}}, &error), qPrintable(error));
    feed_->mountIsLive();

    tmp_ = std::make_unique<QTemporaryDir>();
    if (pOriginal) {
        capture_.start(
            "curl", {"-s", "-N", "--max-time", "120", "-o", capturePath(), icecast_.url(mount_)});
        QVERIFY(capture_.waitForStarted());
    }
    QVERIFY(fixture_.create("Local\n " + kStation.toUtf8() + "\t\t" +
                                icecast_.url(mount_).toUtf8() + "\t\n",
                            "servicehost=\nrecpath=" + recDir().toUtf8() + '\n' +
                                (pOriginal ? "recformat=original\n" : "")));
    fixture_.pressPlay(kStation);
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    QVERIFY(pumpUntil([&] { return trackShown() > 0; }, 10000));
    const int before = trackShown();
    QVERIFY(pumpUntil([&] { return trackShown() != before; }, int(2 * kTrackSeconds * 1000)));
    QCOMPARE(fixture_.labelText("lTrackNameTxt"), shownTitle(trackShown()));
    QTest::qWait(1000);
}

// The number of the track the label shows, 0 for none.
int TestTrackBoundaries::trackShown() const
{
    static const QRegularExpression number(QStringLiteral("Track (\\d+)$"));
    return number.match(fixture_.labelText("lTrackNameTxt")).captured(1).toInt();
}

// The recorded files in the order of their tracks.
QStringList TestTrackBoundaries::files() const
{
    QStringList names = QDir(recDir()).entryList(QDir::Files);
    static const QRegularExpression number(QStringLiteral("Track (\\d+)_"));
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return number.match(a).captured(1).toInt() < number.match(b).captured(1).toInt();
    });
    return names;
}

void TestTrackBoundaries::changesComeWithTheTone()
{
    QFETCH(QString, codec);
    QFETCH(bool, original);
    playTones(codec, original);
    if (QTest::currentTestFailed())
        return;
    const int firstTrack = trackShown();

    // The desktop controls' title, as a desktop panel follows it.
    controls_.start("playerctl", {"-p", "wavoria", "--follow", "metadata", "title"});
    QVERIFY(controls_.waitForStarted());
    QVERIFY(pumpUntil([&] { return controls_.canReadLine(); }, 5000));
    desktop_.readAll();

    // From here the sink's sound, the label, the history, the desktop controls
    // and the notifications are followed on one clock.
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QElapsedTimer clock;
    clock.start();
    auto *record = fixture_.window()->findChild<QPushButton *>("pbRecord");
    QTest::mouseClick(record, Qt::LeftButton);
    QMap<QString, qint64> labelAt;    // track text: when the label showed it
    QMap<QString, qint64> historyAt;  // track text: when its history line was written
    QMap<QString, qint64> controlsAt; // MPRIS title: when playerctl told it
    QMap<QString, qint64> notifiedAt; // track text: when its notification came
    const auto follow = [&] {
        const qint64 now = clock.elapsed();
        const QString label = fixture_.labelText("lTrackNameTxt");
        if (!labelAt.contains(label))
            labelAt.insert(label, now);
        const QStringList history = fixture_.historyEntries();
        if (!history.isEmpty() && history.last().startsWith("T:") &&
            !historyAt.contains(history.last().mid(2)))
            historyAt.insert(history.last().mid(2), now);
        while (controls_.canReadLine()) {
            const QString title = QString::fromUtf8(controls_.readLine()).trimmed();
            if (!controlsAt.contains(title))
                controlsAt.insert(title, now);
        }
        // NOTIFY <app>|<summary>|Next track: <text>|<ms>
        static const QRegularExpression notified(QStringLiteral("^NOTIFY [^|]*\\|[^|]*\\|Next track: (.*)\\|\\d+$"));
        while (desktop_.canReadLine()) {
            const auto match = notified.match(QString::fromUtf8(desktop_.readLine()).trimmed());
            if (match.hasMatch() && !notifiedAt.contains(match.captured(1)))
                notifiedAt.insert(match.captured(1), now);
        }
    };
    // Three changes while recording, then a while into the fourth track.
    const QString lastTitle = shownTitle(firstTrack + 3);
    QVERIFY(pumpUntil(
        [&] {
            follow();
            return labelAt.contains(lastTitle);
        },
        int(5 * kTrackSeconds * 1000)));
    pumpUntil(
        [&] {
            follow();
            return false;
        },
        1500);
    QTest::mouseClick(record, Qt::LeftButton);
    const QVector<float> heard = PulseMonitor::leftChannel(monitor.recorded());
    monitor.stop();
    fixture_.destroy();
    finishCapture();

    // The label and the history change within half a second of the tone.
    const QList<QPair<qint64, int>> changes = toneChanges(heard);
    QStringList told;
    for (auto it = labelAt.cbegin(); it != labelAt.cend(); ++it)
        told << QStringLiteral("%1 at %2 ms (history %3, controls %4, notification %5)")
                    .arg(it.key())
                    .arg(it.value())
                    .arg(historyAt.value(it.key(), -1))
                    .arg(controlsAt.value(it.key().split(" - ").last(), -1))
                    .arg(notifiedAt.value(it.key(), -1));
    for (const auto &change : changes)
        told << QStringLiteral("%1 Hz at %2 ms").arg(change.second).arg(change.first);
    std::fprintf(stderr, "first track %d; %s\n", firstTrack, qPrintable(told.join("; ")));
    QVERIFY2(changes.size() >= 3, qPrintable(QString::number(changes.size())));
    for (int i = 0; i < 3; ++i) {
        const int track = firstTrack + 1 + i;
        const QString title = shownTitle(track);
        QCOMPARE(changes.at(i).second, ToneFeed::frequency(track));
        const qint64 tone = changes.at(i).first;
        QVERIFY2(qAbs(labelAt.value(title, -100000) - tone) <= kToldWithinMs, qPrintable(title));
        QVERIFY2(qAbs(historyAt.value(title, -100000) - tone) <= kToldWithinMs, qPrintable(title));
        QVERIFY2(qAbs(controlsAt.value(ToneFeed::title(track), -100000) - tone) <= kToldWithinMs,
                 qPrintable(title));
        QVERIFY2(qAbs(notifiedAt.value(title, -100000) - tone) <= kToldWithinMs, qPrintable(title));
    }

    // One file per track, each its own tone all through but for 0.25 s at either end.
    const QStringList names = files();
    QCOMPARE(names.size(), 4);
    for (int i = 0; i < names.size(); ++i) {
        const int track = firstTrack + i;
        QVERIFY2(names.at(i).startsWith(shownTitle(track) + '_'), qPrintable(names.join('|')));
        QString edges;
        const QString fault =
            toneFault(recDir() + names.at(i), ToneFeed::frequency(track), 0.25, &edges);
        std::fprintf(stderr, "%s: %s\n", qPrintable(names.at(i)), qPrintable(edges));
        QVERIFY2(fault.isEmpty(), qPrintable(names.at(i) + ": " + fault));
    }
    if (original) {
        const QString fault = runFault(names);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// The station's own files follow each other in the bytes a listener beside us
// received: nothing between them is lost or doubled. A file that begins inside
// an Ogg chain starts with that chain's headers; its pages are the stream's
// own packets after them.
QString TestTrackBoundaries::runFault(const QStringList &pFiles) const
{
    QFile captureFile(capturePath());
    if (!captureFile.open(QIODevice::ReadOnly))
        return QStringLiteral("nothing captured");
    const QByteArray captured = captureFile.readAll();
    qsizetype next = -1;
    for (int i = 0; i < pFiles.size(); ++i) {
        QFile file(recDir() + pFiles.at(i));
        if (!file.open(QIODevice::ReadOnly))
            return pFiles.at(i) + " cannot be read";
        const QByteArray bytes = file.readAll();
        const qsizetype at = captured.indexOf(bytes);
        if (i == 0 && ogg_ && at < 0) {
            if (testsupport::indexOfRun(testsupport::packetHashes(capturePath()),
                                        testsupport::packetHashes(file.fileName())) < 0)
                return pFiles.at(i) + " is not a run of the stream";
            const QByteArray tail = bytes.right(256);
            next = captured.indexOf(tail) + tail.size();
            continue;
        }
        if (at < 0)
            return pFiles.at(i) + " is not a part of the stream";
        if (next >= 0 && at != next)
            return QStringLiteral("%1 starts at byte %2, not %3")
                .arg(pFiles.at(i))
                .arg(at)
                .arg(next);
        next = at + bytes.size();
    }
    return QString();
}

void TestTrackBoundaries::stopRightAfterAChange_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addRow("mp3") << "mp3";
    QTest::addRow("aac") << "aac";
    QTest::addRow("vorbis") << "vorbis";
}

// Recording as sent stopped a moment after a track change: the new track's
// file holds that moment, named after its own title, and nothing between the
// two files is lost.
void TestTrackBoundaries::stopRightAfterAChange()
{
    QFETCH(QString, codec);
    playTones(codec, true);
    if (QTest::currentTestFailed())
        return;
    const int track = trackShown();
    auto *record = fixture_.window()->findChild<QPushButton *>("pbRecord");
    QTest::mouseClick(record, Qt::LeftButton);
    QVERIFY(pumpUntil([&] { return trackShown() == track + 1; }, int(2 * kTrackSeconds * 1000)));
    QTest::qWait(300);
    QTest::mouseClick(record, Qt::LeftButton);
    fixture_.destroy();
    finishCapture();

    const QStringList names = files();
    QCOMPARE(names.size(), 2);
    QVERIFY2(names.at(0).startsWith(shownTitle(track) + '_'), qPrintable(names.join('|')));
    QVERIFY2(names.at(1).startsWith(shownTitle(track + 1) + '_'), qPrintable(names.join('|')));
    const testsupport::MediaInfo last = testsupport::probeMedia(recDir() + names.at(1));
    QVERIFY2(last.valid && last.duration > 0.1, qPrintable(QString::number(last.duration)));
    const QString fault = runFault(names);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

QTEST_MAIN(TestTrackBoundaries)
#include "tst_trackboundaries.moc"

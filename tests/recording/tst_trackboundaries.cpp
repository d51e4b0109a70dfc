// Track changes through the real window against a real Icecast server whose
// tracks are alternating tones, each title told where its tone begins: the
// track label and the history follow the tone at the sink, and the recordings,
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
    void cleanup();
    void changesComeWithTheTone_data();
    void changesComeWithTheTone();

private:
    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
};

void TestTrackBoundaries::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + testsupport::mediaTools() +
                                  QStringList{"parec", "curl"});
}

void TestTrackBoundaries::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
    icecast_.stop();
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

void TestTrackBoundaries::changesComeWithTheTone()
{
    QFETCH(QString, codec);
    QFETCH(bool, original);
    const bool ogg = codec == "vorbis";
    const QString mount = "/tones." + codec;
    const auto shownTitle = [&](int pTrack) {
        return ogg ? "A - " + ToneFeed::title(pTrack) : ToneFeed::title(pTrack);
    };

    ToneFeed feed(kTrackSeconds);
    QVERIFY(feed.start([&](const QString &pTitle) {
        return ogg ? icecast_.setArtistTitle(mount, "A", pTitle) : icecast_.setSong(mount, pTitle);
    }));
    QString error;
    // Titles may only go between two metadata blocks: 125 ms apart, not Icecast's 1 s.
    QVERIFY2(icecast_.start({{mount, codec, 0, feed.pipePath(), 2000}}, &error), qPrintable(error));

    QTemporaryDir tmp;
    const QString recDir = tmp.filePath("rec/");
    const QString capturePath = tmp.filePath("capture");
    QProcess capture;
    if (original) {
        capture.start("curl",
                      {"-s", "-N", "--max-time", "120", "-o", capturePath, icecast_.url(mount)});
        QVERIFY(capture.waitForStarted());
    }
    QVERIFY(fixture_.create("Local\n " + kStation.toUtf8() + "\t\t" + icecast_.url(mount).toUtf8() +
                                "\t\n",
                            "servicehost=\nrecpath=" + recDir.toUtf8() + '\n' +
                                (original ? "recformat=original\n" : "")));
    fixture_.pressPlay(kStation);
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    // Recording starts a second into a track.
    const QRegularExpression number(QStringLiteral("Track (\\d+)"));
    QVERIFY(pumpUntil([&] { return number.match(fixture_.labelText("lTrackNameTxt")).hasMatch(); },
                      10000));
    const QString before = fixture_.labelText("lTrackNameTxt");
    QVERIFY(pumpUntil([&] { return fixture_.labelText("lTrackNameTxt") != before; },
                      int(2 * kTrackSeconds * 1000)));
    const int firstTrack = number.match(fixture_.labelText("lTrackNameTxt")).captured(1).toInt();
    QCOMPARE(fixture_.labelText("lTrackNameTxt"), shownTitle(firstTrack));
    QTest::qWait(1000);

    // From here the sink's sound, the label and the history are followed on one clock.
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QElapsedTimer clock;
    clock.start();
    auto *record = fixture_.window()->findChild<QPushButton *>("pbRecord");
    QTest::mouseClick(record, Qt::LeftButton);
    QMap<QString, qint64> labelAt;   // track text: when the label showed it
    QMap<QString, qint64> historyAt; // track text: when its history line was written
    const auto follow = [&] {
        const QString label = fixture_.labelText("lTrackNameTxt");
        if (!labelAt.contains(label))
            labelAt.insert(label, clock.elapsed());
        const QStringList history = fixture_.historyEntries();
        if (!history.isEmpty() && history.last().startsWith("T:") &&
            !historyAt.contains(history.last().mid(2)))
            historyAt.insert(history.last().mid(2), clock.elapsed());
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
    if (original) {
        QTest::qWait(1000);
        capture.terminate();
        capture.waitForFinished(5000);
    }

    // The label and the history change within half a second of the tone.
    const QList<QPair<qint64, int>> changes = toneChanges(heard);
    QStringList told;
    for (auto it = labelAt.cbegin(); it != labelAt.cend(); ++it)
        told << QStringLiteral("%1 at %2 ms (history %3)")
                    .arg(it.key())
                    .arg(it.value())
                    .arg(historyAt.value(it.key(), -1));
    for (const auto &change : changes)
        told << QStringLiteral("%1 Hz at %2 ms").arg(change.second).arg(change.first);
    std::fprintf(stderr, "first track %d; %s\n", firstTrack, qPrintable(told.join("; ")));
    QVERIFY2(changes.size() >= 3, qPrintable(QString::number(changes.size())));
    for (int i = 0; i < 3; ++i) {
        const int track = firstTrack + 1 + i;
        const QString title = shownTitle(track);
        QCOMPARE(changes.at(i).second, ToneFeed::frequency(track));
        const qint64 tone = changes.at(i).first;
        QVERIFY2(qAbs(labelAt.value(title, -100000) - tone) <= 500, qPrintable(title));
        QVERIFY2(qAbs(historyAt.value(title, -100000) - tone) <= 500, qPrintable(title));
    }

    // One file per track, each its own tone all through but for 0.25 s at either end.
    QStringList files = QDir(recDir).entryList(QDir::Files);
    QCOMPARE(files.size(), 4);
    std::sort(files.begin(), files.end(), [&](const QString &a, const QString &b) {
        return number.match(a).captured(1).toInt() < number.match(b).captured(1).toInt();
    });
    for (int i = 0; i < files.size(); ++i) {
        const int track = firstTrack + i;
        QVERIFY2(files.at(i).startsWith(shownTitle(track) + '_'), qPrintable(files.join('|')));
        QString edges;
        const QString fault =
            toneFault(recDir + files.at(i), ToneFeed::frequency(track), 0.25, &edges);
        std::fprintf(stderr, "%s: %s\n", qPrintable(files.at(i)), qPrintable(edges));
        QVERIFY2(fault.isEmpty(), qPrintable(files.at(i) + ": " + fault));
    }

    // The station's own files follow each other in the bytes a listener beside
    // us received: nothing between them is lost or doubled. A file that begins
    // inside an Ogg chain starts with that chain's headers; its pages are the
    // stream's own packets after them.
    if (original) {
        QFile captureFile(capturePath);
        QVERIFY(captureFile.open(QIODevice::ReadOnly));
        const QByteArray captured = captureFile.readAll();
        qsizetype next = -1;
        for (int i = 0; i < files.size(); ++i) {
            QFile file(recDir + files.at(i));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            qsizetype end = -1;
            if (i == 0 && ogg) {
                QVERIFY2(testsupport::indexOfRun(testsupport::packetHashes(capturePath),
                                                 testsupport::packetHashes(file.fileName())) >= 0,
                         qPrintable(files.at(i) + " is not a run of the stream"));
                const QByteArray tail = bytes.right(256);
                end = captured.indexOf(tail) + tail.size();
            } else {
                const qsizetype at = captured.indexOf(bytes);
                QVERIFY2(at >= 0, qPrintable(files.at(i) + " is not a part of the stream"));
                QVERIFY2(next < 0 || at == next,
                         qPrintable(QStringLiteral("%1 starts at byte %2, not %3")
                                        .arg(files.at(i))
                                        .arg(at)
                                        .arg(next)));
                end = at + bytes.size();
            }
            next = end;
        }
    }
}

QTEST_MAIN(TestTrackBoundaries)
#include "tst_trackboundaries.moc"

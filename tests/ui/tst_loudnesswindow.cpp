// Even loudness through the real window: two Icecast stations with the same
// tone at -6 and at -26 dBFS. With "Even loudness" on, once each has played
// 15 s, both reach the sink's monitor within 2 dB of each other, the quiet
// one's level never rising faster than 1 dB a second and no sample clipping;
// switched off, they are 20 dB apart again at once.
#include <cmath>

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QtTest>

#include "app/identity.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

constexpr int kTone = 440;
constexpr int kFrameBytes = 4; // s16le stereo

// The level of the last pMs of a recording, in dB of full scale (RMS); very
// low when there is none.
double levelAtEnd(const QByteArray &pRecorded, int pMs)
{
    const int bytes = PulseMonitor::rate * pMs / 1000 * kFrameBytes;
    if (pRecorded.size() < bytes)
        return -200.0;
    const double rms = PulseMonitor::rms(PulseMonitor::leftChannel(pRecorded.right(bytes)));
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
}

bool hearsTone(const QByteArray &pRecorded)
{
    return std::abs(PulseMonitor::toneAtEnd(pRecorded, 300, 0.0005) - kTone) < 10;
}

int clippedSamples(const QByteArray &pRecorded)
{
    int clipped = 0;
    const auto *samples = reinterpret_cast<const qint16 *>(pRecorded.constData());
    for (int i = 0; i < pRecorded.size() / 2; ++i)
        clipped += (samples[i] >= 32767 || samples[i] <= -32767) ? 1 : 0;
    return clipped;
}

void waitMs(int pMs)
{
    QElapsedTimer clock;
    clock.start();
    pumpUntil([&] { return clock.elapsed() >= pMs; }, pMs + 1000);
}

} // namespace

class TestLoudnessWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void evenBetweenStations();

private:
    // Plays the station for pMs, sampling its level every 250 ms from the
    // first moment its tone is heard.
    QVector<double> play(const QString &pStation, int pMs);

    IcecastServer icecast_;
    playbacktest::PlaybackFixture fixture_;
    PulseMonitor monitor_;
};

void TestLoudnessWindow::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + QStringList{"parec"});
    IcecastServer::Mount loud("/loud.mp3", "mp3", kTone);
    loud.level = -6.0;
    IcecastServer::Mount quiet("/quiet.mp3", "mp3", kTone);
    quiet.level = -26.0;
    QString error;
    QVERIFY2(icecast_.start({loud, quiet}, &error), qPrintable(error));
}

void TestLoudnessWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
    monitor_.stop();
    QSettings(identity::kOrganisationName, identity::kApplicationName).remove("EvenLoudness");
}

QVector<double> TestLoudnessWindow::play(const QString &pStation, int pMs)
{
    fixture_.activate(pStation);
    // The other station's tone is the same: wait for the switch's silence first.
    pumpUntil([&] { return !hearsTone(monitor_.recorded()); }, 3000);
    QVector<double> levels;
    if (!pumpUntil([&] { return hearsTone(monitor_.recorded()); }, 15000))
        return levels;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < pMs) {
        waitMs(250);
        levels << levelAtEnd(monitor_.recorded(), 250);
    }
    return levels;
}

void TestLoudnessWindow::evenBetweenStations()
{
    QVERIFY(fixture_.create("Local\n Loud\t\t" + icecast_.url("/loud.mp3").toUtf8() +
                            "\t\n Quiet\t\t" + icecast_.url("/quiet.mp3").toUtf8() + "\t\n"));
    QVERIFY(monitor_.start());

    const QVector<double> loud = play("Loud", 15000);
    QVERIFY2(!loud.isEmpty(), "Loud was not heard");
    const QVector<double> quiet = play("Quiet", 15000);
    QVERIFY2(!quiet.isEmpty(), "Quiet was not heard");
    // Lifted at 1 dB a second at most (with room for the window's edges).
    for (int i = 2; i < quiet.size(); ++i)
        QVERIFY2(quiet[i] - quiet[i - 1] <= 0.25 + 0.3,
                 qPrintable(QString("from %1 to %2 dB in 250 ms").arg(quiet[i - 1]).arg(quiet[i])));
    const double loudLevel = loud.last();
    const double quietLevel = quiet.last();
    qInfo("with even loudness: loud %.1f dB, quiet %.1f dB", loudLevel, quietLevel);
    QVERIFY2(std::fabs(loudLevel - quietLevel) <= 2.0,
             qPrintable(QString("loud %1 dB, quiet %2 dB").arg(loudLevel).arg(quietLevel)));

    // Both were learned: back on Loud, it starts at its even level.
    const QVector<double> again = play("Loud", 1500);
    QVERIFY(again.size() >= 3);
    QVERIFY2(std::fabs(again[1] - quietLevel) <= 2.0,
             qPrintable(QString("loud again at %1 dB").arg(again[1])));
    QFile memory(fixture_.appPath() + "loudness.txt");
    QVERIFY(memory.open(QIODevice::ReadOnly));
    const QByteArray figures = memory.readAll();
    QVERIFY2(figures.contains(icecast_.url("/loud.mp3").toUtf8() + "\t-") &&
                 figures.contains(icecast_.url("/quiet.mp3").toUtf8() + "\t-"),
             figures.constData());

    // Off: the own level at once.
    QAction *even = nullptr;
    for (QAction *action :
         fixture_.window()->findChild<QSystemTrayIcon *>()->contextMenu()->actions()) {
        if (action->text() == QLatin1String("Even loudness"))
            even = action;
    }
    QVERIFY(even && even->isCheckable() && even->isChecked());
    even->trigger();
    // At 1 dB a second the 5 dB below would take 5 s: within 700 ms it is at once.
    pumpUntil([&] { return levelAtEnd(monitor_.recorded(), 250) - loudLevel >= 5.0; }, 700);
    // Then a quarter second heard wholly after the change.
    const int changedAt = monitor_.recorded().size();
    pumpUntil(
        [&] {
            return monitor_.recorded().size() >= changedAt + PulseMonitor::rate * kFrameBytes / 4;
        },
        1000);
    const double loudOwn = levelAtEnd(monitor_.recorded(), 250);
    // Its gain was about -8 dB; at 1 dB a second it would have risen 0.7 dB.
    QVERIFY2(loudOwn - loudLevel >= 5.0,
             qPrintable(QString("loud at %1 dB with it off").arg(loudOwn)));
    QCOMPARE(QSettings(identity::kOrganisationName, identity::kApplicationName)
                 .value("EvenLoudness")
                 .toBool(),
             false);
    const QVector<double> quietOwn = play("Quiet", 1500);
    QVERIFY(!quietOwn.isEmpty());
    const double apart = loudOwn - quietOwn.last();
    qInfo("with it off: %.1f dB apart", apart);
    QVERIFY2(std::fabs(apart - 20.0) <= 1.5, qPrintable(QString("%1 dB apart").arg(apart)));

    QCOMPARE(clippedSamples(monitor_.recorded()), 0);
}

QTEST_MAIN(TestLoudnessWindow)
#include "tst_loudnesswindow.moc"

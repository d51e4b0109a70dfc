// The schedule through the real window against Icecast's tones at the null
// sink: an alarm at its minute rises from silence and brings the window up;
// one whose station does not play gives way to the next station of its
// folder, or to the chime; a timed recording of one station while another
// plays keeps the machine awake through a fake logind on a private system
// bus; and schedule.txt with lines that cannot be used, edited in the dialog,
// comes back with every line, also when it cannot be written.
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

#include "engine/alarmrunner.h"
#include "engine/playbackcontroller.h"
#include "engine/scheduler.h"
#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/mediaprobe.h"
#include "tests/support/preconditions.h"
#include "tests/support/privatesystembus.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "ui/mainwindow.h"
#include "ui/scheduledialog.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

// logind's sleep inhibitors: each Inhibit call is kept, and the pipe whose
// other end it handed out tells when the caller let go of it.
class FakeLogind : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogind() override
    {
        if (held_ >= 0)
            ::close(held_);
    }
    bool start()
    {
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QDBusConnection::SystemBus, QStringLiteral("fake-logind")));
        return bus_->isConnected() &&
               bus_->registerService(QStringLiteral("org.freedesktop.login1")) &&
               bus_->registerObject(QStringLiteral("/org/freedesktop/login1"), this,
                                    QDBusConnection::ExportAllSlots);
    }
    // Every call as "what|who|why|mode".
    QStringList calls;
    // An inhibitor was handed out and its caller has closed it.
    bool released() const
    {
        pollfd hangUp{held_, POLLIN, 0};
        return held_ >= 0 && ::poll(&hangUp, 1, 0) == 1 && (hangUp.revents & POLLHUP);
    }
    bool holding() const { return held_ >= 0 && !released(); }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString &pWhat, const QString &pWho, const QString &pWhy,
                                    const QString &pMode)
    {
        calls << QStringList{pWhat, pWho, pWhy, pMode}.join('|');
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return QDBusUnixFileDescriptor();
        if (held_ >= 0)
            ::close(held_);
        held_ = ends[0];
        const QDBusUnixFileDescriptor handedOut(ends[1]); // a copy of its own
        ::close(ends[1]);
        return handedOut;
    }

private:
    std::unique_ptr<QDBusConnection> bus_;
    int held_ = -1;
};

// The first whole minute at least two minutes from now: due by no clock but
// the test's own.
QDateTime minuteAhead()
{
    QDateTime at = QDateTime::currentDateTime().addSecs(180);
    at.setTime(QTime(at.time().hour(), at.time().minute()));
    return at;
}

QByteArray fileText(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestScheduleWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void alarmRisesAtItsMinute();
    void alarmNeverSilent_data();
    void alarmNeverSilent();
    void timedRecordingBesideAnotherStation();
    void scheduleFileKeepsEveryLine();

private:
    // The window's schedule runs on a clock pAheadMs before pAt from now on.
    void runClockUpTo(const QDateTime &pAt, int pAheadMs);
    double levelOver(PulseMonitor &pMonitor, int pMs);

    IcecastServer icecast_;
    FakeLogind logind_;
    playbacktest::PlaybackFixture fixture_;
};

void TestScheduleWindow::initTestCase()
{
    playbacktest::initTestProgram();
    // Levels are compared over time here: the station's own, without even loudness.
    fixture_.settings.insert("EvenLoudness", false);
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools() + testsupport::mediaTools() +
                                  QStringList{"parec"});
    QString error;
    QVERIFY2(icecast_.start({{"/heard.mp3", "mp3", 440}, {"/taped.mp3", "mp3", 880}}, &error),
             qPrintable(error));
    QVERIFY(logind_.start());
}

void TestScheduleWindow::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture_.destroy();
}

void TestScheduleWindow::runClockUpTo(const QDateTime &pAt, int pAheadMs)
{
    auto *scheduler = fixture_.window()->findChild<Scheduler *>();
    QVERIFY(scheduler);
    const qint64 offset = QDateTime::currentDateTime().msecsTo(pAt) - pAheadMs;
    scheduler->setClock([offset] { return QDateTime::currentDateTime().addMSecs(offset); });
    scheduler->clockChanged();
}

double TestScheduleWindow::levelOver(PulseMonitor &pMonitor, int pMs)
{
    const int from = pMonitor.recorded().size();
    pumpUntil([] { return false; }, pMs);
    return PulseMonitor::rms(PulseMonitor::leftChannel(pMonitor.recorded().mid(from)));
}

// At its minute the station plays with the volume rising from silence over
// its ramp, and the hidden window comes up.
void TestScheduleWindow::alarmRisesAtItsMinute()
{
    const QDateTime at = minuteAhead();
    const QByteArray schedule =
        "# wake up\nalarm\t" + at.toString("HH:mm").toUtf8() + "\tdaily\tWake/Heard\tramp 8s\n";
    QVERIFY(fixture_.create("Wake\n Heard\t\t" + icecast_.url("/heard.mp3").toUtf8() + "\t\n",
                            "servicehost=\n", {{"schedule.txt", schedule}}));
    QVERIFY2(fixture_.trayToolTip().contains("Alarm"), qPrintable(fixture_.trayToolTip()));
    fixture_.window()->hide();
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    runClockUpTo(at, 1000);
    QVERIFY(!fixture_.window()->playback()->isActive());

    QElapsedTimer sinceMinute;
    QVERIFY(pumpUntil([&] { return fixture_.window()->playback()->isActive(); }, 3000));
    sinceMinute.start();
    QVERIFY(pumpUntil([&] { return fixture_.window()->isVisible(); }, 1000));
    QVERIFY(pumpUntil(
        [&] { return PulseMonitor::toneAtEnd(monitor.recorded(), 300, 0.001) == 440.0; }, 5000));
    std::fprintf(stderr, "tone %lld ms after the alarm's minute\n", sinceMinute.elapsed());

    // Rising: each second louder than the one before, up to the full level.
    QVector<double> levels;
    for (int i = 0; i < 4; ++i)
        levels << levelOver(monitor, 1500);
    pumpUntil([] { return false; }, 2500);
    const double full = levelOver(monitor, 1000);
    std::fprintf(stderr, "levels %.4f %.4f %.4f %.4f, then %.4f\n", levels[0], levels[1], levels[2],
                 levels[3], full);
    for (int i = 1; i < levels.size(); ++i)
        QVERIFY2(levels[i] > levels[i - 1] * 1.1, qPrintable(QString::number(i)));
    QVERIFY2(levels[0] < full / 3, qPrintable(QString::number(levels[0])));
    QVERIFY2(full > 0.03, qPrintable(QString::number(full)));

    // Stop ends it; the next play is at the user's volume from its start.
    fixture_.window()->StopPlayback();
    QVERIFY(!fixture_.window()->playback()->isActive());
    fixture_.activate(QStringLiteral("Heard"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    levelOver(monitor, 300);
    const double again = levelOver(monitor, 700);
    QVERIFY2(again > full * 0.8, qPrintable(QString::number(again)));
}

void TestScheduleWindow::alarmNeverSilent_data()
{
    QTest::addColumn<QByteArray>("stations");
    QTest::addColumn<QString>("alarmStation");
    QTest::addColumn<bool>("chime");
    // Nothing listens on port 9 of the loopback.
    const QByteArray dead = " Dead\t\thttp://127.0.0.1:9/gone.mp3\t\n";
    const QByteArray heard = " Heard\t\t" + icecast_.url("/heard.mp3").toUtf8() + "\t\n";
    QTest::addRow("the next station of its folder")
        << "Wake\n" + dead + heard << "Wake/Dead" << false;
    QTest::addRow("no station plays") << "Wake\n" + dead << "Wake/Dead" << true;
    QTest::addRow("the station is not in the list") << "Wake\n" + heard << "Wake/Gone" << true;
}

// A station that does not play gives way to the next of its folder; when
// none plays, the chime sounds.
void TestScheduleWindow::alarmNeverSilent()
{
    QFETCH(QByteArray, stations);
    QFETCH(QString, alarmStation);
    QFETCH(bool, chime);
    const QDateTime at = minuteAhead();
    const QByteArray schedule =
        "alarm\t" + at.toString("HH:mm").toUtf8() + "\tdaily\t" + alarmStation.toUtf8() + "\n";
    QVERIFY(fixture_.create(stations, "servicehost=\n", {{"schedule.txt", schedule}}));
    // A station that keeps trying is given up sooner than a listener would.
    fixture_.window()->findChild<AlarmRunner *>()->setPatienceMs(5000);
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    runClockUpTo(at, 500);
    auto *alarm = fixture_.window()->findChild<AlarmRunner *>();
    QVERIFY(pumpUntil([&] { return alarm->running(); }, 3000));

    if (!chime) {
        QVERIFY(pumpUntil(
            [&] { return PulseMonitor::toneAtEnd(monitor.recorded(), 300, 0.001) == 440.0; },
            15000));
        QCOMPARE(fixture_.window()->playback()->station()->StationTitle, QStringLiteral("Heard"));
        QVERIFY(!alarm->chiming());
        return;
    }
    QVERIFY(pumpUntil([&] { return alarm->chiming(); }, 15000));
    QVERIFY(!fixture_.window()->playback()->isActive());
    // The chime's two notes, soft and heard.
    QByteArray heardChime;
    QVERIFY(pumpUntil(
        [&] {
            const double tone = PulseMonitor::toneAtEnd(monitor.recorded(), 200, 0.01);
            return tone == 880.0 || tone == 660.0;
        },
        3000));
    const double level = levelOver(monitor, 2000);
    QVERIFY2(level > 0.01 && level < 0.3, qPrintable(QString::number(level)));
    // Stop silences it.
    fixture_.window()->StopPlayback();
    QVERIFY(!alarm->chiming());
    levelOver(monitor, 300);
    QVERIFY(levelOver(monitor, 500) < 0.003);
}

// One station recorded for a minute by a stream of its own while another
// plays: its files hold its tone, the listener hears the other throughout,
// and the machine is kept awake until the end.
void TestScheduleWindow::timedRecordingBesideAnotherStation()
{
    QTemporaryDir recordings;
    const QDateTime at = minuteAhead();
    const QByteArray schedule =
        "record\t" + at.toString("yyyy-MM-dd HH:mm").toUtf8() + "\t1m\tLocal/Taped\n";
    QVERIFY(fixture_.create("Local\n Heard\t\t" + icecast_.url("/heard.mp3").toUtf8() +
                                "\t\n Taped\t\t" + icecast_.url("/taped.mp3").toUtf8() + "\t\n",
                            "servicehost=\nrecpath=" + recordings.path().toUtf8() + "/\n",
                            {{"schedule.txt", schedule}}));
    fixture_.activate(QStringLiteral("Heard"));
    QVERIFY(pumpUntil([&] { return fixture_.window()->playing(); }, 15000));
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    levelOver(monitor, 500);

    const int from = monitor.recorded().size();
    runClockUpTo(at, 0);
    QVERIFY(pumpUntil([&] { return logind_.holding(); }, 5000));
    QCOMPARE(logind_.calls.size(), 1);
    const QStringList call = logind_.calls.first().split('|');
    QCOMPARE(call.value(0), QStringLiteral("sleep"));
    QCOMPARE(call.value(1), QStringLiteral("Wavoria"));
    QVERIFY2(call.value(2).contains("Taped"), qPrintable(call.value(2)));
    QCOMPARE(call.value(3), QStringLiteral("block"));
    QVERIFY2(fixture_.trayToolTip().contains("Recording Taped"),
             qPrintable(fixture_.trayToolTip()));
    QVERIFY2(
        pumpUntil(
            [&] {
                return !fixture_.window()->findChild<QPushButton *>("pbRecord")->icon().isNull();
            },
            3000),
        "the window shows no recording");

    QVERIFY(pumpUntil([&] { return logind_.released(); }, 75000));
    const QVector<float> heard = PulseMonitor::leftChannel(monitor.recorded().mid(from));
    const int seconds = heard.size() / PulseMonitor::rate;
    QVERIFY2(seconds >= 58, qPrintable(QString::number(seconds)));
    const QString fault = PulseMonitor::steadyToneFault(heard, seconds, 440);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QVERIFY(fixture_.window()->playing());
    QCOMPARE(fixture_.window()->playback()->station()->StationTitle, QStringLiteral("Heard"));
    QVERIFY(fixture_.window()->findChild<QPushButton *>("pbRecord")->icon().isNull());

    // The recorded station's tone, in whole files, close to a minute together.
    const QStringList files = QDir(recordings.path()).entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    double recorded = 0.0;
    for (const QString &file : files) {
        const QString path = recordings.filePath(file);
        const testsupport::MediaInfo info = testsupport::probeMedia(path);
        QVERIFY2(info.valid, qPrintable(file));
        recorded += info.duration;
        const QVector<float> samples = PulseMonitor::leftChannel(testsupport::decodeToPcm(path));
        if (samples.size() > PulseMonitor::rate / 2)
            QCOMPARE(PulseMonitor::dominantFrequency(samples), 880.0);
    }
    std::fprintf(stderr, "%lld files, %.1f s recorded\n", qint64(files.size()), recorded);
    QVERIFY2(recorded > 50.0 && recorded < 62.0, qPrintable(QString::number(recorded)));
}

// Lines that cannot be used are told once and kept; the dialog adds an entry
// in place, and a file that cannot be written leaves the old one and the
// dialog open with its changes.
void TestScheduleWindow::scheduleFileKeepsEveryLine()
{
    QByteArray schedule = "# my week\n"
                          "alarm\t07:30\tMon-Fri\tLocal/Heard\n"
                          "alarm\t25:00\tdaily\tLocal/Heard\n"
                          "alarm\t08:00\tdaily\tNowhere/Nobody\n"
                          "record\tSat 20:00\t90m\tLocal/Hea";
    schedule += '\0';
    schedule += "rd\n";
    for (int i = 0; i < 10000; ++i)
        schedule += "alarm\t06:" + QByteArray::number(10 + i % 50) + "\tSun\tLocal/Heard\n";
    QVERIFY(fixture_.create("Local\n Heard\t\t" + icecast_.url("/heard.mp3").toUtf8() + "\t\n",
                            "servicehost=\n", {{"schedule.txt", schedule}}));
    const QString file = fixture_.appPath() + "schedule.txt";
    auto told = [](const QString &pWhat) {
        int count = 0;
        for (const QString &line : playbacktest::traces())
            count += line.contains("schedule.txt:") && line.contains(pWhat);
        return count;
    };
    QCOMPARE(told("line 3:"), 1);
    QCOMPARE(told("line 4: the station Nowhere/Nobody is not in the list"), 1);
    QCOMPARE(told("line 5:"), 1);
    QCOMPARE(told("line 10001:"), 1); // past the ten thousand lines a file may hold
    QCOMPARE(told("line 10005:"), 1);
    QCOMPARE(told("line 2:"), 0);

    // The tray's Schedule entry opens the dialog.
    QAction *entry = nullptr;
    for (QAction *action :
         fixture_.window()->findChild<QSystemTrayIcon *>()->contextMenu()->actions())
        if (action->text() == QLatin1String("Schedule"))
            entry = action;
    QVERIFY(entry);
    entry->trigger();
    QPointer<ScheduleDialog> dialog;
    QVERIFY(pumpUntil([&] { return (dialog = fixture_.window()->findChild<ScheduleDialog *>()); },
                      2000));
    auto *table = dialog->findChild<QTableWidget *>("twEntries");
    QCOMPARE(table->rowCount(), 2 + 9995); // the readable lines, the unknown station's too
    dialog->findChild<QComboBox *>("cbKind")->setCurrentIndex(1);
    dialog->findChild<QTimeEdit *>("teTime")->setTime(QTime(21, 15));
    dialog->findChild<QLineEdit *>("eDays")->setText("Fri");
    dialog->findChild<QSpinBox *>("sbLength")->setValue(45);
    dialog->findChild<QComboBox *>("cbStation")->setCurrentText("Local/Heard");
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbAdd"), Qt::LeftButton);
    QCOMPARE(table->rowCount(), 9998);

    // The folder is gone for a moment: the file cannot be written.
    const QString folder = QDir(fixture_.appPath()).absolutePath();
    QVERIFY(QDir().rename(folder, folder + ".away"));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
    const QString problem = dialog->findChild<QLabel *>("lProblem")->text();
    QVERIFY2(problem.startsWith("Couldn't write schedule.txt: "), qPrintable(problem));
    QVERIFY(dialog->isVisible());
    QVERIFY(QFile::remove(folder));
    QVERIFY(QDir().rename(folder + ".away", folder));
    QCOMPARE(fileText(file), schedule);

    // Written: every old line in its place, the new entry after them.
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
    QVERIFY(!dialog || !dialog->isVisible());
    const QByteArray written = fileText(file);
    QCOMPARE(written, schedule + "record\tFri 21:15\t45m\tLocal/Heard\n");
    // Read again, nothing is told twice.
    QCOMPARE(told("line 3:"), 1);
    QCOMPARE(told("line 10001:"), 1);
}

int main(int argc, char **argv)
{
    return testsupport::execWithPrivateSystemBus<TestScheduleWindow>(argc, argv);
}

#include "tst_schedulewindow.moc"

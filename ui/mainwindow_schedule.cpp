// The window's side of the schedule (schedule.txt beside the station list):
// alarms and timed recordings when they are due, the tray's "Schedule" dialog
// that edits the file, and what is due next in the tray's tool tip.
#include <cerrno>
#include <cstring>

#include <QAction>
#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include "app/apppath.h"
#include "app/sleepinhibitor.h"
#include "app/sleepwatcher.h"
#include "engine/alarmrunner.h"
#include "engine/scheduler.h"
#include "recording/timedrecording.h"
#include "stations/stationpath.h"
#include "stations/treemodel.h"
#include "ui/mainwindow.h"
#include "ui/scheduledialog.h"

namespace {

// The schedule file is parsed into scheduleLines, each with its text and either an entry or
// perhaps an error; the entries go to the Scheduler, which signals when an alarm or a recording is
// due. The dialog works from those lines and writes through saveSchedule(), and accepting it loads
// the file again, so the Scheduler follows what is on disk. scheduleReadWhole links the two
// directions: a load that failed forbids saving. setupSchedule() relies on connectRecording() and
// connectPlayback() having made recordControl and sleepWatcher.
constexpr qint64 kLargestSchedule = 4 * 1024 * 1024;

QString scheduleFileName()
{
    return AppPath + QStringLiteral("schedule.txt");
}

// A line as it goes back into the file: as it was, unless its entry changed.
QString fileLine(const ScheduleLine &pLine)
{
    // Lines without an entry, such as those with an error, go back untouched, so saving does not
    // lose what could not be parsed.
    if (!pLine.entry)
        return pLine.text;
    // The old text is parsed once more and compared with the entry. Equal means the user's own
    // spelling of the line is kept; a changed entry, or one whose text yields none, is written out
    // by scheduleLine().
    const QVector<ScheduleLine> before = parseSchedule(pLine.text);
    if (!before.isEmpty() && before.at(0).entry && *before.at(0).entry == *pLine.entry)
        return pLine.text;
    return scheduleLine(*pLine.entry);
}

} // namespace

void MainWindow::setupSchedule()
{
    scheduler = new Scheduler(this);
    alarm = new AlarmRunner(engine.get(), playbackControl.get(), this);
    timedRecording = new TimedRecording(engine.get(), playbackControl.get(), recordControl,
                                        recordingEncoder, this);
    timedRecording->setFolder(recPath);
    timedRecording->setOriginalFormat(recOriginal);
    // Asked through a callback, so the encoding is looked up when it is needed and not fixed here.
    timedRecording->setTitleEncodingOf(
        [this](const RadioCL &pStation) { return stationExtras.encoding(pStation); });
    inhibitor = new SleepInhibitor(this);
    connect(scheduler, &Scheduler::alarmDue, this, &MainWindow::startAlarm);
    connect(scheduler, &Scheduler::recordingDue, this, &MainWindow::startTimedRecording);
    connect(scheduler, &Scheduler::nextChanged, this, &MainWindow::showScheduleNext);
    // Time has jumped for the Scheduler when the machine wakes, so it is told to look at the clock
    // again.
    connect(sleepWatcher, &SleepWatcher::woken, scheduler, &Scheduler::clockChanged);
    connect(alarm, &AlarmRunner::chimeStarted, this,
            [this] { tray.showMessage(tr("Alarm"), tr("No station of the alarm plays")); });
    connect(timedRecording, &TimedRecording::started, this, [this] {
        // The machine stays awake; the window shows that something records.
        inhibitor->take(tr("Recording %1 until %2")
                            .arg(timedRecording->stationTitle(),
                                 timedRecording->endsAt().toString(QStringLiteral("HH:mm"))));
        onRecordingStarts();
        showScheduleNext();
    });
    connect(timedRecording, &TimedRecording::finished, this, [this] {
        inhibitor->release();
        // The Record button's animation serves both kinds of recording. When the timed one ends
        // while the user's own still runs, the button must go on showing it.
        if (!recordControl->isRecording())
            onRecordingStops();
        showScheduleNext();
    });
    // Loaded last, so that whatever the Scheduler signals on getting its entries finds the slots
    // connected.
    loadSchedule();
}

void MainWindow::loadSchedule()
{
    QFile file(scheduleFileName());
    QString text;
    QStringList problems;
    // A file that is not read whole is never written over.
    scheduleReadWhole = true;
    if (file.size() > kLargestSchedule) {
        // The shift turns bytes into MiB: 4194304 >> 20 is 4.
        problems << tr("it is larger than %1 MiB and is not read").arg(kLargestSchedule >> 20);
        scheduleReadWhole = false;
    } else if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        text = QString::fromUtf8(bytes.constData(), bytes.size()); // past a NUL too
    } else if (file.exists()) {
        // Reached when the file is there but does not open. A missing file is no problem: the text
        // stays empty, scheduleReadWhole stays true, and the first save can create it.
        problems << tr("it cannot be read: %1").arg(file.errorString());
        scheduleReadWhole = false;
    }
    // After a failed read the text is empty, so the lines and entries are emptied too and nothing
    // from an earlier load stays scheduled.
    scheduleLines = parseSchedule(text);
    QVector<ScheduleEntry> entries;
    int badLines = 0;
    for (int i = 0; i < scheduleLines.size(); ++i) {
        const ScheduleLine &line = scheduleLines.at(i);
        QString error = line.error;
        if (line.entry) {
            entries << *line.entry;
            // Kept all the same: the station may come back (an alarm without it chimes).
            if (!stationIndex(*model, line.entry->station).isValid())
                error = tr("the station %1 is not in the list")
                            .arg(stationPathText(line.entry->station));
        }
        if (!error.isEmpty() && !reportedScheduleLines.contains(line.text)) {
            // Each line once, however often the file is read again; it stays in the file.
            reportedScheduleLines.insert(line.text);
            problems << tr("line %1: %2").arg(i + 1).arg(error);
            ++badLines;
        }
    }
    for (const QString &problem : qAsConst(problems))
        qDebug() << "schedule.txt:" << problem;
    // Both branches have a first problem to show: the flag is cleared only together with an added
    // problem, and badLines grows only with one. Three new bad lines give one message with the
    // count 3 and the text of the first.
    if (!scheduleReadWhole)
        tray.showMessage(tr("Schedule"), tr("schedule.txt: %1").arg(problems.first()));
    else if (badLines > 0)
        tray.showMessage(
            tr("Schedule"),
            tr("schedule.txt: %n line(s) cannot be used (%1)", "", badLines).arg(problems.first()));
    scheduler->setEntries(entries);
}

// The whole file or nothing, as the station list is written; empty when it went well.
QString MainWindow::saveSchedule(const QVector<ScheduleLine> &pLines)
{
    // Writing now would replace lines that were never taken in, so the save is refused with a
    // reason.
    if (!scheduleReadWhole)
        return tr("the file was not read whole");
    // QSaveFile writes beside the target and replaces it in commit(); any return before that
    // leaves the old file as it was.
    QSaveFile out(scheduleFileName());
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    for (const ScheduleLine &line : pLines)
        stream << fileLine(line) << '\n';
    // Pushes the stream's buffered text into the file, so that a write error shows in its status
    // before commit() is tried.
    stream.flush();
    // Taken right after the flush, before later calls can change errno. It is used only when the
    // save failed and QSaveFile itself has no error to name.
    const QString writeError = QString::fromLocal8Bit(std::strerror(errno));
    if (stream.status() != QTextStream::Ok || !out.commit())
        return out.error() == QFileDevice::NoError ? writeError : out.errorString();
    return QString();
}

void MainWindow::showScheduleDialog()
{
    auto *dialog = new ScheduleDialog(scheduleLines, stationPaths(*model), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setSaver([this](const QVector<ScheduleLine> &pLines) {
        const QString failure = saveSchedule(pLines);
        if (!failure.isEmpty())
            qDebug() << "The schedule cannot be written:" << failure;
        // The dialog gets the reason as text; an empty string means the file was written.
        return failure;
    });
    connect(dialog, &QDialog::accepted, this, &MainWindow::loadSchedule);
    dialog->open();
}

void MainWindow::startAlarm(const ScheduleEntry &pEntry)
{
    const QModelIndex station = stationIndex(*model, pEntry.station);
    const QList<RadioCL *> stations = stationAndFolder(*model, station);
    // There is no return here, unlike in startTimedRecording(): the empty list still goes to the
    // AlarmRunner.
    if (stations.isEmpty()) {
        // Not silent all the same: the chime.
        qDebug() << "The alarm's station is not in the list:" << pEntry.station;
        tray.showMessage(
            tr("Alarm"),
            tr("The station %1 is not in the list").arg(stationPathText(pEntry.station)));
    }
    // showNormal() would also shrink a maximised window, so it is kept for a minimised one; show()
    // brings back a hidden one.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    alarm->start(stations, pEntry.rampMs);
}

void MainWindow::startTimedRecording(const ScheduleEntry &pEntry, qint64 pLengthMs)
{
    const QModelIndex index = stationIndex(*model, pEntry.station);
    const QList<RadioCL *> stations = stationAndFolder(*model, index);
    if (stations.isEmpty()) {
        qDebug() << "The recording's station is not in the list:" << pEntry.station;
        tray.showMessage(
            tr("Schedule"),
            tr("The station %1 is not in the list").arg(stationPathText(pEntry.station)));
        // With no station there is nothing to record, so the entry is passed over with just the
        // message.
        return;
    }
    // A recording takes the first station of the list alone, where an alarm is given the whole
    // list.
    timedRecording->start(stations.first(), pLengthMs);
}

void MainWindow::showScheduleNext()
{
    QString text;
    // A recording under way goes before the next due entry, so the text names its end for as long
    // as it runs.
    if (timedRecording && timedRecording->running()) {
        text = tr("Recording %1 until %2")
                   .arg(timedRecording->stationTitle(),
                        timedRecording->endsAt().toString(QStringLiteral("HH:mm")));
    } else if (const std::optional<Scheduler::Due> due = scheduler->next()) {
        const bool isAlarm = due->entry.kind == ScheduleEntry::Kind::Alarm;
        text = (isAlarm ? tr("Alarm %1: %2") : tr("Recording %1: %2"))
                   .arg(QLocale().toString(due->at, QLocale::ShortFormat),
                        stationPathText(due->entry.station));
    }
    // With nothing running or due the text is empty and is set all the same, so that a past entry
    // does not stay in the tool tip.
    tray.setScheduleText(text);
}

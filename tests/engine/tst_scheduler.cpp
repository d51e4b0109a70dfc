// What the scheduler starts against a clock of the test's own: each start
// once, alarms missed by less than ten minutes and recordings still running
// when it begins, nothing switched off, and what is due next.
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "engine/scheduler.h"

namespace {

// For lines known to be readable: the optional is dereferenced without a check.
ScheduleEntry entry(const QString &pLine)
{
    return *parseSchedule(pLine).at(0).entry;
}

// 2027-01-02 is a Saturday.
const QDate kSaturday(2027, 1, 2);

} // namespace

// The tests move time by setting now_, then calling setEntries() or clockChanged() so that the
// scheduler looks at the clock again. The two spies count what it starts.
class TestScheduler : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and each data row, so no start remembered by one
    // scheduler reaches the next test.
    void init();
    void alarmOnceAtItsMinute();
    void waitsForAStartUnderASecondAway();
    void missedWhileNotRunning_data();
    void missedWhileNotRunning();
    void switchedOffNeverStarts();
    void clockSetBack();
    void nextDue();

private:
    QDateTime now_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<QSignalSpy> alarms_;
    std::unique_ptr<QSignalSpy> recordings_;
};

void TestScheduler::init()
{
    scheduler_ = std::make_unique<Scheduler>();
    // The lambda reads now_ at each call. now_ keeps its value from the test before, so a test
    // sets it, or puts in another clock, before giving entries.
    scheduler_->setClock([this] { return now_; });
    alarms_ = std::make_unique<QSignalSpy>(scheduler_.get(), &Scheduler::alarmDue);
    recordings_ = std::make_unique<QSignalSpy>(scheduler_.get(), &Scheduler::recordingDue);
}

void TestScheduler::alarmOnceAtItsMinute()
{
    now_ = QDateTime(kSaturday, QTime(7, 29, 30));
    scheduler_->setEntries({entry("alarm\t07:30\tdaily\tJazz/FIP")});
    QCOMPARE(alarms_->count(), 0);
    now_ = QDateTime(kSaturday, QTime(7, 30, 0));
    scheduler_->clockChanged();
    QCOMPARE(alarms_->count(), 1);
    QCOMPARE(alarms_->at(0).at(0).value<ScheduleEntry>().station, QStringList({"Jazz", "FIP"}));
    // 40 seconds late is still within the time a missed alarm is allowed, so the count stays at 1
    // only because the start is remembered.
    now_ = QDateTime(kSaturday, QTime(7, 30, 40));
    scheduler_->clockChanged();
    QCOMPARE(alarms_->count(), 1);
}

// The scheduler's own timer brings a start due in a moment at its moment,
// not a minute later.
void TestScheduler::waitsForAStartUnderASecondAway()
{
    QElapsedTimer running;
    running.start();
    const QDateTime from(kSaturday, QTime(7, 29, 59, 300));
    // This clock really runs, from 700 ms before the alarm, and nobody calls clockChanged(): only
    // the scheduler's timer can bring the start.
    scheduler_->setClock([&] { return from.addMSecs(running.elapsed()); });
    scheduler_->setEntries({entry("alarm\t07:30\tdaily\tJazz/FIP")});
    QCOMPARE(alarms_->count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(alarms_->count(), 1, 3000);
    // 650 instead of 700 leaves some room for timer rounding, while a start brought at once would
    // still fail.
    QVERIFY2(running.elapsed() >= 650, qPrintable(QString::number(running.elapsed())));
}

void TestScheduler::missedWhileNotRunning_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QTime>("startedAt");
    QTest::addColumn<int>("alarms");
    QTest::addColumn<qint64>("recordingLeftMs"); // -1: none
    QTest::addRow("an alarm nine minutes ago plays")
        << "alarm\t07:30\tdaily\tA" << QTime(7, 39) << 1 << qint64(-1);
    QTest::addRow("an alarm eleven minutes ago does not")
        << "alarm\t07:30\tdaily\tA" << QTime(7, 41) << 0 << qint64(-1);
    // 20:00 and 90 minutes end at 21:30, so at 20:30 there are 60 minutes left. The next row
    // begins at 21:31, one minute after the end.
    QTest::addRow("a recording still running starts for what is left")
        << "record\tSat 20:00\t90m\tNews" << QTime(20, 30) << 0 << qint64(60 * 60000);
    QTest::addRow("a recording over does not")
        << "record\tSat 20:00\t90m\tNews" << QTime(21, 31) << 0 << qint64(-1);
}

void TestScheduler::missedWhileNotRunning()
{
    QFETCH(QString, line);
    QFETCH(QTime, startedAt);
    QFETCH(int, alarms);
    QFETCH(qint64, recordingLeftMs);
    now_ = QDateTime(kSaturday, startedAt);
    // Giving the entries is enough to bring a missed start, and the signal comes within the call:
    // the counts are checked without running the event loop.
    scheduler_->setEntries({entry(line)});
    QCOMPARE(alarms_->count(), alarms);
    QCOMPARE(recordings_->count(), recordingLeftMs < 0 ? 0 : 1);
    // With no recording expected the spy is empty, and at(0) would be out of range.
    if (recordingLeftMs >= 0)
        QCOMPARE(recordings_->at(0).at(1).toLongLong(), recordingLeftMs);
}

void TestScheduler::switchedOffNeverStarts()
{
    now_ = QDateTime(kSaturday, QTime(7, 0));
    scheduler_->setEntries({entry("alarm\t07:30\tdaily\tA\toff")});
    now_ = QDateTime(kSaturday, QTime(7, 30));
    scheduler_->clockChanged();
    QCOMPARE(alarms_->count(), 0);
    // The entry would be due this very minute, but switched off it is not offered as the next one
    // either.
    QVERIFY(!scheduler_->next());
}

// The clock set back an hour after the alarm: the alarm comes again when its
// minute comes again, once.
void TestScheduler::clockSetBack()
{
    now_ = QDateTime(kSaturday, QTime(7, 30));
    scheduler_->setEntries({entry("alarm\t07:30\tdaily\tA")});
    QCOMPARE(alarms_->count(), 1);
    // Going back starts nothing by itself, but the 07:30 start already made must no longer hold
    // back the one to come.
    now_ = QDateTime(kSaturday, QTime(6, 30));
    scheduler_->clockChanged();
    QCOMPARE(alarms_->count(), 1);
    now_ = QDateTime(kSaturday, QTime(7, 30));
    scheduler_->clockChanged();
    QCOMPARE(alarms_->count(), 2);
}

void TestScheduler::nextDue()
{
    now_ = QDateTime(kSaturday, QTime(12, 0));
    // The weekday alarm is next due on Monday and the 13:00 one is off, so the recording at 20:00
    // wins, though it is not first in the list.
    scheduler_->setEntries({entry("alarm\t07:30\tMon-Fri\tA"), entry("record\tSat 20:00\t90m\tN"),
                            entry("alarm\t13:00\tSat\tB\toff")});
    const std::optional<Scheduler::Due> due = scheduler_->next();
    QVERIFY(due);
    QCOMPARE(due->at, QDateTime(kSaturday, QTime(20, 0)));
    QCOMPARE(due->entry.station, QStringList{"N"});
}

QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"

#include "engine/scheduler.h"

#include <algorithm>

#include <QDebug>

namespace {

// The clock is looked at again at least this often: it may jump (the machine
// slept, the time zone changed).
constexpr qint64 kLongestWaitMs = 60000;

} // namespace

Scheduler::Scheduler(QObject *pParent)
    : QObject(pParent), clock_([] { return QDateTime::currentDateTime(); })
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer); // a coarse one may fire seconds early
    connect(&timer_, &QTimer::timeout, this, &Scheduler::check);
}

void Scheduler::setEntries(const QVector<ScheduleEntry> &pEntries)
{
    entries_ = pEntries;
    if (!started_) {
        started_ = true;
        // What came due while nothing watched: a recording still running, an
        // alarm missed by less than ten minutes.
        checkedUpTo_ = clock_().addMSecs(-lateAlarmMs);
        for (const ScheduleEntry &entry : qAsConst(entries_)) {
            if (entry.kind == ScheduleEntry::Kind::Record)
                checkedUpTo_ = std::min(checkedUpTo_, clock_().addMSecs(-entry.lengthMs));
        }
    }
    check();
    emit nextChanged();
}

void Scheduler::check()
{
    const QDateTime now = clock_();
    // A clock set back: what lies ahead now comes again once.
    if (now < checkedUpTo_)
        checkedUpTo_ = now;
    for (const ScheduleEntry &entry : qAsConst(entries_)) {
        if (!entry.enabled)
            continue;
        const QDateTime start = entry.lastStart(now);
        if (!start.isValid() || start <= checkedUpTo_)
            continue;
        const qint64 sinceMs = start.msecsTo(now);
        if (entry.kind == ScheduleEntry::Kind::Alarm) {
            if (sinceMs <= lateAlarmMs) {
                qDebug() << "Alarm due:" << entry.when() << entry.station;
                emit alarmDue(entry);
            } else {
                qDebug() << "An alarm missed by more than ten minutes is not played:"
                         << entry.when();
            }
        } else if (sinceMs < entry.lengthMs) {
            qDebug() << "Recording due:" << entry.when() << entry.station;
            emit recordingDue(entry, entry.lengthMs - sinceMs);
        }
    }
    checkedUpTo_ = now;
    arm();
    emit nextChanged();
}

std::optional<Scheduler::Due> Scheduler::next() const
{
    const QDateTime now = clock_();
    std::optional<Due> soonest;
    for (const ScheduleEntry &entry : entries_) {
        if (!entry.enabled)
            continue;
        // After what check() has started; a timer that fired a little early
        // leaves the start ahead, to be waited for once more.
        const QDateTime at = entry.nextStart(std::max(now, checkedUpTo_).addMSecs(1));
        if (at.isValid() && (!soonest || at < soonest->at))
            soonest = Due{at, entry};
    }
    return soonest;
}

void Scheduler::arm()
{
    qint64 waitMs = kLongestWaitMs;
    if (const std::optional<Due> due = next())
        waitMs = std::clamp<qint64>(clock_().msecsTo(due->at), 0, kLongestWaitMs);
    timer_.start(int(waitMs));
}

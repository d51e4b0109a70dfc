// When the schedule's alarms and timed recordings are due, against the clock:
// each start once, also after the machine slept or the clock moved, a
// recording whose time is still running when the player starts, and an alarm
// missed by less than ten minutes (an older one is not played late).
#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QVector>

#include "engine/schedule.h"

// Main thread only.
class Scheduler : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(Scheduler)
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 lateAlarmMs = 10 * 60 * 1000;

    explicit Scheduler(QObject *pParent = nullptr);

    // The local time; tests give one of their own.
    void setClock(Clock pClock) { clock_ = std::move(pClock); }
    // The entries to watch (those switched off are passed over). The first
    // call also starts what was due while nothing watched.
    void setEntries(const QVector<ScheduleEntry> &pEntries);

    // The next start of an entry that is switched on, and the entry.
    struct Due
    {
        QDateTime at;
        ScheduleEntry entry;
    };
    std::optional<Due> next() const;

public slots:
    // The clock moved (the machine woke up, the time was set): look again.
    void clockChanged() { check(); }

signals:
    void alarmDue(const ScheduleEntry &pEntry);
    // pLengthMs: what is left of the recording's time.
    void recordingDue(const ScheduleEntry &pEntry, qint64 pLengthMs);
    void nextChanged();

private:
    void check();
    void arm();

    Clock clock_;
    QVector<ScheduleEntry> entries_;
    bool started_ = false;
    QDateTime checkedUpTo_; // starts up to this moment have been handled
    QTimer timer_;          // single shot: the next start, or a minute at most
};

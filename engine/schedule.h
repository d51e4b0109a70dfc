// The schedule file (schedule.txt beside the station list): alarms and timed
// recordings, one a line, fields between TABs, "#" starting a comment:
//   alarm   07:30         Mon-Fri   Jazz/FIP      [ramp 3m] [off]
//   record  Sat 20:00     90m       News          [off]
//   record  2026-12-20 20:00  60m   News
// Days are "daily", a range or a comma list of Mon..Sun, or a date. The
// station is its path in the tree, folders joined with "/" ("\/" inside a
// title). A line that cannot be read is kept as it is, with why.
#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>

struct ScheduleEntry
{
    enum class Kind
    {
        Alarm,
        Record
    };
    Kind kind = Kind::Alarm;
    bool enabled = true;
    QTime time;            // of day
    int weekdays = 0;      // bit 0 Monday .. bit 6 Sunday; 0 with a date
    QDate date;            // a single day, else null
    qint64 lengthMs = 0;   // a recording's length
    qint64 rampMs = 60000; // an alarm's rise from silence
    QStringList station;   // folders, then the station's title

    bool operator==(const ScheduleEntry &pOther) const;
    // When it is next due at or after pFrom (to the minute); null when never again.
    QDateTime nextStart(const QDateTime &pFrom) const;
    // The start of its most recent occurrence at or before pAt; null when none.
    QDateTime lastStart(const QDateTime &pAt) const;
    // "Mon-Fri 07:30", "Sat 20:00, 90 min", "24.12.2026 07:30": for the tray and the dialog.
    QString when() const;
};

Q_DECLARE_METATYPE(ScheduleEntry)

struct ScheduleLine
{
    QString text;                       // as it stands in the file
    std::optional<ScheduleEntry> entry; // a line that was read as one
    QString error;                      // why a line that is no comment could not be read
};

// Reads the file's text; every line is kept, in order.
QVector<ScheduleLine> parseSchedule(const QString &pText);
// One entry as a line of the file.
QString scheduleLine(const ScheduleEntry &pEntry);
// The station path as the file writes it, and back.
QString stationPathText(const QStringList &pPath);
QStringList stationPathFromText(const QString &pText);

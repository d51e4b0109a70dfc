/*
 * Turns the text of a schedule into entries and back, and works out when an entry starts.
 * parseSchedule() cuts the text into lines and hands each one that is neither blank nor a comment
 * to parseEntry(), which checks the fields from left to right and stops at the first bad one with
 * a message. scheduleLine() writes an entry in the same form. An entry has either a date or a set
 * of weekday bits, and nextStart(), lastStart() and when() look at the date first.
 */
#include "engine/schedule.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "engine/sleeptimer.h"

namespace {

// The position of a name is its bit in the weekdays mask and the index used for writing it back,
// so the order must stay Monday first.
const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr int kAllDays = 0x7f;
constexpr int kMostLines = 10000; // a schedule is a handful of lines; more are kept, not read
constexpr int kLongestField = 1000;

int dayIndex(const QString &pName)
{
    for (int i = 0; i < 7; ++i) {
        if (pName.compare(QLatin1String(kDays[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QTime> parseTime(const QString &pText)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(pText.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern alone lets 24:00 or 07:75 through; QTime finds them invalid and they are refused
    // below.
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

std::optional<QDate> parseDate(const QString &pText)
{
    const QDate date = QDate::fromString(pText.trimmed(), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// "daily", "Mon-Fri", "Sat,Sun", "Wed": a set of days as bits; 0 when none.
int parseDays(const QString &pText)
{
    const QString text = pText.trimmed();
    if (text.compare(QLatin1String("daily"), Qt::CaseInsensitive) == 0)
        return kAllDays;
    int days = 0;
    for (const QString &part : text.split(QLatin1Char(','))) {
        const QStringList range = part.trimmed().split(QLatin1Char('-'));
        // An empty part, as in "Mon,", has no day index, so one bad part refuses the whole field
        // instead of dropping a day silently.
        const int first = dayIndex(range.value(0).trimmed());
        const int last = range.size() == 2 ? dayIndex(range.value(1).trimmed()) : first;
        if (range.size() > 2 || first < 0 || last < 0)
            return 0;
        // Counts on past Sunday, so a range may wrap: "Sat-Mon" sets bits 5, 6 and 0. The end is
        // tested after the bit is set, which makes a single day a range of one.
        for (int day = first;; day = (day + 1) % 7) {
            days |= 1 << day;
            if (day == last)
                break;
        }
    }
    return days;
}

QString daysText(int pDays)
{
    if (pDays == kAllDays)
        return QStringLiteral("daily");
    // Runs of days as ranges: Mon-Fri, Sat,Sun.
    QStringList parts;
    for (int day = 0; day < 7;) {
        if (!(pDays & (1 << day))) {
            ++day;
            continue;
        }
        int last = day;
        while (last + 1 < 7 && (pDays & (1 << (last + 1))))
            ++last;
        // Only three days or more in a row become a range. A run does not wrap past Sunday, so the
        // set read from "Sat-Mon" is written "Mon,Sat,Sun", which reads back as the same bits.
        if (last - day >= 2)
            parts << QLatin1String(kDays[day]) + QLatin1Char('-') + QLatin1String(kDays[last]);
        else
            for (int d = day; d <= last; ++d)
                parts << QLatin1String(kDays[d]);
        day = last + 1;
    }
    return parts.join(QLatin1Char(','));
}

QString lengthText(qint64 pMs)
{
    // Takes the largest unit that divides the length evenly: 7200000 gives "2h", 5400000 gives
    // "90m" and 90000 gives "90s".
    if (pMs % 3600000 == 0)
        return QString::number(pMs / 3600000) + QLatin1Char('h');
    if (pMs % 60000 == 0)
        return QString::number(pMs / 60000) + QLatin1Char('m');
    return QString::number(pMs / 1000) + QLatin1Char('s');
}

// The options after the station: "ramp 3m", "off".
bool parseOptions(const QStringList &pFields, ScheduleEntry *pEntry, QString *pError)
{
    for (const QString &field : pFields) {
        const QString option = field.trimmed();
        // Tabs doubled between options or left at the end of the line give empty fields, which do
        // no harm.
        if (option.isEmpty())
            continue;
        if (option.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0) {
            pEntry->enabled = false;
        } else if (pEntry->kind == ScheduleEntry::Kind::Alarm &&
                   option.startsWith(QLatin1String("ramp "), Qt::CaseInsensitive)) {
            // The text after "ramp " is read as a length, one hour at most. On a recording the
            // same words fall through to the branch for unknown options.
            const std::optional<qint64> ramp = parseSleepLength(option.mid(5));
            if (!ramp || *ramp > 3600000) {
                *pError = QCoreApplication::translate("Schedule", "a ramp is a length such as 3m");
                return false;
            }
            pEntry->rampMs = *ramp;
        } else {
            *pError =
                QCoreApplication::translate("Schedule", "\"%1\" is no option").arg(option.left(40));
            return false;
        }
    }
    return true;
}

std::optional<ScheduleEntry> parseEntry(const QStringList &pFields, QString *pError)
{
    ScheduleEntry entry;
    const QString kind = pFields.value(0).trimmed().toLower();
    if (kind != QLatin1String("alarm") && kind != QLatin1String("record")) {
        *pError = QCoreApplication::translate("Schedule", "a line starts with alarm or record");
        return std::nullopt;
    }
    // The reads with at(1) to at(3) below rely on this check. The kind is tested first, so a line
    // of plain prose gets the more helpful message.
    if (pFields.size() < 4) {
        *pError = QCoreApplication::translate("Schedule", "a line needs four fields between tabs");
        return std::nullopt;
    }
    entry.kind =
        kind == QLatin1String("alarm") ? ScheduleEntry::Kind::Alarm : ScheduleEntry::Kind::Record;
    if (entry.kind == ScheduleEntry::Kind::Alarm) {
        const std::optional<QTime> time = parseTime(pFields.at(1));
        if (!time) {
            *pError = QCoreApplication::translate("Schedule", "\"%1\" is no time of day (07:30)")
                          .arg(pFields.at(1).left(40));
            return std::nullopt;
        }
        entry.time = *time;
        // The date is tried before the days and leaves weekdays at 0, which is how the two cases
        // stay apart.
        if (const std::optional<QDate> date = parseDate(pFields.at(2))) {
            entry.date = *date;
        } else {
            entry.weekdays = parseDays(pFields.at(2));
            if (entry.weekdays == 0) {
                *pError =
                    QCoreApplication::translate(
                        "Schedule", "\"%1\" are no days (daily, Mon-Fri, Sat,Sun, 2026-12-24)")
                        .arg(pFields.at(2).left(40));
                return std::nullopt;
            }
        }
    } else {
        // "Sat 20:00" weekly, or "2026-12-20 20:00" once.
        const QStringList start =
            pFields.at(1).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value() gives an empty text for a missing part, so all three can be read before the
        // count is checked. Exactly two parts must remain; extra spaces between them were skipped.
        const std::optional<QTime> time = parseTime(start.value(1));
        const std::optional<QDate> date = parseDate(start.value(0));
        const int day = dayIndex(start.value(0));
        if (start.size() != 2 || !time || (!date && day < 0)) {
            *pError = QCoreApplication::translate(
                          "Schedule", "\"%1\" is no start (Sat 20:00, 2026-12-20 20:00)")
                          .arg(pFields.at(1).left(40));
            return std::nullopt;
        }
        entry.time = *time;
        // A weekly recording has one day only: "Sat 20:00" sets bit 5, and ranges or lists of days
        // are refused above.
        if (date)
            entry.date = *date;
        else
            entry.weekdays = 1 << day;
        const std::optional<qint64> length = parseSleepLength(pFields.at(2));
        if (!length || *length < 60000) {
            *pError = QCoreApplication::translate("Schedule",
                                                  "\"%1\" is no length of a minute or more (90m)")
                          .arg(pFields.at(2).left(40));
            return std::nullopt;
        }
        entry.lengthMs = *length;
    }
    entry.station = stationPathFromText(pFields.at(3).trimmed());
    // The path has at least one part even for an empty field, so the test that matters is the one
    // on the last part, the title: "Jazz/" is refused.
    if (entry.station.isEmpty() || entry.station.last().isEmpty()) {
        *pError = QCoreApplication::translate("Schedule", "the station is missing");
        return std::nullopt;
    }
    if (!parseOptions(pFields.mid(4), &entry, pError))
        return std::nullopt;
    return entry;
}

} // namespace

bool ScheduleEntry::operator==(const ScheduleEntry &pOther) const
{
    return kind == pOther.kind && enabled == pOther.enabled && time == pOther.time &&
           weekdays == pOther.weekdays && date == pOther.date && lengthMs == pOther.lengthMs &&
           rampMs == pOther.rampMs && station == pOther.station;
}

// Does not look at enabled: an entry that is switched off still has a next start, and the caller
// has to leave it out. A start exactly at pFrom counts.
QDateTime ScheduleEntry::nextStart(const QDateTime &pFrom) const
{
    if (date.isValid()) {
        const QDateTime at(date, time, pFrom.timeSpec());
        return at >= pFrom ? at : QDateTime();
    }
    // Runs to 7, not 6, because today's time may have passed: for a Monday 07:30 alarm asked about
    // on Monday at 08:00, only the same weekday a week ahead is left.
    for (int ahead = 0; ahead <= 7; ++ahead) {
        const QDate day = pFrom.date().addDays(ahead);
        if (!(weekdays & (1 << (day.dayOfWeek() - 1))))
            continue;
        const QDateTime at(day, time, pFrom.timeSpec());
        if (at >= pFrom)
            return at;
    }
    return QDateTime();
}

// The mirror of nextStart(), and just as blind to enabled. An entry due exactly at pAt is returned
// by both. A recording's length plays no part, so the start found may belong to one that is long
// over.
QDateTime ScheduleEntry::lastStart(const QDateTime &pAt) const
{
    if (date.isValid()) {
        const QDateTime at(date, time, pAt.timeSpec());
        return at <= pAt ? at : QDateTime();
    }
    // The eighth day matters when today's start is still to come: the latest one is then a full
    // week back.
    for (int back = 0; back <= 7; ++back) {
        const QDate day = pAt.date().addDays(-back);
        if (!(weekdays & (1 << (day.dayOfWeek() - 1))))
            continue;
        const QDateTime at(day, time, pAt.timeSpec());
        if (at <= pAt)
            return at;
    }
    return QDateTime();
}

QString ScheduleEntry::when() const
{
    const QString clock = time.toString(QStringLiteral("HH:mm"));
    const QString day = date.isValid() ? date.toString(Qt::ISODate) : daysText(weekdays);
    QString text = day + QLatin1Char(' ') + clock;
    // Whole minutes only, rounded down, so a length of 90 seconds shows as 1 min, while
    // scheduleLine() keeps the seconds.
    if (kind == Kind::Record)
        text += QStringLiteral(", ") +
                QCoreApplication::translate("Schedule", "%1 min").arg(lengthMs / 60000);
    return text;
}

QString stationPathText(const QStringList &pPath)
{
    QStringList parts;
    // Backslashes are doubled before slashes are escaped; the other way round, the backslash put
    // before a slash would be doubled too. A title "AC/DC" becomes "AC\/DC" and stays one part.
    // The loop works on copies, as replace() changes its text in place.
    for (QString part : pPath)
        parts << part.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
                     .replace(QLatin1Char('/'), QLatin1String("\\/"));
    return parts.join(QLatin1Char('/'));
}

QStringList stationPathFromText(const QString &pText)
{
    QStringList parts{QString()};
    for (int i = 0; i < pText.size(); ++i) {
        const QChar c = pText.at(i);
        // The character after a backslash is taken as it is, so an escaped slash does not split
        // the path. A single backslash at the very end has nothing to escape and is kept.
        if (c == QLatin1Char('\\') && i + 1 < pText.size()) {
            parts.last() += pText.at(++i);
        } else if (c == QLatin1Char('/')) {
            parts << QString();
        } else {
            parts.last() += c;
        }
    }
    // Trimmed only after the split, so "Jazz / FIP" names the same path as "Jazz/FIP".
    for (QString &part : parts)
        part = part.trimmed();
    return parts;
}

QString scheduleLine(const ScheduleEntry &pEntry)
{
    QStringList fields;
    const QString clock = pEntry.time.toString(QStringLiteral("HH:mm"));
    if (pEntry.kind == ScheduleEntry::Kind::Alarm) {
        fields << QStringLiteral("alarm") << clock
               << (pEntry.date.isValid() ? pEntry.date.toString(Qt::ISODate)
                                         : daysText(pEntry.weekdays));
    } else {
        // Finds the lowest day set, the one a weekly recording has. Stopping at 6 keeps the index
        // within kDays even when no bit is set, as with a date.
        int day = 0;
        while (day < 6 && !(pEntry.weekdays & (1 << day)))
            ++day;
        fields << QStringLiteral("record")
               << (pEntry.date.isValid() ? pEntry.date.toString(Qt::ISODate)
                                         : QLatin1String(kDays[day])) +
                      QLatin1Char(' ') + clock
               << lengthText(pEntry.lengthMs);
    }
    fields << stationPathText(pEntry.station);
    // 60000 is the ramp a new ScheduleEntry starts with, so leaving it out reads back as the same
    // value. If that default changes, this number has to change with it.
    if (pEntry.kind == ScheduleEntry::Kind::Alarm && pEntry.rampMs != 60000)
        fields << QStringLiteral("ramp ") + lengthText(pEntry.rampMs);
    if (!pEntry.enabled)
        fields << QStringLiteral("off");
    return fields.join(QLatin1Char('\t'));
}

QVector<ScheduleLine> parseSchedule(const QString &pText)
{
    QVector<ScheduleLine> lines;
    QStringList texts = pText.split(QLatin1Char('\n'));
    // A text ending in a line break splits into one empty piece too many. Only that one goes, so
    // blank lines before it are kept, and an empty text gives no lines.
    if (!texts.isEmpty() && texts.last().isEmpty())
        texts.removeLast(); // the end of the last line
    for (QString text : texts) {
        // Lines ending in CR LF are accepted; the text kept for the line is without the CR.
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        // Starts with neither entry nor error, which is how blank lines and comments stay. Any
        // other line ends up with exactly one of the two.
        ScheduleLine line{text, std::nullopt, QString()};
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
            lines << line;
            continue;
        }
        // Counts every line kept so far, comments and blank ones included. Lines beyond the limit
        // still go into the result with their text, so nothing is lost from the list.
        if (lines.size() >= kMostLines) {
            line.error =
                QCoreApplication::translate("Schedule", "more lines than a schedule holds");
        } else if (text.contains(QChar(0))) {
            line.error = QCoreApplication::translate("Schedule", "a NUL byte");
        } else if (text.size() > kLongestField * 5) {
            line.error = QCoreApplication::translate("Schedule", "a line too long");
        } else {
            // A "#" after the fields starts a comment too.
            const int comment = text.indexOf(QLatin1String("\t#"));
            // Cuts at the first "#" that directly follows a tab, so a "#" within a title stays
            // part of it.
            line.entry =
                parseEntry(text.left(comment < 0 ? text.size() : comment).split(QLatin1Char('\t')),
                           &line.error);
        }
        lines << line;
    }
    return lines;
}

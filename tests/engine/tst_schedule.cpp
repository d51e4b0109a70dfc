// The schedule file: what each line reads as (and why one cannot be read),
// the lines written back, and when an entry is next and last due.
#include <QtTest>

#include "engine/schedule.h"

namespace {

// Fields not named here keep the defaults of ScheduleEntry. A row that needs another value, such
// as a ramp or a date, sets it on the returned copy before comparing.
ScheduleEntry alarm(const QTime &pTime, int pDays, const QStringList &pStation)
{
    ScheduleEntry entry;
    entry.kind = ScheduleEntry::Kind::Alarm;
    entry.time = pTime;
    entry.weekdays = pDays;
    entry.station = pStation;
    return entry;
}

// The day comes either from pDays with a null pDate (weekly) or from pDate with pDays 0 (once).
// pLength is in milliseconds, so 90 minutes is 90 * 60000 = 5400000.
ScheduleEntry record(const QTime &pTime, int pDays, const QDate &pDate, qint64 pLength,
                     const QStringList &pStation)
{
    ScheduleEntry entry;
    entry.kind = ScheduleEntry::Kind::Record;
    entry.time = pTime;
    entry.weekdays = pDays;
    entry.date = pDate;
    entry.lengthMs = pLength;
    entry.station = pStation;
    return entry;
}

// One bit per weekday, Monday at bit 0 up to Sunday at bit 6: 0x1f sets bits 0 to 4, and 0x7f in
// the rows below is the whole week.
constexpr int kWeekdays = 0x1f; // Mon-Fri
constexpr int kSaturday = 1 << 5;

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT
private slots:
    void lines_data();
    void lines();
    void badLines_data();
    void badLines();
    void writtenAsRead_data();
    void writtenAsRead();
    void keepsEveryLine();
    void whenDue_data();
    void whenDue();
};

// These rows also feed writtenAsRead(), so an entry added here must survive being written and read
// again, not only being read.
void TestSchedule::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<ScheduleEntry>("expected");
    QTest::addRow("weekday alarm")
        << "alarm\t07:30\tMon-Fri\tJazz/FIP" << alarm(QTime(7, 30), kWeekdays, {"Jazz", "FIP"});
    // "6:05" shows that the hour may have one digit. The ramp is an option after the station: 3m
    // is 3 * 60000 = 180000 ms.
    ScheduleEntry daily = alarm(QTime(6, 5), 0x7f, {"Radio"});
    daily.rampMs = 180000;
    QTest::addRow("daily, a ramp of its own") << "alarm\t6:05\tdaily\tRadio\tramp 3m" << daily;
    // A date in the day field leaves the weekday mask at 0.
    ScheduleEntry once = alarm(QTime(8, 0), 0, {"X"});
    once.date = QDate(2026, 12, 24);
    QTest::addRow("one day") << "alarm\t08:00\t2026-12-24\tX" << once;
    // Blanks around a field and around the slash in the station path are dropped, and day names
    // match in either case: "Sat, sun" gives bits 5 and 6.
    QTest::addRow("a list of days, spaces around")
        << "alarm\t 23:59 \tSat, sun\t Folder / Night "
        << alarm(QTime(23, 59), (1 << 5) | (1 << 6), {"Folder", "Night"});
    // The range runs past Sunday to Monday: bits 4, 5, 6 and 0, that is 0x71. A plain count from
    // the first day to the last would find nothing, as 4 is greater than 0.
    QTest::addRow("a range across the week's end")
        << "alarm\t07:00\tFri-Mon\tA"
        << alarm(QTime(7, 0), (1 << 4) | (1 << 5) | (1 << 6) | 1, {"A"});
    // A recording has its day and time in one field and its length in the next, where an alarm has
    // the time and then the days.
    QTest::addRow("weekly recording")
        << "record\tSat 20:00\t90m\tNews"
        << record(QTime(20, 0), kSaturday, QDate(), 5400000, {"News"});
    QTest::addRow("one recording")
        << "record\t2026-12-20 20:00\t1h\tNews/Late"
        << record(QTime(20, 0), 0, QDate(2026, 12, 20), 3600000, {"News", "Late"});
    ScheduleEntry off = record(QTime(20, 0), kSaturday, QDate(), 5400000, {"News"});
    off.enabled = false;
    // A field that begins with # after the options is a comment: it gives no error and leaves no
    // mark on the entry.
    QTest::addRow("switched off, a comment after it")
        << "record\tSat 20:00\t90m\tNews\toff\t# later" << off;
    // In the file this is a single backslash before the slash. It keeps "AC/DC Hour" as one name,
    // so the path has two parts and not three.
    QTest::addRow("a slash inside a title") << "alarm\t07:30\tdaily\tTalk/AC\\/DC Hour"
                                            << alarm(QTime(7, 30), 0x7f, {"Talk", "AC/DC Hour"});
}

void TestSchedule::lines()
{
    QFETCH(QString, line);
    QFETCH(ScheduleEntry, expected);
    // The newline at the end must not count as a second, empty line; badLines() passes its text
    // without one.
    const QVector<ScheduleLine> lines = parseSchedule(line + '\n');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.at(0).entry.has_value(), qPrintable(lines.at(0).error));
    QVERIFY(*lines.at(0).entry == expected);
}

void TestSchedule::badLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addRow("no such kind") << "wake\t07:30\tdaily\tA";
    QTest::addRow("too few fields") << "alarm\t07:30\tdaily";
    QTest::addRow("a time that is none") << "alarm\t25:00\tdaily\tA";
    QTest::addRow("minutes out of range") << "alarm\t07:60\tdaily\tA";
    // Only the short day names are read, so one long name spoils the whole range.
    QTest::addRow("a day that is none") << "alarm\t07:30\tMonday-Fri\tA";
    QTest::addRow("a date that is none") << "alarm\t07:30\t2026-02-30\tA";
    QTest::addRow("a recording without its day") << "record\t20:00\t90m\tNews";
    // 30s is well formed as a length but below the least a recording may have; the next row has no
    // length at all.
    QTest::addRow("a recording too short") << "record\tSat 20:00\t30s\tNews";
    QTest::addRow("a recording of no length") << "record\tSat 20:00\tlong\tNews";
    // The station field is there but holds one blank, which leaves nothing once trimmed.
    QTest::addRow("no station") << "alarm\t07:30\tdaily\t ";
    // An unknown option refuses the whole line; it is not skipped with the rest of the entry kept.
    QTest::addRow("an unknown option") << "alarm\t07:30\tdaily\tA\tloud";
    // The NUL is appended as a QChar because a QString built from a C string would end at it, and
    // the "B" would never reach the parser.
    QTest::addRow("a NUL byte") << QString("alarm\t07:30\tdaily\tA") + QChar(0) + "B";
    // Only tabs part the fields, so this whole line is one field.
    QTest::addRow("spaces instead of tabs") << "alarm 07:30 daily A";
}

// A line that cannot be read says why and stays as it was.
void TestSchedule::badLines()
{
    QFETCH(QString, line);
    const QVector<ScheduleLine> lines = parseSchedule(line);
    QCOMPARE(lines.size(), 1);
    QVERIFY(!lines.at(0).entry);
    QVERIFY(!lines.at(0).error.isEmpty());
    QCOMPARE(lines.at(0).text, line);
}

void TestSchedule::writtenAsRead_data()
{
    lines_data();
}

void TestSchedule::writtenAsRead()
{
    QFETCH(ScheduleEntry, expected);
    // The entries are compared, not the texts: the line written may spell a time or a day list
    // differently from the row it came from.
    const QString line = scheduleLine(expected);
    const QVector<ScheduleLine> lines = parseSchedule(line);
    QVERIFY2(lines.at(0).entry.has_value(), qPrintable(line + ": " + lines.at(0).error));
    QVERIFY2(*lines.at(0).entry == expected, qPrintable(line));
}

// Comments, blank lines and lines that cannot be read are kept in their
// places; a file of ten thousand lines and more is read up to its limit.
void TestSchedule::keepsEveryLine()
{
    // Both line endings are mixed here, and the \r must not stay in the text. The last newline
    // adds no fifth line.
    const QString text = "# wake up\r\n\nalarm\t07:30\tdaily\tA\r\nbroken line\n";
    const QVector<ScheduleLine> lines = parseSchedule(text);
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0).text, QStringLiteral("# wake up"));
    // A comment or blank line has neither entry nor error; an error marks only a line that was
    // meant as an entry and failed.
    QVERIFY(!lines.at(0).entry && lines.at(0).error.isEmpty());
    QVERIFY(lines.at(1).text.isEmpty() && lines.at(1).error.isEmpty());
    QVERIFY(lines.at(2).entry.has_value());
    QVERIFY(!lines.at(3).error.isEmpty());

    QStringList many;
    for (int i = 0; i < 10050; ++i)
        many << QStringLiteral("alarm\t07:%1\tdaily\tA").arg(i % 60, 2, 10, QChar('0'));
    const QVector<ScheduleLine> big = parseSchedule(many.join('\n'));
    QCOMPARE(big.size(), 10050);
    QVERIFY(big.at(9999).entry.has_value());
    QVERIFY(!big.at(10000).entry && !big.at(10000).error.isEmpty());
}

void TestSchedule::whenDue_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("next"); // null: never again
    QTest::addColumn<QDateTime>("last"); // null: never yet
    // 2027-01-01 is a Friday.
    const QDateTime friday(QDate(2027, 1, 1), QTime(7, 31));
    QTest::addRow("a minute late: tomorrow")
        << "alarm\t07:30\tdaily\tA" << friday << QDateTime(QDate(2027, 1, 2), QTime(7, 30))
        << QDateTime(QDate(2027, 1, 1), QTime(7, 30));
    // Both bounds include the moment itself: at 07:31 sharp the same start is the next and the
    // last.
    QTest::addRow("the very minute") << "alarm\t07:31\tdaily\tA" << friday << friday << friday;
    // Friday's 07:30 has gone by, and Saturday and Sunday are not in the mask, so the next start
    // is three days on.
    QTest::addRow("weekdays on a Friday evening: Monday")
        << "alarm\t07:30\tMon-Fri\tA" << QDateTime(QDate(2027, 1, 1), QTime(20, 0))
        << QDateTime(QDate(2027, 1, 4), QTime(7, 30)) << QDateTime(QDate(2027, 1, 1), QTime(7, 30));
    QTest::addRow("a day gone by") << "alarm\t07:30\t2026-12-24\tA" << friday << QDateTime()
                                   << QDateTime(QDate(2026, 12, 24), QTime(7, 30));
    QTest::addRow("a day to come") << "alarm\t07:30\t2027-02-01\tA" << friday
                                   << QDateTime(QDate(2027, 2, 1), QTime(7, 30)) << QDateTime();
    // Now is Friday, so the two Saturdays around it, 26 December and 2 January, are a week apart.
    QTest::addRow("weekly on Saturdays")
        << "record\tSat 20:00\t90m\tN" << friday << QDateTime(QDate(2027, 1, 2), QTime(20, 0))
        << QDateTime(QDate(2026, 12, 26), QTime(20, 0));
}

void TestSchedule::whenDue()
{
    QFETCH(QString, line);
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, next);
    QFETCH(QDateTime, last);
    // Rows must hold readable lines, as the entry is taken straight out of the optional.
    const ScheduleEntry entry = *parseSchedule(line).at(0).entry;
    QCOMPARE(entry.nextStart(now), next);
    QCOMPARE(entry.lastStart(now), last);
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "tst_schedule.moc"

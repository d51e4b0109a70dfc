/*
 * Checks how history lines are laid out and how they reach the file. The data-driven test gives
 * historyEntry a fixed time, so it can compare whole strings. The other tests go through
 * HistoryLog, whose entries carry the current time, so they compare the date and the text but not
 * the clock time.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "history/historylog.h"

class TestHistoryLog : public QObject
{
    Q_OBJECT
private slots:
    void entryFormat_data();
    void entryFormat();
    void appendsAcrossRuns();
    void unwritableFileStillReportsEntries();
};

void TestHistoryLog::entryFormat_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("newStation");
    QTest::addColumn<QString>("expected");
    // The line feed in front of a station entry makes the empty line that sets stations apart in
    // the file. Tracks get none.
    QTest::addRow("station") << "Radio One" << true << "\n03.07.14 09:05     Radio One";
    QTest::addRow("track") << "     Artist - Song" << false
                           << "03.07.14 09:05          Artist - Song";
    QTest::addRow("unchanged text")
        << "  \t 'quoted' \\" << false << "03.07.14 09:05       \t 'quoted' \\";
}

void TestHistoryLog::entryFormat()
{
    QFETCH(QString, text);
    QFETCH(bool, newStation);
    QFETCH(QString, expected);
    // The 59 seconds must be cut off, not rounded: the expected time is 09:05, not 09:06.
    const QDateTime when(QDate(2014, 7, 3), QTime(9, 5, 59));
    QCOMPARE(historyEntry(when, text, newStation), expected);
}

void TestHistoryLog::appendsAcrossRuns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("history.txt");
    const QString today = QDate::currentDate().toString("dd.MM.yy");
    {
        HistoryLog log;
        log.open(path);
        const QString entry = log.append("Café Radio", true);
        QVERIFY(entry.startsWith('\n' + today + ' '));
        QVERIFY(entry.endsWith("     Café Radio"));
        // Flushed at once: readable before the log closes.
        QFile check(path);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), (entry + '\n').toUtf8());
    }
    {
        HistoryLog log;
        log.open(path);
        log.append("     Ünïcødé – Song", false);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // empty line, station, track, nothing after the last LF
    QVERIFY(lines.at(0).isEmpty());
    QVERIFY(lines.at(1).endsWith("     Caf\xC3\xA9 Radio"));
    QVERIFY(lines.at(2).startsWith(today.toLatin1() + ' '));
    // Date, space and time take bytes 0 to 13. Five spaces from the entry and five from the text
    // itself follow, so the track name starts at byte 24.
    QCOMPARE(lines.at(2).mid(14, 10), QByteArray(10, ' '));
    QCOMPARE(QString::fromUtf8(lines.at(2).mid(24)), QString("Ünïcødé – Song"));
    QVERIFY(lines.at(3).isEmpty());
}

void TestHistoryLog::unwritableFileStillReportsEntries()
{
    QTemporaryDir dir;
    HistoryLog log;
    // QtTest fails the test if this message does not appear, so the line also proves that opening
    // failed.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Unable to open history file for write"));
    log.open(dir.filePath("no/such/folder/history.txt"));
    QVERIFY(log.append("Station", true).endsWith("     Station"));
}

QTEST_GUILESS_MAIN(TestHistoryLog)
#include "tst_historylog.moc"

/*
 * Formats entries and appends them to a file that stays open between calls; append() returns the
 * entry even when the file is not open.
 */
#include "history/historylog.h"

#include <QDebug>

QString historyEntry(const QDateTime &pWhen, const QString &pText, bool pNewStation)
{
    QString entry;
    if (pNewStation)
        entry += QLatin1Char('\n');
    entry += pWhen.date().toString(QStringLiteral("dd.MM.yy")) + QLatin1Char(' ') +
             pWhen.time().toString(QStringLiteral("hh:mm")) + QLatin1String("     ") + pText;
    return entry;
}

void HistoryLog::open(const QString &pFileName)
{
    file.setFileName(pFileName);
    // ReadWrite creates a missing file, and Append places each write at its end.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        qDebug() << "Unable to open history file for write" << pFileName;
}

QString HistoryLog::append(const QString &pText, bool pNewStation)
{
    const QString entry = historyEntry(QDateTime::currentDateTime(), pText, pNewStation);
    qDebug() << "Adding to history:" << entry;
    if (file.isOpen()) {
        // Without QIODevice::Text the LF is written unchanged on every platform, as the byte-exact
        // history reader expects.
        file.write(entry.toUtf8() + '\n');
        // A full disk keeps the entry buffered for the next flush.
        if (!file.flush())
            qDebug() << "Unable to write history file" << file.fileName() << file.errorString();
    }
    return entry;
}

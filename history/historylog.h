// The listening history file: append-only, one line per station start and per track.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

// The entry as written, without its final LF: an LF first for a station entry, then
// "dd.MM.yy hh:mm", five spaces and the text.
QString historyEntry(const QDateTime &pWhen, const QString &pText, bool pNewStation);

// Owns the open history file. Main thread only.
class HistoryLog
{
public:
    // Opens pFileName for appending; a failure is traced and later entries go nowhere.
    void open(const QString &pFileName);
    void close() { file.close(); }

    // Writes and flushes one entry; returns it as written, without the final LF.
    QString append(const QString &pText, bool pNewStation);

private:
    QFile file;
};

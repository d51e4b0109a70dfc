// What benchmarks that measure each case in a fresh child process share: reading
// the child's memory figures and the parent reading the child's RESULT line.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>

// Kilobytes from a "Key:   1234 kB" line of /proc/self/status, or -1.
inline qint64 procStatusKb(const char *pKey)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(pKey) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets VmHWM to the current RSS, so startup transients do not hide the measured peak.
inline bool resetPeakRss()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// The key=value numbers of the first "RESULT ..." line in a child's output; empty
// when there is none.
inline QHash<QByteArray, qint64> childResult(const QByteArray &pOutput)
{
    QHash<QByteArray, qint64> values;
    for (const QByteArray &line : pOutput.split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        for (const QByteArray &field : line.split(' ')) {
            const int eq = field.indexOf('=');
            if (eq > 0)
                values.insert(field.left(eq), field.mid(eq + 1).toLongLong());
        }
        break;
    }
    return values;
}

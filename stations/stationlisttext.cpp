#include "stations/stationlisttext.h"

#include <QDebug>
#include <QString>

QStringList stationListLines(QByteArray pBytes)
{
    if (pBytes.startsWith("\xEF\xBB\xBF"))
        pBytes.remove(0, 3);
    if (!pBytes.contains('\0'))
        return QString::fromUtf8(pBytes).split(QLatin1Char('\n'));

    QStringList lines;
    int skipped = 0;
    int first = 0;
    const QList<QByteArray> rawLines = pBytes.split('\n');
    for (int i = 0; i < rawLines.size(); ++i) {
        const QByteArray &line = rawLines.at(i);
        if (line.contains('\0')) {
            if (skipped++ == 0)
                first = i + 1;
            continue;
        }
        lines << QString::fromUtf8(line);
    }
    qDebug() << "Skipped" << skipped << "lines with a NUL byte, the first is line" << first;
    return lines;
}

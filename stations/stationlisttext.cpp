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
    const QList<QByteArray> rawLines = pBytes.split('\n');
    for (int i = 0; i < rawLines.size(); ++i) {
        const QByteArray &line = rawLines.at(i);
        if (line.contains('\0')) {
            qDebug() << "Skipping line" << i + 1 << "with a NUL byte";
            continue;
        }
        lines << QString::fromUtf8(line);
    }
    return lines;
}

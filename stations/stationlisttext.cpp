#include "stations/stationlisttext.h"

#include <QString>

QStringList stationListLines(QByteArray pBytes)
{
    const int nul = pBytes.indexOf('\0');
    if (nul >= 0)
        pBytes.truncate(nul);
    if (pBytes.startsWith("\xEF\xBB\xBF"))
        pBytes.remove(0, 3);
    return QString::fromUtf8(pBytes).split(QLatin1Char('\n'));
}

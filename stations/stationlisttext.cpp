#include "stations/stationlisttext.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QString>

QStringList stationListLines(const QByteArray &pBytes)
{
    QBuffer buffer;
    buffer.setData(pBytes);
    buffer.open(QIODevice::ReadOnly);
    QStringList lines;
    forEachStationListLine(buffer, [&lines](const QString &pLine) { lines << pLine; });
    return lines;
}

void forEachStationListLine(QIODevice &pList, const std::function<void(const QString &)> &pLine,
                            NulLines pNulLines)
{
    int number = 0;
    int skipped = 0;
    int first = 0;
    bool lineEnded = true; // an LF at the very end is followed by one more, empty line
    // One buffer for every line: QIODevice::readLine() without a size would allocate
    // a fresh 16 KB block for each line of a list that may have 50,000.
    QByteArray line;
    line.reserve(1024);
    char chunk[1024];
    while (!pList.atEnd()) {
        line.resize(0);
        qint64 got = 0;
        do {
            got = pList.readLine(chunk, qint64(sizeof chunk));
            if (got > 0)
                line.append(chunk, int(got));
        } while (got == qint64(sizeof chunk) - 1 && chunk[got - 1] != '\n');
        if (line.isEmpty()) // at the end, or the device failed
            break;
        if (++number == 1 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        lineEnded = line.endsWith('\n');
        if (lineEnded)
            line.chop(1);
        if (line.contains('\0')) {
            if (skipped++ == 0)
                first = number;
            if (pNulLines == NulLines::KeepFolders && !line.contains('\t')) {
                int indent = 0;
                while (indent < line.size() && line.at(indent) == ' ')
                    ++indent;
                pLine(QString(indent, QLatin1Char(' ')) +
                      QCoreApplication::translate("MainWindow", "New folder"));
            }
        } else {
            pLine(QString::fromUtf8(line));
        }
    }
    if (lineEnded)
        pLine(QString());
    if (skipped > 0)
        qDebug() << "Skipped" << skipped << "lines with a NUL byte, the first is line" << first;
}

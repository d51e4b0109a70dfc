#include "history/historyblockreader.h"

#include <QDebug>

namespace {

bool isContinuationByte(char pByte)
{
    return (uchar(pByte) & 0xC0) == 0x80;
}

} // namespace

QString decodeHistoryBlock(QByteArray pBytes, bool pFileStart, QByteArray *pCarried)
{
    pBytes += *pCarried;
    pCarried->clear();
    if (!pFileStart) {
        int count = 0;
        while (count < pBytes.size() && count < 4 && isContinuationByte(pBytes.at(count)))
            ++count;
        // Four or more in a row cannot be the tail of one character: broken bytes,
        // shown as they are.
        if (count < 4) {
            *pCarried = pBytes.left(count);
            pBytes.remove(0, count);
        }
    }
    // A NUL (left by a crash, say) would cut the text short: it is dropped instead.
    pBytes.replace('\0', QByteArray());
    return QString::fromUtf8(pBytes);
}

bool HistoryBlockReader::open(const QString &pFileName)
{
    file.setFileName(pFileName);
    carried.clear();
    boundaryPos = 0;
    // Binary: the file is written with LF only, and block positions must be byte exact.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(file.size())) {
        file.close();
        return false;
    }
    boundaryPos = file.size();
    return true;
}

bool HistoryBlockReader::readNextBlock(QString *pText)
{
    pText->clear();
    if (boundaryPos == 0)
        return true;
    const qint64 readSize = qMin(kBlockSize, boundaryPos);
    qDebug() << "readSize=" << readSize;
    const qint64 start = boundaryPos - readSize;
    if (!file.seek(start))
        return false;
    *pText = decodeHistoryBlock(file.read(readSize), start == 0, &carried);
    boundaryPos = start;
    return true;
}

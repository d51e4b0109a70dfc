#include "history/historyblockreader.h"

#include <QDebug>

namespace {

bool isContinuationByte(char pByte)
{
    return (uchar(pByte) & 0xC0) == 0x80;
}

} // namespace

int incompleteUtf8Prefix(const QByteArray &pBlock)
{
    int count = 0;
    while (count < pBlock.size() && count < 4 && isContinuationByte(pBlock.at(count)))
        ++count;
    // Four or more in a row cannot be the tail of one character: broken bytes,
    // shown as they are.
    return count < 4 ? count : 0;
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
    QByteArray bytes = file.read(readSize) + carried;
    carried.clear();
    if (start > 0) {
        const int keep = incompleteUtf8Prefix(bytes);
        carried = bytes.left(keep);
        bytes.remove(0, keep);
    }
    // A NUL (left by a crash, say) would cut the text short: it is dropped instead.
    bytes.replace('\0', QByteArray());
    *pText = QString::fromUtf8(bytes);
    boundaryPos = start;
    return true;
}

// Reads the history file backwards in blocks, newest first, without ever loading
// it whole. No GUI: the viewer shows what it returns.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Main thread only (it belongs to one viewer).
class HistoryBlockReader
{
public:
    static constexpr qint64 kBlockSize = 10240;

    // Opens the file read-only and puts the boundary at its end. On failure the
    // reader stays empty: nothing is older than the boundary.
    bool open(const QString &pFileName);

    // Everything from the boundary to the end of the file at opening has been read.
    qint64 boundary() const { return boundaryPos; }
    bool atStart() const { return boundaryPos == 0; }

    // Reads the block before the boundary and moves the boundary to its start.
    // A character split by the block's start is kept back and returned whole with
    // the next older block. Returns false (and nothing is read) if positioning fails.
    bool readNextBlock(QString *pText);

private:
    QFile file;
    qint64 boundaryPos = 0;
    // Bytes at the start of the last block that only the older block completes.
    QByteArray carried;
};

// Decodes one block as UTF-8, read backwards through the file: *pCarried holds the
// bytes kept back from the newer block, which follow this one. Bytes at the block's
// start that only an older block completes (up to three continuation bytes) go back
// into *pCarried, unless the block starts the file. NUL bytes are dropped.
QString decodeHistoryBlock(QByteArray pBytes, bool pFileStart, QByteArray *pCarried);

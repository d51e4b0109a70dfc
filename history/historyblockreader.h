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

// The bytes of pBlock that start it but belong to a character begun before it:
// up to three UTF-8 continuation bytes, or none if they cannot be a character's tail.
int incompleteUtf8Prefix(const QByteArray &pBlock);

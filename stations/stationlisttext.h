// Decoding of the station list file's bytes into lines.
#pragma once

#include <functional>

#include <QByteArray>
#include <QStringList>

class QIODevice;

// UTF-8 without a leading byte-order mark, split at every LF with empty lines kept.
// A line that holds a NUL byte is left out (with a trace), so one bad byte costs one
// line, not the rest of the file; invalid UTF-8 becomes replacement characters.
QStringList stationListLines(const QByteArray &pBytes);

// What becomes of a line that holds a NUL byte.
enum class NulLines
{
    Skip,        // left out
    KeepFolders, // left out, but a folder line (no TAB) stays a folder at its place,
                 // named "New folder", so that its stations do not move to another
};

// The same lines handed over one at a time, read from an open device as they are
// needed, so that a large list is never held whole.
void forEachStationListLine(QIODevice &pList, const std::function<void(const QString &)> &pLine,
                            NulLines pNulLines = NulLines::Skip);

// Decoding of the station list file's bytes into lines.
#pragma once

#include <QByteArray>
#include <QStringList>

// UTF-8 without a leading byte-order mark, split at every LF with empty lines kept.
// A line that holds a NUL byte is left out (with a trace), so one bad byte costs one
// line, not the rest of the file; invalid UTF-8 becomes replacement characters.
QStringList stationListLines(QByteArray pBytes);

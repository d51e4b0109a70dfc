// Decoding of the station list file's bytes into lines.
#pragma once

#include <QByteArray>
#include <QStringList>

// UTF-8 without a leading byte-order mark, cut at the first NUL byte, split at every
// LF with empty lines kept.
QStringList stationListLines(QByteArray pBytes);

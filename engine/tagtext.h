// Reading the tag texts that the audio library hands out.
#pragma once

#include <QByteArray>
#include <QStringList>

// Stations send UTF-8 or, often, ISO 8859-1: UTF-8 when the bytes are valid UTF-8,
// ISO 8859-1 otherwise. Control characters (line breaks, tabs, escapes) become blanks.
QString decodeTagText(const QByteArray &pBytes);

// Station texts are shown on one line and written as one history line: each run of
// control characters (below 0x20, DEL, C1) becomes one space.
QString oneLine(const QString &pText);

// A list of NUL-terminated strings ended by an empty one (null gives an empty list).
QStringList tagStrings(const char *pTags);

// Reading the tag texts that the audio library hands out.
#pragma once

#include <QByteArray>
#include <QStringList>

// Stations send UTF-8 or, often, ISO 8859-1: UTF-8 when the bytes are valid UTF-8,
// ISO 8859-1 otherwise. Control characters (line breaks, tabs, escapes) become blanks.
QString decodeTagText(const QByteArray &pBytes);

// A list of NUL-terminated strings ended by an empty one (null gives an empty list).
QStringList tagStrings(const char *pTags);

// Reading the tag texts that the audio library hands out.
#pragma once

#include <QByteArray>
#include <QStringList>

// Stations send UTF-8 or, often, a legacy code page. Automatic (an empty
// pEncoding): UTF-8 when the bytes are valid UTF-8; else Windows-1251 when
// they read as Cyrillic words in it (looksLikeWindows1251); else ISO 8859-1.
// Another name: that codec (an unknown one: Automatic). Control characters
// (line breaks, tabs, escapes) become blanks.
QString decodeTagText(const QByteArray &pBytes, const QByteArray &pEncoding = QByteArray());

// Bytes that are no valid UTF-8 and whose letters above ASCII stand together
// in words as Cyrillic does in Windows-1251 (most letters of a word), where
// Western text in ISO 8859-1 has one or two accented letters among ASCII ones.
bool looksLikeWindows1251(const QByteArray &pBytes);

// Station texts are shown on one line and written as one history line: each run of
// control characters (below 0x20, DEL, C1) becomes one space.
QString oneLine(const QString &pText);

// A list of NUL-terminated strings ended by an empty one (null gives an empty list).
QStringList tagStrings(const char *pTags, const QByteArray &pEncoding = QByteArray());

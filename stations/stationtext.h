// The form in which titles and addresses enter the station tree, so that the station
// list file always holds them exactly.
#pragma once

#include <QString>
#include <QStringList>

class RadioCL;

// White space removed at both ends; each run of control characters (TAB, CR, LF and
// the rest below 0x20, and DEL) one space; byte-order marks (U+FEFF) dropped and a
// lone surrogate made U+FFFD, so that the file holds what is shown. For titles and
// for addresses.
QString stationText(const QString &pText);

// A title for a playlist without one: the file name of its address without the
// extension, or else the host; empty when the address has neither.
QString titleFromAddress(const QString &pAddress);

// The title of a station that has none: from its playlist address, else from its
// first stream address, else "New radio".
QString fallbackTitle(const QString &pPlaylist, const QString &pFirstUrl);

// Brings a record into that form: title, playlist and stream URLs as stationText
// makes them, without empty stream URLs at the end, and never an empty title (taken
// from the playlist or the first stream address, else "New radio").
void normalizeStation(RadioCL &pRadio);
// The same for the fields of a record that is not made yet.
void normalizeStationFields(QString &pTitle, QString &pPlaylist, QStringList &pURLs);

// A stream address that playback can open: a scheme, "://" and more, no blanks.
bool isStreamAddress(const QString &pText);

// A station as the tree keeps it until it is used: its title and one UTF-8 line of
// its other fields, a fraction of what a record with its strings and URL list costs.
#pragma once

#include <QByteArray>
#include <QString>

class RadioCL;

// The station of a list file line (without its indentation), in the form the tree
// holds: title, playlist and stream URLs as normalizeStation() makes them; the title
// goes to pTitle, the playlist and URLs joined by TABs are returned. A leading TAB of
// older versions (no title) is passed over, as are other blank fields before an address.
QByteArray packStation(const QString &pItemText, QString &pTitle);

// The record of a packed station; the caller owns it.
RadioCL *unpackStation(const QString &pTitle, const QByteArray &pPacked);

// The line the list file holds for a packed station (after its indentation).
QString packedFileLine(const QString &pTitle, const QByteArray &pPacked);

// Station lists to and from other players: export writes M3U, PLS or XSPF; import
// reads any of those or our own station list file, recognised by content.
//
// M3U: "#EXTM3U", then for each address "#EXTINF:-1,<title>", "#EXTGRP:<folders>"
// when the station is in a folder, and the address. The folders are joined by "/";
// inside a folder's name a "/" is written "\/" and a "\" is written "\\".
// PLS: "[playlist]", "File<n>=" and "Title<n>=" for each address, "NumberOfEntries="
// and "Version=2". PLS has no folders: its stations come back at one level.
// XSPF: a <track> for each address with its <location> and <title>; the folders go
// into the track's <extension application="https://wavoria.org">, a <folder> element
// each, outermost first (no escaping needed there).
//
// A station with several addresses is written as an entry for each, titled alike;
// on reading, consecutive entries with the same title and folders become one station
// again. So two neighbouring stations of one folder with the same title come back as
// one.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

class QModelIndex;
class TreeItem;
class TreeModel;

// Folders nested deeper in a file are read as this deep, so that a hostile file
// cannot make a tree thousands of levels deep.
constexpr int kMaxExchangeDepth = 16;

struct ExchangedStation
{
    QStringList folders; // the path from the exported folder, outermost first
    QString title;
    QStringList urls;
};

// The whole file, UTF-8. Texts are written as the record holds them, except that
// control characters (line ends, TABs) become spaces so that the file stays whole.
QByteArray writeM3U(const QVector<ExchangedStation> &pStations);
QByteArray writePls(const QVector<ExchangedStation> &pStations);
QByteArray writeXspf(const QVector<ExchangedStation> &pStations);

struct ExchangeRead
{
    QVector<ExchangedStation> stations;
    QString error;          // why nothing could be read, for the user; empty when read
    int skippedEntries = 0; // entries left out: an unsupported address, beyond the cap
    bool truncated = false; // entries beyond kMaxPlaylistEntries were left out
};

// XSPF (an XML document; one that declares a DTD is refused), PLS (holds a
// "[playlist]" section), our station list file (lines with TABs whose third field on
// are addresses), else M3U or M3U8. Always decoded as UTF-8, invalid bytes becoming
// U+FFFD. Titles, addresses and folder names as stationText() makes them; empty folder
// names are dropped. An entry of M3U without "#EXTINF" has an empty title; M3U takes
// the folder from "#EXTGRP", else from a group-title="..." attribute (one folder).
// Only http, https, icy, mms, mmsh, rtsp and rtmp addresses are kept. At most
// kMaxPlaylistEntries addresses are read (PLS: File1 to File10000); those beyond are
// counted, not kept.
ExchangeRead readStationExchange(const QByteArray &pBytes);
// The same from a file of at most playlistFetchLimits().maxBytes; a larger one, one
// that is not a regular file and one that cannot be opened are refused with the reason.
// Main thread only.
ExchangeRead readStationExchangeFile(const QString &pPath);

// Every station below pFolder (the root item for the whole list) in tree order, its
// folders relative to pFolder. A station without a title gets fallbackTitle(); empty
// addresses are left out (a station with none is written as no entry at all).
QVector<ExchangedStation> collectStations(const TreeItem *pFolder);

struct ImportPlan
{
    QVector<ExchangedStation> fresh; // to be added, in file order
    int alreadyKnown = 0;            // stations with an address the list or the file had before
    QStringList newFolders;          // "A/B": folders to be made below the target, for the user
};

// Sorts what was read into stations to add and stations the list has already: one of
// whose addresses is a stream address of any station below pRoot, or of a station
// earlier in the file. A station as target stands for the folder that holds it; a
// read station without any address is left out.
ImportPlan planImport(const TreeItem *pRoot, const TreeItem *pTarget,
                      const QVector<ExchangedStation> &pRead);
// Adds the plan's stations below pTarget (the invalid index: the top level; a station:
// its folder) in file order, each folder's after what the folder holds already. A
// folder is reused when one of the same title is at that level, else made. The model
// saves once, at the end.
// Returns how many stations were added.
int applyImport(TreeModel &pModel, const QModelIndex &pTarget, const ImportPlan &pPlan);

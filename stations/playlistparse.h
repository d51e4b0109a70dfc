// The PLS and M3U readers.
#pragma once

#include <QString>
#include <QStringList>

class QByteArray;

// Entries beyond this many are ignored, in both formats.
constexpr int kMaxPlaylistEntries = 10000;

struct ParsedPlaylist
{
    QString title;    // PLS only: the first non-empty title
    QStringList urls; // in playlist order, also empty ones
};

// "File<n>" for n = 1 to "NumberOfEntries" of section "playlist" (missing ones empty,
// none beyond the highest "File" key), each value as written on its line.
ParsedPlaylist parsePls(const QByteArray &pBytes);
// Every line that does not begin with "#", as it is.
ParsedPlaylist parseM3U(const QByteArray &pBytes);
// A downloaded body: a header block ending in a blank line is dropped, the rest is
// stored as the temporary playlist file and read as PLS when it holds "[playlist]",
// else as M3U.
ParsedPlaylist parsePlaylistBody(const QByteArray &pBody);

// The songs the listener kept ("Keep this song"): songs.txt beside the
// history, one line a song in the history's own style, the fields after the
// time between TABs:
//   03.01.27 14:05     Artist - Song<TAB>Station<TAB>http://host/stream
// Lines are appended; a deletion writes the whole file anew (or nothing).
#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QVector>

struct KeptSong
{
    QDateTime when; // to the minute
    QString track;
    QString station;
    QString url;
};

// The line of a song, without its LF (TABs and line breaks inside a field
// become blanks); nullopt for a line that is no song's.
QString keptSongLine(const KeptSong &pSong);
std::optional<KeptSong> parseKeptSong(const QString &pLine);

// The songs as a file to hand on: the track texts one a line, or CSV (date,
// time, station, track, address) as spreadsheets read it, a field that a
// spreadsheet would take for a formula starting with an apostrophe.
enum class SongExport
{
    Plain,
    Csv
};
QByteArray exportSongs(const QVector<KeptSong> &pSongs, SongExport pFormat);

// Main thread only.
class KeptSongs
{
public:
    explicit KeptSongs(QString pFileName) : fileName_(std::move(pFileName)) {}

    QString fileName() const { return fileName_; }
    // Appends the song, unless it is the one kept last (the same track of the
    // same station). *pAdded says which; an empty result means it went well,
    // else why not.
    QString keep(const KeptSong &pSong, bool *pAdded);
    static constexpr qint64 largestFile = 16 * 1024 * 1024;

    // Every line of the file in order, also those that are no song's; a file
    // larger than largestFile is not read (*pError says so).
    struct Line
    {
        QString text;
        std::optional<KeptSong> song;
    };
    QVector<Line> read(QString *pError = nullptr) const;
    // Removes these lines (indexes into read()'s order); empty when it went
    // well, else why not, and the file is as it was.
    QString remove(const QVector<int> &pLines);

private:
    QString fileName_;
};

// What the player keeps about a station beside the station list (whose format
// holds titles and addresses only): its title encoding. stationextras.txt, a
// line a station, its key, a TAB, then "name=value" fields between TABs:
//   http://host/stream<TAB>encoding=windows-1251
// The key is the station's playlist address, else its first stream: a station
// keeps what is kept for it when it is renamed or moved.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class RadioCL;

// The encodings a station's titles may be set to: the codec's name and what
// the user reads; the first, with an empty name, is Automatic.
struct TitleEncoding
{
    QByteArray name;
    QString label;
};
const QVector<TitleEncoding> &titleEncodings();

QString stationKey(const RadioCL &pStation);

// Main thread only.
class StationExtras
{
public:
    // Reads the file; a missing one holds nothing, lines that cannot be read
    // are kept as they are.
    void load(const QString &pFileName);
    QString fileName() const { return fileName_; }

    // Empty: Automatic.
    QByteArray encoding(const RadioCL &pStation) const;
    // Sets it for the station now under pKey (its key before an edit; empty
    // for a new station) and writes the file, whole or not at all; empty
    // when it went well, else why not (and nothing changed).
    QString setEncoding(const QString &pOldKey, const RadioCL &pStation,
                        const QByteArray &pEncoding);

private:
    QString save(const QHash<QString, QHash<QString, QString>> &pFields) const;

    QString fileName_;
    QHash<QString, QHash<QString, QString>> fields_; // key -> name -> value
    QStringList otherLines_;                         // comments and lines not read
    QStringList order_;                              // keys in the file's order
};

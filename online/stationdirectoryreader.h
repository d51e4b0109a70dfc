// Reads a directory's answer while it arrives: the JSON array of stations is cut at
// its top-level commas and each run of complete entries is read at once, so that
// little is left to do when the last byte comes and the whole answer is never held
// as one document.
#pragma once

#include <QByteArray>
#include <QJsonParseError>
#include <QSet>
#include <QString>
#include <QVector>

#include "online/stationdirectoryanswer.h"

struct DirectoryAnswer
{
    QVector<FoundStation> stations; // in the directory's order
    QString error;                  // empty when the body was a list of stations
    int skipped = 0;                // entries left out (no name, no usable address, twice)
};

// Not thread-safe; one answer per reader.
class DirectoryAnswerReader
{
public:
    // The next piece of the body, in order. False once the answer is known to be
    // unusable (the rest need not be read).
    bool feed(const QByteArray &pPiece);
    // After the last piece: the stations, or an error text for the user.
    DirectoryAnswer finish();

private:
    enum class Phase
    {
        Start, // nothing but white space yet
        Array, // inside the top-level array
        After, // after its closing bracket: only white space may follow
        Whole, // not an array: the body is collected and read at the end
        Failed
    };

    void scanArray();
    void scanAfter();
    // Reads pending[start, pEnd) as entries; pLast when pEnd is the closing bracket.
    void takeEntries(int pEnd, bool pLast);
    void addEntries(const QJsonArray &pEntries);
    void readWhole();
    void fail(QJsonParseError::ParseError pError, qint64 pOffset);

    Phase phase = Phase::Start;
    QByteArray pending;    // the bytes not read yet (and some already scanned)
    int start = 0;         // pending's first byte not taken as an entry yet
    int scanned = 0;       // pending's bytes scanned for structure
    int lastComma = -1;    // in pending: the last top-level comma scanned, or -1
    qint64 consumed = 0;   // bytes of the body before pending
    int depth = 0;         // brackets and braces open inside the array
    bool inString = false; // scanning a string literal
    bool escaped = false;  // after a backslash inside one
    bool anyEntry = false; // an entry (or a comma) was taken
    DirectoryAnswer answer;
    QSet<QString> seenUrls; // a station's address is shown once
};

// The whole body at once (the same rules).
DirectoryAnswer parseDirectoryAnswer(const QByteArray &pBody);

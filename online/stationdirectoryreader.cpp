/*
 * Parses a JSON array of stations piece by piece. feed() appends bytes and finds out what kind of
 * body it is; scanArray() follows strings and brackets to find the top-level commas, and
 * takeEntries() hands the complete entries before such a comma to the JSON parser. The scan state
 * lives on between calls, so a piece may end anywhere, even inside a string or an escape. Pieces
 * must come in order, with finish() called once after the last. An error discards the stations
 * read so far.
 */
#include "online/stationdirectoryreader.h"

#include <algorithm>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Entries are read in runs of about this size: large enough that the parser's cost
// per run does not count, small enough to stay in the cache.
constexpr int kRunBytes = 128 * 1024;

// The four bytes JSON allows as white space; others, such as a form feed, count as content.
bool isJsonSpace(char pByte)
{
    return pByte == ' ' || pByte == '\t' || pByte == '\n' || pByte == '\r';
}

QString readerError(const char *pText)
{
    return QCoreApplication::translate("StationDirectory", pText);
}

// Invalid UTF-8 in one field would make the parser refuse the whole answer; read
// again with the bad bytes as replacement characters, only that field is marred.
QJsonDocument parseJson(const QByteArray &pBytes, QJsonParseError *pError)
{
    QJsonDocument document = QJsonDocument::fromJson(pBytes, pError);
    if (pError->error == QJsonParseError::IllegalUTF8String)
        document = QJsonDocument::fromJson(QString::fromUtf8(pBytes).toUtf8(), pError);
    return document;
}

} // namespace

bool DirectoryAnswerReader::feed(const QByteArray &pPiece)
{
    if (phase == Phase::Failed)
        return false;
    pending += pPiece;
    if (phase == Phase::Start) {
        static const QByteArray byteOrderMark("\xEF\xBB\xBF");
        int first = 0;
        // Too short to tell: a first piece of just "\xEF" waits for more, as does an empty one.
        if (pending.size() < byteOrderMark.size() && byteOrderMark.startsWith(pending))
            return true; // perhaps the start of a byte-order mark
        if (pending.startsWith(byteOrderMark))
            first = byteOrderMark.size();
        while (first < pending.size() && isJsonSpace(pending.at(first)))
            ++first;
        if (first == pending.size())
            return true;
        // Nothing is cut off in this phase: later pieces just collect in pending until finish()
        // parses them together.
        if (pending.at(first) != '[') {
            phase = Phase::Whole;
            return true;
        }
        phase = Phase::Array;
        start = scanned = first + 1;
    }
    if (phase == Phase::Array)
        scanArray();
    if (phase == Phase::After)
        scanAfter();
    if (phase == Phase::Array || phase == Phase::After) {
        // Only the entry still arriving stays.
        pending.remove(0, start);
        // The positions move with the bytes: with start at 500 and scanned at 620, 500 bytes go,
        // scanned becomes 120 and consumed grows by 500. depth, inString and escaped stay, because
        // the bytes already scanned are not looked at again.
        consumed += start;
        scanned -= start;
        lastComma = -1;
        start = 0;
    }
    return phase != Phase::Failed;
}

void DirectoryAnswerReader::scanArray()
{
    const char *data = pending.constData();
    for (; scanned < pending.size(); ++scanned) {
        const char c = data[scanned];
        // Commas and brackets inside a string are text: "Rock, Pop [live]" must not split an
        // entry. The escape flag keeps \" from ending the string. Bytes of multi-byte UTF-8
        // characters are all above 0x7f and cannot be mistaken for these signs.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Both kinds of bracket share one counter; a mismatch such as "{]" is left for the
            // parser to find.
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth > 0) {
                --depth;
                continue;
            }
            if (c == '}') {
                fail(QJsonParseError::UnterminatedArray, consumed + scanned);
                return;
            }
            // data points into pending, which takeEntries() changes only by failing; hence the
            // return right after a failure.
            takeEntries(scanned, true);
            if (phase == Phase::Failed)
                return;
            ++scanned;
            phase = Phase::After;
            return;
        } else if (c == ',' && depth == 0) {
            lastComma = scanned;
            // A large piece is parsed in several runs this way instead of as one big document.
            if (lastComma - start >= kRunBytes) {
                takeEntries(lastComma, false);
                if (phase == Phase::Failed)
                    return;
            }
        }
    }
    // Takes the entries completed by this piece, however few. If the last comma was already used,
    // start is one past it and nothing happens.
    if (lastComma >= start)
        takeEntries(lastComma, false);
}

void DirectoryAnswerReader::scanAfter()
{
    for (; scanned < pending.size(); ++scanned) {
        if (!isJsonSpace(pending.at(scanned))) {
            fail(QJsonParseError::GarbageAtEnd, consumed + scanned);
            return;
        }
    }
    // Marks the white space as used, so feed() drops it.
    start = scanned;
}

void DirectoryAnswerReader::takeEntries(int pEnd, bool pLast)
{
    const char *begin = pending.constData() + start;
    const char *end = pending.constData() + pEnd;
    // An empty range counts as white space too, so two adjacent commas are caught here.
    if (std::all_of(begin, end, isJsonSpace)) {
        // "[]" has no entry; "[,", ",," and ",]" miss one.
        if (!(pLast && !anyEntry)) {
            fail(QJsonParseError::IllegalValue, consumed + pEnd);
            return;
        }
    } else {
        QByteArray run;
        run.reserve(int(end - begin) + 2);
        // Brackets make the bare entries an array the parser accepts: {..},{..} becomes
        // [{..},{..}].
        run.append('[').append(begin, int(end - begin)).append(']');
        QJsonParseError error;
        const QJsonDocument document = parseJson(run, &error);
        if (error.error != QJsonParseError::NoError) {
            // The added bracket shifts offsets by one. With 1000 bytes consumed, start at 0 and an
            // error at offset 5 of the run, the position in the body is 1004.
            fail(error.error, consumed + start + error.offset - 1);
            return;
        }
        addEntries(document.array());
    }
    anyEntry = true;
    start = pEnd + 1;
}

void DirectoryAnswerReader::addEntries(const QJsonArray &pEntries)
{
    for (const QJsonValue &entry : pEntries) {
        FoundStation station;
        // Addresses are compared after cleaning, and the set covers all runs, so the first entry
        // with an address wins wherever the repeat appears.
        if (!readFoundStation(entry, &station) || seenUrls.contains(station.url)) {
            ++answer.skipped;
            continue;
        }
        seenUrls.insert(station.url);
        answer.stations.append(station);
    }
}

void DirectoryAnswerReader::readWhole()
{
    // An empty body comes here as well and gets the parser's error; a JSON object parses well but
    // is refused as no list.
    QJsonParseError error;
    const QJsonDocument document = parseJson(pending, &error);
    if (error.error != QJsonParseError::NoError) {
        fail(error.error, error.offset);
    } else if (!document.isArray()) {
        answer.error = readerError(QT_TRANSLATE_NOOP(
            "StationDirectory",
            "The station directory sent something other than a list of stations."));
    } else {
        addEntries(document.array());
    }
    pending.clear();
}

DirectoryAnswer DirectoryAnswerReader::finish()
{
    switch (phase) {
    case Phase::Start:
    case Phase::Whole:
        readWhole();
        break;
    case Phase::Array: {
        // The closing bracket never came: the parser says what is wrong with the rest.
        QJsonParseError error;
        // Parsed only to learn the error and its place. If the parser finds none, the missing
        // bracket is the error.
        QJsonDocument::fromJson('[' + pending.mid(start), &error);
        if (error.error == QJsonParseError::NoError)
            error.error = QJsonParseError::UnterminatedArray;
        fail(error.error, consumed + start + error.offset - 1);
        break;
    }
    case Phase::After:
    case Phase::Failed:
        break;
    }
    phase = Phase::Failed; // one answer per reader
    // The stations are moved out, so the reader holds no answer afterwards; the phase set above
    // makes a later feed() return false.
    return std::move(answer);
}

void DirectoryAnswerReader::fail(QJsonParseError::ParseError pError, qint64 pOffset)
{
    QJsonParseError error;
    error.error = pError;
    answer.error =
        readerError(QT_TRANSLATE_NOOP("StationDirectory",
                                      "The station directory sent an answer that is not readable "
                                      "(%1 at byte %2)."))
            .arg(error.errorString())
            .arg(pOffset);
    answer.stations.clear();
    // start and scanned no longer fit the emptied buffer, so callers must return at once after a
    // failure.
    pending.clear();
    phase = Phase::Failed;
}

DirectoryAnswer parseDirectoryAnswer(const QByteArray &pBody)
{
    DirectoryAnswerReader reader;
    // The result can be ignored: finish() returns the error that feed() ran into.
    reader.feed(pBody);
    return reader.finish();
}

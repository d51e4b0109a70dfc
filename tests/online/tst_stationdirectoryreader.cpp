/*
 * Checks that the directory's JSON list is read the same way however the body is split on arrival,
 * and that broken lists are refused. readInPieces() feeds a DirectoryAnswerReader slice by slice,
 * while parseDirectoryAnswer() takes the body at once; described() turns either result into
 * comparable lines. Bodies come from a fixture file and from literals chosen for places where a
 * simple search for brackets or commas would go wrong.
 */
#include <QFile>
#include <QtTest>

#include "online/stationdirectoryreader.h"
#include "tests/support/testpaths.h"

namespace {

// The skipped count is in every result and the error only when there is one, so two results are
// equal only if stations, count and error all agree.
QStringList described(const DirectoryAnswer &pAnswer)
{
    QStringList out;
    for (const FoundStation &s : pAnswer.stations)
        out << QStringList{s.name, s.url, s.country, s.codec, QString::number(s.bitrate), s.uuid}
                   .join('|');
    out << QString("skipped %1").arg(pAnswer.skipped);
    if (!pAnswer.error.isEmpty())
        out << pAnswer.error;
    return out;
}

// Stops feeding as soon as the reader returns false, as a caller on the network could, and still
// asks finish() for the result. The piece size must be above 0, or the loop would not advance; the
// last piece may be shorter.
DirectoryAnswer readInPieces(const QByteArray &pBody, int pPieceSize)
{
    DirectoryAnswerReader reader;
    for (int at = 0; at < pBody.size(); at += pPieceSize) {
        if (!reader.feed(pBody.mid(at, pPieceSize)))
            break;
    }
    return reader.finish();
}

QByteArray fixture()
{
    QFile file(testsupport::sourcePath(QStringLiteral("tests/data/directory/stations.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll().replace("STREAM_BASE", "http://127.0.0.1:8000");
}

// Brackets, braces and commas inside strings, escaped quotes and backslashes, nested
// values in fields nobody reads, entries that are not objects.
const char kTricky[] =
    "\xEF\xBB\xBF \r\n [ {\"name\": \"A ],[{ B\", \"url\": \"http://a.example/\","
    " \"extra\": [[{\"x\": \"]\"}], {}, \"}\"]},\n"
    "  \"a string, with a comma ]\", 12.5e3, null, [1, [2, {\"name\": \"nested\"}]],\n"
    "  {\"name\": \"Quote \\\" ] \\\\\", \"url\": \"http://b.example/\\u005d\", \"bitrate\": 64},"
    "  {\"name\": \"Ends in backslash \\\\\", \"url_resolved\": \"http://c.example/\","
    " \"tags\": \"x,y\", \"stationuuid\": \"c-1\"}\r\n ] \n\t";

} // namespace

class TestStationDirectoryReader : public QObject
{
    Q_OBJECT
private slots:
    void piecesGiveTheSameAnswer_data();
    void piecesGiveTheSameAnswer();
    void brokenLists_data();
    void brokenLists();
};

void TestStationDirectoryReader::piecesGiveTheSameAnswer_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected"); // empty: as read in one piece, not empty
    // The four skipped entries are the string, the number 12.5e3, null and the list. The object
    // named "nested" lies inside that list and is neither a station nor counted.
    const QStringList tricky{"A ],[{ B|http://a.example/|||0|",
                             "Quote \" ] \\|http://b.example/]|||64|",
                             "Ends in backslash \\|http://c.example/|||0|c-1", "skipped 4"};
    // Invalid UTF-8 mars only its own field: the other stations are all there.
    const QByteArray badBytes("[{\"name\": \"Bad \xFF\xC3 name\", \"url\": \"http://a.example/\"},"
                              " {\"name\": \"Good\", \"url\": \"http://b.example/\"}]");
    // Both bad bytes turn into the replacement character U+FFFD, EF BF BD in UTF-8: FF is never
    // valid, and C3 would need a continuation byte but is followed by a blank.
    const QStringList repaired{QString::fromUtf8("Bad \xEF\xBF\xBD\xEF\xBF\xBD name") +
                                   "|http://a.example/|||0|",
                               "Good|http://b.example/|||0|", "skipped 0"};
    // Size 1 cuts at every possible place, inside escapes, the byte order mark and multi-byte
    // characters. At 4096 the literal bodies fit into a single piece.
    for (const int size : {1, 2, 7, 100, 4096}) {
        QTest::addRow("directory fixture, pieces of %d", size) << fixture() << QStringList();
        QTest::addRow("tricky strings, pieces of %d", size) << QByteArray(kTricky) << tricky;
        QTest::addRow("invalid UTF-8, pieces of %d", size) << badBytes << repaired;
    }
}

void TestStationDirectoryReader::piecesGiveTheSameAnswer()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    // The size is the last word of the row's name, so "pieces of 7" gives 7. A new row must end in
    // its size, or this yields 0 and readInPieces() never ends.
    const int pieceSize = QString(QTest::currentDataTag()).section(' ', -1).toInt();
    const QStringList whole = described(parseDirectoryAnswer(body));
    QCOMPARE(described(readInPieces(body, pieceSize)), whole);
    if (expected.isEmpty())
        QVERIFY(whole.size() > 20);
    else
        QCOMPARE(whole, expected);
}

// The skipped count matters only in readable rows; for the others brokenLists() does not compare
// it.
void TestStationDirectoryReader::brokenLists_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("skipped");
    QTest::addRow("empty list") << QByteArray(" [ ] ") << true << 0;
    // Entries of the wrong kind do not break the list: the four here are skipped and the answer
    // still counts as readable.
    QTest::addRow("no objects") << QByteArray("[1, \"x\", null, []]") << true << 4;
    QTest::addRow("empty body") << QByteArray("") << false << 0;
    QTest::addRow("white space only") << QByteArray(" \n ") << false << 0;
    QTest::addRow("trailing comma") << QByteArray("[{\"name\": \"a\"},]") << false << 0;
    QTest::addRow("leading comma") << QByteArray("[,{}]") << false << 0;
    QTest::addRow("two commas") << QByteArray("[{},,{}]") << false << 0;
    QTest::addRow("brace closes the list") << QByteArray("[{}}") << false << 0;
    QTest::addRow("cut off inside a string") << QByteArray("[{\"name\": \"cut") << false << 0;
    QTest::addRow("cut off between entries") << QByteArray("[{}, {}") << false << 0;
    QTest::addRow("cut off in a nested list") << QByteArray("[[1]") << false << 0;
    QTest::addRow("something after the list") << QByteArray("[{}] <html>") << false << 0;
    QTest::addRow("an object") << QByteArray("{\"stations\": []}") << false << 0;
}

void TestStationDirectoryReader::brokenLists()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, readable);
    QFETCH(int, skipped);
    // Byte by byte and then in one piece. qMax keeps the size at 1 for the empty body, where a
    // step of 0 would be passed on.
    for (const int size : {1, qMax(1, body.size())}) {
        const DirectoryAnswer answer = readInPieces(body, size);
        QCOMPARE(answer.error.isEmpty(), readable);
        // Holds for the readable rows too, as no body here contains an object with an address.
        QVERIFY(answer.stations.isEmpty());
        if (readable)
            QCOMPARE(answer.skipped, skipped);
    }
}

QTEST_GUILESS_MAIN(TestStationDirectoryReader)
#include "tst_stationdirectoryreader.moc"

/*
 * Checks a reader that hands out a history file block by block from its end. One test writes files
 * with multi-byte characters around the block borders, collects the blocks newest first and joins
 * them in reverse to compare with the file's text. The other covers a path that cannot be opened.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "history/historyblockreader.h"

namespace {

// Every block the reader gives, newest first.
QStringList readAllBlocks(HistoryBlockReader &pReader)
{
    QStringList blocks;
    // atStart() has to end the loop: at the start readNextBlock() can still succeed with empty
    // text, as the missing-file test shows.
    while (!pReader.atStart()) {
        QString text;
        if (!pReader.readNextBlock(&text))
            break;
        blocks << text;
    }
    return blocks;
}

QString joinedOldestFirst(const QStringList &pBlocks)
{
    QString text;
    for (const QString &block : pBlocks)
        text.prepend(block);
    return text;
}

} // namespace

class TestHistoryBlockReader : public QObject
{
    Q_OBJECT
private slots:
    void blocksJoinToTheFile_data();
    void blocksJoinToTheFile();
    void missingFileGivesNothing();
};

void TestHistoryBlockReader::blocksJoinToTheFile_data()
{
    QTest::addColumn<QByteArray>("character");
    QTest::addRow("two bytes") << QByteArray("\xC3\xA9");          // é
    QTest::addRow("three bytes") << QByteArray("\xE2\x82\xAC");    // €
    QTest::addRow("four bytes") << QByteArray("\xF0\x9F\x8E\xB5"); // a note sign
}

// A character at every offset across each block border shows whole, in the block
// that holds its first byte, and the blocks together give back the file.
void TestHistoryBlockReader::blocksJoinToTheFile()
{
    QFETCH(QByteArray, character);
    QTemporaryDir dir;
    const QString path = dir.filePath("history.txt");
    // Three full blocks and a 123-byte remainder, hence four blocks below.
    const qint64 size = 3 * HistoryBlockReader::kBlockSize + 123;
    for (int shift = 0; shift <= character.size(); ++shift) {
        QByteArray content(size, 'x');
        for (int border = 1; border <= 3; ++border) {
            // For a two-byte character, shift 0 starts it on the border, 1 splits it and 2 ends it
            // just before.
            const qint64 at = size - border * HistoryBlockReader::kBlockSize - shift;
            content.replace(int(at), character.size(), character);
        }
        // Index 100 lies below the lowest character position, 123 - 4 = 119, so no character is
        // overwritten.
        content[100] = '\0'; // a NUL is dropped, not the end of the text
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();

        HistoryBlockReader reader;
        QVERIFY(reader.open(path));
        QCOMPARE(reader.boundary(), size);
        const QStringList blocks = readAllBlocks(reader);
        QCOMPARE(blocks.size(), 4);
        for (const QString &block : blocks)
            QVERIFY2(!block.contains(QChar::ReplacementCharacter), qPrintable(block.left(40)));
        QCOMPARE(joinedOldestFirst(blocks), QString::fromUtf8(content.replace('\0', "")));
    }
}

void TestHistoryBlockReader::missingFileGivesNothing()
{
    QTemporaryDir dir;
    HistoryBlockReader reader;
    QVERIFY(!reader.open(dir.filePath("none.txt")));
    QVERIFY(reader.atStart());
    // Old text shows that the call empties its output.
    QString text = "old";
    QVERIFY(reader.readNextBlock(&text));
    QVERIFY(text.isEmpty());
}

QTEST_GUILESS_MAIN(TestHistoryBlockReader)
#include "tst_historyblockreader.moc"

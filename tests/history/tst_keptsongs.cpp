// songs.txt: a song kept once however often it is kept in a row, lines read
// back as written (texts with TABs, line breaks and markup too), lines that
// are no song's kept through a deletion, and the exported lists.
#include <QtTest>

#include "history/keptsongs.h"

namespace {

KeptSong song(const QString &pTrack, const QString &pStation = QStringLiteral("Jazz FM"))
{
    return KeptSong{QDateTime(QDate(2027, 1, 3), QTime(14, 5)), pTrack, pStation,
                    QStringLiteral("http://127.0.0.1:8000/jazz.mp3")};
}

QByteArray fileText(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(KeptSong)

class TestKeptSongs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void keptOnceInARow();
    void linesReadAsWritten_data();
    void linesReadAsWritten();
    void deleteKeepsOtherLines();
    void unwritableFile();
    void exported_data();
    void exported();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString file_;
};

void TestKeptSongs::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    file_ = dir_->filePath("songs.txt");
}

// The same track of the same station twice in a row is one line; the same
// track again after another, or from another station, is a new one.
void TestKeptSongs::keptOnceInARow()
{
    KeptSongs songs(file_);
    bool added = false;
    QVERIFY(songs.keep(song("Artist - Song"), &added).isEmpty());
    QVERIFY(added);
    QVERIFY(songs.keep(song("Artist - Song"), &added).isEmpty());
    QVERIFY(!added);
    QCOMPARE(fileText(file_), QByteArray("03.01.27 14:05     Artist - Song\tJazz FM\t"
                                         "http://127.0.0.1:8000/jazz.mp3\n"));
    QVERIFY(songs.keep(song("Artist - Song", "Other FM"), &added).isEmpty());
    QVERIFY(added);
    QVERIFY(songs.keep(song("Artist - Song"), &added).isEmpty());
    QVERIFY(added);
    QCOMPARE(songs.read().size(), 3);

    // A file edited by hand that ends without its LF gets its line after it.
    QFile edited(file_);
    QVERIFY(edited.open(QIODevice::Append));
    edited.write("# my favourites");
    edited.close();
    QVERIFY(songs.keep(song("Next - One"), &added).isEmpty());
    const QVector<KeptSongs::Line> lines = songs.read();
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.at(3).text, QStringLiteral("# my favourites"));
    QCOMPARE(lines.at(4).song->track, QStringLiteral("Next - One"));
}

void TestKeptSongs::linesReadAsWritten_data()
{
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("readTrack");
    QTest::addColumn<QString>("readStation");
    QTest::addRow("plain") << "Artist - Song"
                           << "Jazz FM"
                           << "Artist - Song"
                           << "Jazz FM";
    QTest::addRow("markup stays characters") << "<img src='file:///dev/zero'>"
                                             << "<b>FM</b>"
                                             << "<img src='file:///dev/zero'>"
                                             << "<b>FM</b>";
    QTest::addRow("TABs and line breaks become blanks") << "A\tB\nC\rD"
                                                        << "Jazz\tFM"
                                                        << "A B C D"
                                                        << "Jazz FM";
    QTest::addRow("beyond Latin-1") << "Кино - Группа крови"
                                    << "Радио"
                                    << "Кино - Группа крови"
                                    << "Радио";
}

void TestKeptSongs::linesReadAsWritten()
{
    QFETCH(QString, track);
    QFETCH(QString, station);
    QFETCH(QString, readTrack);
    QFETCH(QString, readStation);
    KeptSongs songs(file_);
    bool added = false;
    QVERIFY(songs.keep(song(track, station), &added).isEmpty());
    const QVector<KeptSongs::Line> lines = songs.read();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0).song);
    QCOMPARE(lines.at(0).song->track, readTrack);
    QCOMPARE(lines.at(0).song->station, readStation);
    QCOMPARE(lines.at(0).song->when, QDateTime(QDate(2027, 1, 3), QTime(14, 5)));
    QCOMPARE(lines.at(0).song->url, QStringLiteral("http://127.0.0.1:8000/jazz.mp3"));
}

// A deletion writes every other line back as it stood, also those that are
// no song's (a comment, a line cut short, a NUL byte).
void TestKeptSongs::deleteKeepsOtherLines()
{
    QByteArray text = "# kept\n"
                      "03.01.27 14:05     One\tA\thttp://a/\n"
                      "broken line\n"
                      "03.01.27 14:06     Two\tA\thttp://a/\n"
                      "03.01.27 14:07     Th";
    text += '\0';
    text += "ree\tA\thttp://a/\n"
            "03.01.27 14:08     Four\tA\thttp://a/\n";
    QFile file(file_);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    KeptSongs songs(file_);
    const QVector<KeptSongs::Line> lines = songs.read();
    QCOMPARE(lines.size(), 6);
    QVERIFY(!lines.at(0).song && !lines.at(2).song);
    QCOMPARE(lines.at(4).song->track, QString("Th") + QChar(0) + "ree");
    QVERIFY(songs.remove({1, 5}).isEmpty());
    QByteArray left = "# kept\nbroken line\n03.01.27 14:06     Two\tA\thttp://a/\n"
                      "03.01.27 14:07     Th";
    left += '\0';
    left += "ree\tA\thttp://a/\n";
    QCOMPARE(fileText(file_), left);
}

// A file that cannot be written says why and is left as it was.
void TestKeptSongs::unwritableFile()
{
    QVERIFY(QDir(dir_->path()).mkdir("songs.txt")); // a folder where the file should be
    KeptSongs songs(file_);
    bool added = true;
    QVERIFY(!songs.keep(song("Artist - Song"), &added).isEmpty());
    QVERIFY(!added);
    QVERIFY(!songs.remove({0}).isEmpty());
}

void TestKeptSongs::exported_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QVector<KeptSong>>("songs");
    QTest::addColumn<QByteArray>("expected");
    const QVector<KeptSong> plain{song("Artist - Song"), song("Other - Tune", "Rock, Pop")};
    QTest::addRow("plain list") << int(SongExport::Plain) << plain
                                << QByteArray("Artist - Song\nOther - Tune\n");
    QTest::addRow("csv") << int(SongExport::Csv) << plain
                         << QByteArray("date,time,station,track,address\r\n"
                                       "2027-01-03,14:05,Jazz FM,Artist - Song,"
                                       "http://127.0.0.1:8000/jazz.mp3\r\n"
                                       "2027-01-03,14:05,\"Rock, Pop\",Other - Tune,"
                                       "http://127.0.0.1:8000/jazz.mp3\r\n");
    QTest::addRow("csv quotes and formulas")
        << int(SongExport::Csv)
        << QVector<KeptSong>{song("=HYPERLINK(\"http://x/\")", "-FM"), song("Say \"hi\"", "@x")}
        << QByteArray("date,time,station,track,address\r\n"
                      "2027-01-03,14:05,'-FM,\"'=HYPERLINK(\"\"http://x/\"\")\","
                      "http://127.0.0.1:8000/jazz.mp3\r\n"
                      "2027-01-03,14:05,'@x,\"Say \"\"hi\"\"\",http://127.0.0.1:8000/jazz.mp3\r\n");
}

void TestKeptSongs::exported()
{
    QFETCH(int, format);
    QFETCH(QVector<KeptSong>, songs);
    QFETCH(QByteArray, expected);
    QCOMPARE(exportSongs(songs, SongExport(format)), expected);
}

QTEST_GUILESS_MAIN(TestKeptSongs)
#include "tst_keptsongs.moc"

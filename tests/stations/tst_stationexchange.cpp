// Station lists out and in: each format brings the list's folders, titles and addresses
// back into an empty list; the M3U variants other players write; hostile files
// (addresses that are not streams, a million entries, invalid UTF-8, entity
// declarations, broken XML, deep folders, large files); and what an import adds where.
#include <memory>

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "app/apppath.h"
#include "stations/playlistdownload.h"
#include "stations/playlistparse.h"
#include "stations/stationexchange.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"

namespace {

// A folder name with "/" and "\", a title with what the formats escape, an address
// with "%2", a station between folders, and a station three folders deep.
const QByteArray kList = "Rock\n"
                         " Plain\thttp://rock.example/list.pls\thttp://rock.example/a\t"
                         "http://rock.example/b\t\n"
                         " AC/DC \\ fans\n"
                         "  Say \"hi\", <&> = Grüße ✓\t\thttps://x.example/s?x=1&y=2%20z\t\n"
                         "Top\t\ticy://top.example:8000/\t\n"
                         "Jazz\n"
                         " Deep\n"
                         "  Deeper\n"
                         "   Blue\t\tmms://jazz.example/blue\t\n";

// "Rock > Sub | Title | url1 url2", a line for each station.
QStringList describe(const QVector<ExchangedStation> &pStations)
{
    // The arg() call takes all three texts at once, so a "%2" inside an address, as in kList, is
    // not taken for a place marker; chained calls would replace it. A station outside any folder
    // gives a line that starts with " | ".
    QStringList lines;
    for (const ExchangedStation &station : pStations)
        lines << QStringLiteral("%1 | %2 | %3")
                     .arg(station.folders.join(" > "), station.title, station.urls.join(' '));
    return lines;
}

// False when the file cannot be opened or takes fewer bytes than given. The file is closed on
// return, so the caller can read it back at once.
bool writeFile(const QString &pPath, const QByteArray &pBytes)
{
    QFile file(pPath);
    return file.open(QIODevice::WriteOnly) && file.write(pBytes) == pBytes.size();
}

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails rather
// than crashes.
QByteArray readFile(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A model over pList, with its list file in pDir.
std::unique_ptr<TreeModel> modelOver(const QTemporaryDir &pDir, const QByteArray &pList)
{
    // Must be set before the model is made: TreeModel takes no path and finds its list through
    // AppPath. It is shared by the process, so a second call also redirects what is loaded or
    // saved later to the second folder.
    AppPath = pDir.path() + '/';
    // Null tells the caller that the list could not be written; the tests check it before they use
    // the model.
    if (!writeFile(AppPath + "radiolist.txt", pList))
        return nullptr;
    return std::make_unique<TreeModel>();
}

// Anything but "m3u" and "pls" is written as XSPF.
QByteArray written(const QString &pFormat, const QVector<ExchangedStation> &pStations)
{
    if (pFormat == "m3u")
        return writeM3U(pStations);
    return pFormat == "pls" ? writePls(pStations) : writeXspf(pStations);
}

// Gives the message that Qt's own parser has for a broken document, so the expected text follows
// the Qt in use. The loop ends on bad input too, as atEnd() is true once an error has occurred.
QString xmlError(const QByteArray &pDocument)
{
    QXmlStreamReader xml(pDocument);
    while (!xml.atEnd())
        xml.readNext();
    return xml.errorString();
}

} // namespace

// Most slots come in pairs, a table and the check that runs once for each of its rows. The first
// ones cover writing and reading back, the middle ones what a file may contain and how large it
// may be, and the last two what an import changes in a model and how often it saves.
class TestStationExchange : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void writtenFiles();
    void m3uVariants_data();
    void m3uVariants();
    void hostileInput_data();
    void hostileInput();
    void millionEntries_data();
    void millionEntries();
    void fileLimits();
    void planAndApply();
    void manyFoldersSaveOnce();
};

// PLS has no place for folders, so its stations come back at the top level; the other two formats
// carry the folder path.
void TestStationExchange::roundTrip_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("keepsFolders");
    QTest::addRow("m3u") << "m3u" << true;
    QTest::addRow("pls") << "pls" << false;
    QTest::addRow("xspf") << "xspf" << true;
}

// Goes the whole way round: list file, model, exported bytes, parsed stations, import plan, second
// model, and its list file again. A loss at any stage shows as a difference in the described
// lines.
void TestStationExchange::roundTrip()
{
    QFETCH(QString, format);
    QFETCH(bool, keepsFolders);
    QTemporaryDir fromDir;
    QTemporaryDir toDir;
    const auto from = modelOver(fromDir, kList);
    QVERIFY(from);
    // The invalid index stands for the root item, so this collects the whole list. Folders become
    // a path on each station, and the playlist address of "Plain" is not among its urls.
    const QVector<ExchangedStation> exported = collectStations(from->getItem(QModelIndex()));
    QCOMPARE(describe(exported),
             QStringList({"Rock | Plain | http://rock.example/a http://rock.example/b",
                          "Rock > AC/DC \\ fans | Say \"hi\", <&> = Grüße ✓ | "
                          "https://x.example/s?x=1&y=2%20z",
                          " | Top | icy://top.example:8000/",
                          "Jazz > Deep > Deeper | Blue | mms://jazz.example/blue"}));

    const ExchangeRead read = readStationExchange(written(format, exported));
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // A file written here must be read without loss: no address is refused and no limit reached.
    QCOMPARE(read.skippedEntries, 0);
    QVERIFY(!read.truncated);

    // From here on AppPath names toDir, so the import saves there. The first model was loaded
    // before that.
    const auto to = modelOver(toDir, QByteArray());
    QVERIFY(to);
    const TreeItem *root = to->getItem(QModelIndex());
    // The root serves both as the list to look for known addresses in and as the folder to import
    // into. The list is empty, so nothing can be known already.
    const ImportPlan plan = planImport(root, root, read.stations);
    QCOMPARE(plan.alreadyKnown, 0);
    QCOMPARE(applyImport(*to, QModelIndex(), plan), exported.size());

    QVector<ExchangedStation> expected = exported;
    for (ExchangedStation &station : expected) {
        // Leaves titles and addresses to be compared in full even for PLS, where only the folders
        // are lost.
        if (!keepsFolders)
            station.folders.clear();
    }
    QCOMPARE(describe(collectStations(root)), describe(expected));
    // AppPath still names toDir, so this model is built from disk alone and shows that the import
    // was saved, not just held in memory.
    const TreeModel saved; // from the list file the import wrote
    QCOMPARE(describe(collectStations(saved.getItem(QModelIndex()))), describe(expected));
}

void TestStationExchange::writtenFiles()
{
    // Line breaks and tabs in a title would break formats that go line by line, so they are
    // written as blanks. The folder "AC/DC" holds the character that separates folder names.
    const QVector<ExchangedStation> stations{
        {{"Rock", "AC/DC"}, "Two\nlines", {"http://a.example/1", "http://a.example/2"}},
        {{}, "Tab\there", {"http://b.example/"}},
    };
    // A station with two addresses becomes two entries with the same title and folder, which the
    // reader merges again. The slash inside a folder name is written as "\/", so "Rock/AC\/DC"
    // stays two folders, not three. A station without folders gets no EXTGRP line.
    QCOMPARE(writeM3U(stations),
             QByteArray("#EXTM3U\n"
                        "#EXTINF:-1,Two lines\n#EXTGRP:Rock/AC\\/DC\nhttp://a.example/1\n"
                        "#EXTINF:-1,Two lines\n#EXTGRP:Rock/AC\\/DC\nhttp://a.example/2\n"
                        "#EXTINF:-1,Tab here\nhttp://b.example/\n"));
    // Numbers run on across stations: the first station takes File1 and File2, the second File3.
    // NumberOfEntries therefore counts addresses, 3, and not the 2 stations.
    QCOMPARE(writePls(stations), QByteArray("[playlist]\n"
                                            "File1=http://a.example/1\nTitle1=Two lines\n"
                                            "File2=http://a.example/2\nTitle2=Two lines\n"
                                            "File3=http://b.example/\nTitle3=Tab here\n"
                                            "NumberOfEntries=3\nVersion=2\n"));
    // Only the parts that matter to a reader are compared, which leaves the layout of the XML free
    // to change.
    const QByteArray xspf = writeXspf(stations);
    QVERIFY(xspf.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(xspf.contains("<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"));
    QVERIFY(xspf.contains("<title>Two lines</title>"));
}

void TestStationExchange::m3uVariants_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("stations");

    // The title starts after the first comma outside quotes. The comma in "a,b.png" must not start
    // it, and the one in "BBC, World" must not cut it.
    QTest::addRow("group-title attribute, commas in quotes and in the title")
        << QByteArray("#EXTM3U\n#EXTINF:-1 tvg-logo=\"http://logo.example/a,b.png\" "
                      "group-title=\"News\",BBC, World\nhttp://a.example/\n")
        << QStringList{"News | BBC, World | http://a.example/"};
    // EXTGRP wins over group-title, so "One" lands in Rock > AC/DC and not in "Other". A group
    // holds for the next address only: "Three" has none of its own and must not inherit "Jazz".
    QTest::addRow("EXTGRP before and after EXTINF, over group-title, for one entry")
        << QByteArray("#EXTM3U\n#EXTGRP:Rock/AC\\/DC\n#EXTINF:-1 group-title=\"Other\",One\n"
                      "http://one.example/\n"
                      "#EXTINF:-1,Two\n#EXTGRP:Jazz\nhttp://two.example/\n"
                      "#EXTINF:-1,Three\nhttp://three.example/\n")
        << QStringList{"Rock > AC/DC | One | http://one.example/",
                       "Jazz | Two | http://two.example/", " | Three | http://three.example/"};
    // With neither titles nor folders to tell them apart, bare addresses are taken as alternatives
    // of one station.
    QTest::addRow("no EXTINF: one station without a title")
        << QByteArray("http://a.example/1\nhttp://a.example/2\n")
        << QStringList{" |  | http://a.example/1 http://a.example/2"};
    // Only direct neighbours merge: addresses 1 and 2 join, but 3 comes after "B" and stays a
    // separate "A", and 4 has the folder "F". The order of the file is thus kept.
    QTest::addRow("neighbours of one title and folder merge, others not")
        << QByteArray("#EXTINF:-1,A\nhttp://a.example/1\n#EXTINF:-1,A\nhttp://a.example/2\n"
                      "#EXTINF:-1,B\nhttp://b.example/\n#EXTINF:-1,A\nhttp://a.example/3\n"
                      "#EXTGRP:F\n#EXTINF:-1,A\nhttp://a.example/4\n")
        << QStringList{" | A | http://a.example/1 http://a.example/2", " | B | http://b.example/",
                       " | A | http://a.example/3", "F | A | http://a.example/4"};
    // The carriage return must not stay at the end of a title, folder or address.
    QTest::addRow("CRLF line ends")
        << QByteArray("#EXTM3U\r\n#EXTINF:-1,Crlf\r\n#EXTGRP:Talk\r\nhttp://c.example/\r\n")
        << QStringList{"Talk | Crlf | http://c.example/"};
    // The three mark bytes stand before "#EXTM3U" and must not turn that line into an address.
    QTest::addRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF#EXTM3U\n#EXTINF:-1,Bom\nhttp://b.example/\n")
        << QStringList{" | Bom | http://b.example/"};
    // An EXTINF without a comma gives an empty title, and neither blank lines nor unknown tags
    // part it from its address.
    QTest::addRow("blank lines, other tags, EXTINF without a title")
        << QByteArray("#EXTM3U\n\n#EXTINF:-1\n#EXTVLCOPT:network-caching=1000\n\n"
                      "http://g.example/\n")
        << QStringList{" |  | http://g.example/"};
}

void TestStationExchange::m3uVariants()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, stations);
    const ExchangeRead read = readStationExchange(file);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(describe(read.stations), stations);
    // Tags and blank lines are not entries, so none of them may be counted as skipped.
    QCOMPARE(read.skippedEntries, 0);
}

void TestStationExchange::hostileInput_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("stations");
    QTest::addColumn<int>("skipped");
    QTest::addColumn<QString>("error"); // a part of it; empty: none

    // Four of the five addresses are refused by their scheme. The one kept begins with "HTTP", so
    // the scheme is compared without regard to case, while the address stays as written.
    QTest::addRow("m3u: local file, script, data and ftp addresses")
        << QByteArray("#EXTM3U\n#EXTINF:-1,Passwd\nfile:///etc/passwd\n"
                      "#EXTINF:-1,Script\njavascript:alert(1)\n"
                      "#EXTINF:-1,Data\ndata:audio/mpeg;base64,AAAA\n"
                      "#EXTINF:-1,Ftp\nftp://files.example/a.mp3\n"
                      "#EXTINF:-1,Ok\nHTTP://ok.example/live\n")
        << QStringList{" | Ok | HTTP://ok.example/live"} << 4 << QString();
    // File2 has no title, which must not shift "Ok" to the wrong entry: File3 and Title3 belong
    // together by their number.
    QTest::addRow("pls: local file and script")
        << QByteArray("[playlist]\nFile1=file:///etc/passwd\nTitle1=P\n"
                      "File2=javascript:alert(1)\nFile3=rtsp://ok.example/\nTitle3=Ok\n"
                      "NumberOfEntries=3\nVersion=2\n")
        << QStringList{" | Ok | rtsp://ok.example/"} << 2 << QString();
    // Skipping counts addresses, not tracks: one from the first track and one from the second make
    // 2. The second track survives with the address that is left.
    QTest::addRow("xspf: local file and script beside a stream")
        << QByteArray("<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
                      "<track><location>file:///etc/passwd</location><title>P</title></track>"
                      "<track><location>javascript:alert(1)</location>"
                      "<location>rtmp://ok.example/live</location><title>Ok</title></track>"
                      "</trackList></playlist>")
        << QStringList{" | Ok | rtmp://ok.example/live"} << 2 << QString();
    // "Bad" loses its only address and disappears, while "Mixed" keeps its good one, so 2
    // addresses are skipped and 1 station remains.
    QTest::addRow("station list: local file and script")
        << QByteArray("Rock\n Bad\t\tfile:///etc/passwd\t\n"
                      " Mixed\t\tjavascript:alert(1)\tmmsh://ok.example/\t\n")
        << QStringList{"Rock | Mixed | mmsh://ok.example/"} << 2 << QString();
    // A file of which nothing is left is reported as an error, so that it does not look like a
    // successful import of no stations. The skipped address is still counted.
    QTest::addRow("nothing playable")
        << QByteArray("#EXTM3U\nfile:///etc/passwd\n") << QStringList() << 1
        << "The file holds no station that can be played";

    // Decoded as QString decodes it: U+FFFD for the bad byte and the cut sequence.
    const QByteArray badTitle = "Bad \xff title \xe2\x82";
    QTest::addRow("m3u: invalid UTF-8")
        << "#EXTINF:-1," + badTitle + "\nhttp://ok.example/\n"
        << QStringList{" | " + QString::fromUtf8(badTitle) + " | http://ok.example/"} << 0
        << QString();
    // The bad byte must not make the whole document fail as malformed. The playlist element also
    // goes without version and namespace here, which is accepted.
    QTest::addRow("xspf: invalid UTF-8")
        << QByteArray("<playlist><trackList><track><location>http://ok.example/</location>"
                      "<title>Bad \xff</title></track></trackList></playlist>")
        << QStringList{" | " + QString::fromUtf8("Bad \xff") + " | http://ok.example/"} << 0
        << QString();

    // Each entity from lol1 to lol9 holds the one before it ten times, so &lol9; stands for 10^9
    // copies of "lol", about 3 GB of text if it were expanded.
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i < 10; ++i) {
        laughs += " <!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&lol" + QByteArray::number(i - 1) + ';';
        laughs += "\">\n";
    }
    // The track has a playable address too, but the file is refused as a whole: no station comes
    // out beside the error.
    laughs += "]>\n<playlist><trackList><track><title>&lol9;</title>"
              "<location>http://ok.example/</location></track></trackList></playlist>\n";
    QTest::addRow("xspf: billion laughs")
        << laughs << QStringList() << 0 << "The file declares entities, which are not read";
    // The closing tag of the track is missing. The address stands before the fault, and still
    // nothing of the file is taken.
    const QByteArray broken = "<?xml version=\"1.0\"?>\n<playlist><trackList><track>"
                              "<location>http://ok.example/</location></trackList></playlist>";
    QTest::addRow("xspf: malformed") << broken << QStringList() << 0 << xmlError(broken);
    QTest::addRow("xml of another kind")
        << QByteArray("<html><body><a href=\"http://ok.example/\">x</a></body></html>")
        << QStringList() << 0 << "The file is not an XSPF playlist";

    // 16 folders deep at most: "A > B" and 14 of the 30 "x".
    const QString capped = "A > B" + QString(" > x").repeated(14);
    // Empty names from the leading and the doubled slash are dropped, which leaves A, B and 30
    // times "x", 32 folders. The path is cut after 16, and the station is kept in the last of
    // these.
    QTest::addRow("m3u: deep and empty folder names")
        << "#EXTGRP:/A//B/" + QByteArray("x/").repeated(30) + "\nhttp://ok.example/\n"
        << QStringList{capped + " |  | http://ok.example/"} << 0 << QString();
    // The number of leading blanks is the depth: A at 0, B at 1, "x" at 2 to 31, and the station
    // at 32. That makes the same 32 folders as in the M3U row, so both must be cut alike.
    QByteArray deepList = "A\n B\n";
    for (int depth = 2; depth < 32; ++depth)
        deepList += QByteArray(depth, ' ') + "x\n";
    deepList += QByteArray(32, ' ') + "S\t\thttp://ok.example/\t\n";
    QTest::addRow("station list: deep folders")
        << deepList << QStringList{capped + " | S | http://ok.example/"} << 0 << QString();
    // As the station list reads it: a station that gets a child is a folder.
    QTest::addRow("station list: station with a child")
        << QByteArray("S\t\thttp://s.example/\t\n T\t\thttp://t.example/\t\n"
                      "U\t\thttp://u.example/\t\n")
        << QStringList{"S | T | http://t.example/", " | U | http://u.example/"} << 0 << QString();
}

void TestStationExchange::hostileInput()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, stations);
    QFETCH(int, skipped);
    QFETCH(QString, error);
    const ExchangeRead read = readStationExchange(file);
    // Stations, skipped count and error are all checked for each row, so a file that is refused
    // must also bring no stations.
    QCOMPARE(describe(read.stations), stations);
    QCOMPARE(read.skippedEntries, skipped);
    // Deep folders and refused addresses are no reason to call a file truncated; that is kept for
    // too many entries.
    QVERIFY(!read.truncated);
    if (error.isEmpty())
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    else
        QVERIFY2(read.error.contains(error), qPrintable(read.error));
}

void TestStationExchange::millionEntries_data()
{
    QTest::addColumn<QString>("format");
    QTest::addRow("m3u") << "m3u";
    QTest::addRow("pls") << "pls";
    QTest::addRow("station list") << "list";
}

void TestStationExchange::millionEntries()
{
    QFETCH(QString, format);
    // Far above kMaxPlaylistEntries. The bytes go straight to readStationExchange, as a file of
    // this size would already be stopped by the limit that fileLimits tests.
    constexpr int entries = 1000000;
    QByteArray file = format == "m3u" ? "#EXTM3U\n" : format == "pls" ? "[playlist]\n" : "";
    // The longest entry, the PLS one for number 1000000, takes 59 bytes, so 64 for each is enough
    // and the array need not grow in the loop.
    file.reserve(64 * entries);
    // Counts from 1, so the number in a title or address is also the position of the entry.
    for (int i = 1; i <= entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (format == "m3u")
            file += "#EXTINF:-1,S" + n + "\nhttp://h.example/" + n + '\n';
        else if (format == "pls")
            file += "File" + n + "=http://h.example/" + n + "\nTitle" + n + "=S" + n + '\n';
        else
            file += 'S' + n + "\t\thttp://h.example/" + n + "\t\n";
    }

    const ExchangeRead read = readStationExchange(file);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    // Too many entries are no error: the first ones are kept and the rest is only counted.
    QVERIFY(read.truncated);
    QCOMPARE(read.stations.size(), kMaxPlaylistEntries);
    QCOMPARE(read.stations.first().title, QString("S1"));
    // Entry 10000 is the last that fits. It shows that the first entries are kept, in order and
    // without gaps.
    QCOMPARE(read.stations.last().urls, QStringList{"http://h.example/10000"});
    // Nothing gets lost uncounted: 1000000 entries less the 10000 kept leaves 990000 skipped.
    QCOMPARE(read.skippedEntries, entries - kMaxPlaylistEntries);
}

void TestStationExchange::fileLimits()
{
    QTemporaryDir dir;
    const qint64 maxBytes = playlistFetchLimits().maxBytes;
    // 4 << 20 is 4194304 bytes. The error text checked below says "4 MB", so a changed limit has
    // to be noticed here.
    QCOMPARE(maxBytes, qint64(4 << 20));
    const QByteArray entry = "#EXTINF:-1,Edge\nhttp://edge.example/\n";
    // Fills the file to the exact limit with one comment line: the 2 taken off are the "#" in
    // front and the line feed at the end. Being a comment, the filler adds no station.
    const QByteArray largest =
        entry + '#' + QByteArray(int(maxBytes) - entry.size() - 2, 'x') + '\n';
    QCOMPARE(largest.size(), int(maxBytes));
    QVERIFY(writeFile(dir.filePath("largest.m3u"), largest));
    const ExchangeRead read = readStationExchangeFile(dir.filePath("largest.m3u"));
    QCOMPARE(describe(read.stations), QStringList{" | Edge | http://edge.example/"});

    // One byte over the limit, and the whole file is refused; the station at its start is not read
    // either.
    QVERIFY(writeFile(dir.filePath("larger.m3u"), largest + '\n'));
    const ExchangeRead larger = readStationExchangeFile(dir.filePath("larger.m3u"));
    QCOMPARE(larger.error, QString("The file is larger than 4 MB"));
    QVERIFY(larger.stations.isEmpty());

    const QString missing = dir.filePath("missing.m3u");
    // Fails to open in the same way, which gives the system's own wording of the reason to compare
    // with, whatever the platform or language.
    QFile probe(missing);
    QVERIFY(!probe.open(QIODevice::ReadOnly));
    const ExchangeRead absent = readStationExchangeFile(missing);
    QVERIFY2(absent.error.contains(missing) && absent.error.contains(probe.errorString()),
             qPrintable(absent.error));

    // A folder exists, so it needs a message of its own beside the one for a missing file.
    const ExchangeRead folder = readStationExchangeFile(dir.path());
    QVERIFY2(folder.error.contains("is not a file"), qPrintable(folder.error));
}

// Imports into the folder "Rock" of a list that also has stations elsewhere, which sets apart two
// things: known addresses are looked for in the whole list, while folders are looked for and made
// below the target.
void TestStationExchange::planAndApply()
{
    QTemporaryDir dir;
    const auto model = modelOver(dir, "Rock\n"
                                      " Known\t\thttp://known.example/a\thttp://known.example/b\t\n"
                                      " Sub\n"
                                      "Jazz\n"
                                      " Elsewhere\t\thttp://jazz.example/\t\n");
    QVERIFY(model);
    // Watches the model while applyImport inserts rows and reports broken signals or indexes as
    // failures of this test.
    QAbstractItemModelTester tester(model.get(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Rows are added only below Rock, so its own place does not change and this index can still be
    // used for the import.
    const QModelIndex rock = model->index(0, 0);
    // "Again" has one new and one known address, and the known one is enough to leave out the
    // whole station. It is written with blanks around it, so addresses are trimmed before they are
    // compared.
    const QVector<ExchangedStation> read{
        {{}, "Again", {"http://new.example/", " http://known.example/b "}},
        {{}, "From Jazz", {"http://jazz.example/"}}, // known outside the target
        {{}, "Fresh", {"http://fresh.example/"}},
        {{"Sub"}, "In Sub", {"http://sub.example/"}},
        {{"Sub", "Deeper"}, "Deep", {"http://deep.example/"}},
        {{"New"}, "Twice", {"http://twice.example/"}},
        {{"Other"}, "Twice again", {"http://twice.example/"}}, // known from the file
        {{"Sub", "Deeper"}, "Deep too", {"http://deep2.example/"}},
    };
    // The first item is where known addresses are searched, the second is the target. The plan
    // alone changes nothing in the model.
    const ImportPlan plan = planImport(model->getItem(QModelIndex()), model->getItem(rock), read);
    // These are "Again", "From Jazz" and "Twice again", whose address the file itself brought just
    // before.
    QCOMPARE(plan.alreadyKnown, 3);
    QCOMPARE(describe(plan.fresh),
             QStringList({" | Fresh | http://fresh.example/", "Sub | In Sub | http://sub.example/",
                          "Sub > Deeper | Deep | http://deep.example/",
                          "New | Twice | http://twice.example/",
                          "Sub > Deeper | Deep too | http://deep2.example/"}));
    // Paths are relative to the target. Sub exists and is not listed, Sub/Deeper appears once
    // although two stations need it, and "Other" is missing because its only station was already
    // known.
    QCOMPARE(plan.newFolders, QStringList({"Sub/Deeper", "New"}));

    // Sub is used, not made again; each folder's stations after what it held.
    QCOMPARE(applyImport(*model, rock, plan), 5);
    // Comparing the saved bytes checks place and order at once. "Deep too" joins "Deep" although
    // "Twice" came between them in the file, and Jazz stays untouched after the new rows.
    QCOMPARE(readFile(AppPath + "radiolist.txt"),
             QByteArray("Rock\n"
                        " Known\t\thttp://known.example/a\thttp://known.example/b\t\n"
                        " Sub\n"
                        "  In Sub\t\thttp://sub.example/\t\n"
                        "  Deeper\n"
                        "   Deep\t\thttp://deep.example/\t\n"
                        "   Deep too\t\thttp://deep2.example/\t\n"
                        " Fresh\t\thttp://fresh.example/\t\n"
                        " New\n"
                        "  Twice\t\thttp://twice.example/\t\n"
                        "Jazz\n"
                        " Elsewhere\t\thttp://jazz.example/\t\n"));
}

namespace {
// Lives outside the test class because a Qt message handler is a plain function pointer and cannot
// carry any state.
int gSaves = 0;
// While installed it swallows the messages it gets and only counts those that report a save. The
// count rests on the wording of that message: if the text changes, it stays 0 and the test fails.
void countSaves(QtMsgType, const QMessageLogContext &, const QString &pText)
{
    gSaves += pText.startsWith(QLatin1String("Saving model to disk")) ? 1 : 0;
}
} // namespace

void TestStationExchange::manyFoldersSaveOnce()
{
    // A file that puts each of its stations into a folder of its own writes
    // the list once, not once a folder.
    QTemporaryDir dir;
    // The one station already there explains the 3001 rows at the end: 1 old and 3000 new folders.
    const auto model = modelOver(dir, "Old\t\thttp://old.example/\t\n");
    QVERIFY(model);
    QVector<ExchangedStation> read;
    for (int i = 0; i < 3000; ++i)
        read << ExchangedStation{{QString("F%1").arg(i)},
                                 QString("S%1").arg(i),
                                 {QString("http://s%1.example/").arg(i)}};
    const ImportPlan plan =
        planImport(model->getItem(QModelIndex()), model->getItem(QModelIndex()), read);
    QCOMPARE(plan.newFolders.size(), 3000);
    // Set to 0 after the model is built and the plan made, so only saves by applyImport are
    // counted.
    gSaves = 0;
    // The handler is put back before the next check, so QtTest sees messages again by the time a
    // failure may have to be reported.
    const QtMessageHandler previous = qInstallMessageHandler(countSaves);
    const int added = applyImport(*model, QModelIndex(), plan);
    qInstallMessageHandler(previous);
    QCOMPARE(added, 3000);
    QCOMPARE(gSaves, 1);
    QCOMPARE(model->rowCount(), 3001);
}

// Needs only a QCoreApplication: model and files work without widgets, so the test also runs where
// there is no display.
QTEST_GUILESS_MAIN(TestStationExchange)
#include "tst_stationexchange.moc"

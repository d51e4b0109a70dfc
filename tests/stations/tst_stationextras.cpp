// stationextras.txt: a station's title encoding kept by its address (so it
// stays through a rename or a move and follows an edit of its addresses),
// lines of others kept, Automatic leaving nothing behind, and a file that
// cannot be written changing nothing.
#include <QtTest>

#include "stations/radiocl.h"
#include "stations/stationextras.h"

namespace {

QByteArray fileText(const QString &pPath)
{
    QFile file(pPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestStationExtras : public QObject
{
    Q_OBJECT
private slots:
    void keptByAddress();
    void readBackAndOthersKept();
    void unwritable();
};

void TestStationExtras::keptByAddress()
{
    QTemporaryDir dir;
    StationExtras extras;
    extras.load(dir.filePath("stationextras.txt"));
    RadioCL station("Radio", new QStringList{"http://host/a.mp3", "http://host/b.mp3"});
    QVERIFY(extras.encoding(station).isEmpty());
    QVERIFY(extras.setEncoding(QString(), station, "windows-1251").isEmpty());
    QCOMPARE(extras.encoding(station), QByteArray("windows-1251"));

    // Renamed, or moved (the record is the same wherever it is): still its own.
    station.StationTitle = "Another name";
    QCOMPARE(extras.encoding(station), QByteArray("windows-1251"));
    RadioCL namesake("Radio", new QStringList{"http://other/c.mp3"});
    QVERIFY(extras.encoding(namesake).isEmpty());

    // Its addresses edited: the setting goes along.
    const QString before = stationKey(station);
    station.URLs->replace(0, "http://host/new.mp3");
    QVERIFY(extras.setEncoding(before, station, "windows-1251").isEmpty());
    QCOMPARE(extras.encoding(station), QByteArray("windows-1251"));
    QCOMPARE(fileText(dir.filePath("stationextras.txt")),
             QByteArray("# What the player keeps about each station, by its address\n"
                        "http://host/new.mp3\tencoding=windows-1251\n"));

    // Back to Automatic: nothing is kept for it.
    QVERIFY(extras.setEncoding(stationKey(station), station, QByteArray()).isEmpty());
    QVERIFY(extras.encoding(station).isEmpty());
    QCOMPARE(fileText(dir.filePath("stationextras.txt")),
             QByteArray("# What the player keeps about each station, by its address\n"));

    // A station from a playlist is kept by the playlist's address.
    RadioCL listed("Listed", "http://host/list.pls", new QStringList{"http://host/x.mp3"});
    QCOMPARE(stationKey(listed), QStringLiteral("http://host/list.pls"));
}

void TestStationExtras::readBackAndOthersKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("stationextras.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# mine\nhttp://a/\tencoding=KOI8-R\tlogo=a.png\nnot a line of ours\n"
               "http://b/\tencoding=ISO-8859-7\n");
    file.close();
    StationExtras extras;
    extras.load(path);
    RadioCL a("A", new QStringList{"http://a/"});
    RadioCL b("B", new QStringList{"http://b/"});
    QCOMPARE(extras.encoding(a), QByteArray("KOI8-R"));
    QCOMPARE(extras.encoding(b), QByteArray("ISO-8859-7"));
    QVERIFY(extras.setEncoding(stationKey(b), b, "windows-1253").isEmpty());
    QCOMPARE(fileText(path), QByteArray("# What the player keeps about each station, by its "
                                        "address\n# mine\nnot a line of ours\n"
                                        "http://a/\tencoding=KOI8-R\tlogo=a.png\n"
                                        "http://b/\tencoding=windows-1253\n"));
}

void TestStationExtras::unwritable()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("stationextras.txt");
    QVERIFY(QDir(dir.path()).mkdir("stationextras.txt")); // a folder where the file should be
    StationExtras extras;
    extras.load(path);
    RadioCL station("Radio", new QStringList{"http://host/a.mp3"});
    QVERIFY(!extras.setEncoding(QString(), station, "KOI8-R").isEmpty());
    QVERIFY(extras.encoding(station).isEmpty());
}

QTEST_GUILESS_MAIN(TestStationExtras)
#include "tst_stationextras.moc"

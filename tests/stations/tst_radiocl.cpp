/*
 * Checks a station record from two sides: its list of stream addresses, which can be read by
 * position, replaced or appended to, and the count of holders that ends its life. The position
 * test runs once per row of its data function, while the others build their own records, so no
 * state passes between tests. The ownership cases matter most, because lists are handed over as
 * raw pointers.
 */
#include <QPointer>
#include <QtTest>

#include "stations/radiocl.h"

class TestRadioCL : public QObject
{
    Q_OBJECT
private slots:
    void getUrlPositions_data();
    void getUrlPositions();
    void setUrlsReplacesList();
    void addUrlsCopies();
    void handedOverListSurvivesDonor();
    void lastReleaseDeletesRecord();
};

void TestRadioCL::getUrlPositions_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    const QStringList two{"http://a/", "http://b/"};
    QTest::addRow("first") << two << 0 << "http://a/";
    QTest::addRow("last") << two << 1 << "http://b/";
    QTest::addRow("one past the end") << two << 2 << "";
    QTest::addRow("negative") << two << -1 << "";
    QTest::addRow("empty list") << QStringList() << 0 << "";
    QTest::addRow("empty entry kept") << QStringList{"", "http://b/"} << 0 << "";
}

void TestRadioCL::getUrlPositions()
{
    QFETCH(QStringList, urls);
    QFETCH(int, position);
    QFETCH(QString, expected);
    RadioCL radio("R", new QStringList(urls));
    QCOMPARE(radio.GetURL(position), expected);
    QCOMPARE(RadioCL().GetURL(0), QString());
}

void TestRadioCL::setUrlsReplacesList()
{
    RadioCL radio("R", "P", new QStringList{"http://old/"});
    radio.SetURLs(new QStringList{"http://new/", "http://new2/"});
    QCOMPARE(radio.GetURL(0), QString("http://new/"));
    QCOMPARE(radio.URLs->size(), 2);
    radio.SetURLs(radio.URLs); // its own list: unchanged
    QCOMPARE(radio.GetURL(1), QString("http://new2/"));
}

void TestRadioCL::addUrlsCopies()
{
    RadioCL radio("R", new QStringList{"a"});
    QStringList more{"b", "c"};
    radio.AddURLs(&more);
    QCOMPARE(*radio.URLs, QStringList({"a", "b", "c"}));
    QCOMPARE(more, QStringList({"b", "c"}));
    // Appending the record's own list must double it, 3 entries to 6, so the source may not be
    // read while it grows.
    radio.AddURLs(radio.URLs);
    QCOMPARE(radio.URLs->size(), 6);
}

void TestRadioCL::handedOverListSurvivesDonor()
{
    // Playback hands a re-fetched playlist's URLs to the playing station and deletes
    // the parsed record.
    RadioCL station("Station", new QStringList{"http://dead/"});
    auto *parsed = new RadioCL("Parsed", new QStringList{"http://fresh/"});
    station.SetURLs(parsed->URLs);
    delete parsed;
    QCOMPARE(station.GetURL(0), QString("http://fresh/"));
}

void TestRadioCL::lastReleaseDeletesRecord()
{
    // QPointer turns null once the object is destroyed, so the checks after release() never touch
    // freed memory.
    QPointer<RadioCL> radio = new RadioCL("R", new QStringList);
    radio->retain(); // tree
    radio->retain(); // playback
    radio->release();
    QVERIFY(radio);
    radio->release();
    QVERIFY(!radio);
}

QTEST_GUILESS_MAIN(TestRadioCL)
#include "tst_radiocl.moc"

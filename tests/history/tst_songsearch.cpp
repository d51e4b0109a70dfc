// The search pages: the configured ones in order (the defaults when none), a
// value that is no page passed over with why, and the track text in the
// address as percent-encoded characters that cannot change where it leads.
#include <QtTest>

#include "history/songsearch.h"

class TestSongSearch : public QObject
{
    Q_OBJECT
private slots:
    void pages_data();
    void pages();
    void address_data();
    void address();
};

void TestSongSearch::pages_data()
{
    QTest::addColumn<QStringList>("configured");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("problems");
    QTest::addRow("none: the defaults")
        << QStringList() << QStringList{"Web", "MusicBrainz", "YouTube"} << 0;
    QTest::addRow("configured, in order")
        << QStringList{"Discogs|https://www.discogs.com/search/?q=%s&type=all",
                       "Local|http://127.0.0.1:9/?q=%s"}
        << QStringList{"Discogs", "Local"} << 0;
    QTest::addRow("values that are no page") << QStringList{"no bar here",
                                                            "|https://x.org/?q=%s",
                                                            "Plain|https://x.org/",
                                                            "Files|file:///etc/passwd?%s",
                                                            "Shell|javascript:alert(%s)",
                                                            "Hostless|http://?q=%s",
                                                            "Good|https://x.org/?q=%s"}
                                             << QStringList{"Good"} << 6;
}

void TestSongSearch::pages()
{
    QFETCH(QStringList, configured);
    QFETCH(QStringList, names);
    QFETCH(int, problems);
    QStringList said;
    QStringList got;
    for (const SearchPage &page : searchPages(configured, &said))
        got << page.name;
    QCOMPARE(got, names);
    QCOMPARE(said.size(), problems);
}

void TestSongSearch::address_data()
{
    QTest::addColumn<QString>("track");
    QTest::addColumn<QString>("address");
    const QString base = "https://x.org/search?type=song&q=";
    QTest::addRow("blanks") << "Artist - Song" << base + "Artist%20-%20Song";
    QTest::addRow("what would end the query")
        << "Tom & Jerry #1?/x=y" << base + "Tom%20%26%20Jerry%20%231%3F%2Fx%3Dy";
    QTest::addRow("quotes") << "It's \"x\"" << base + "It%27s%20%22x%22";
    QTest::addRow("a place marker and percents") << "100% %s" << base + "100%25%20%25s";
    QTest::addRow("beyond ASCII") << "Кино" << base + "%D0%9A%D0%B8%D0%BD%D0%BE";
    QTest::addRow("line breaks and runs of blanks") << " A\n\tB  C " << base + "A%20B%20C";
}

void TestSongSearch::address()
{
    QFETCH(QString, track);
    QFETCH(QString, address);
    const QUrl url = searchUrl({"X", "https://x.org/search?type=song&q=%s"}, track);
    QVERIFY(url.isValid());
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
    QCOMPARE(url.host(), QStringLiteral("x.org"));
}

QTEST_GUILESS_MAIN(TestSongSearch)
#include "tst_songsearch.moc"

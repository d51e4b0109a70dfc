/*
 * Checks how the raw text a radio station sends becomes a title, artist, song and station details.
 * Byte strings go through trackText(), tagStrings() and decodeTagText(), header lines through
 * radioInfoFromHeaders(), and the results are compared with Unicode text. Most checks are
 * table-driven: a _data slot fills the rows and the slot of the same name runs once per row. The
 * track counter is owned by the caller and passed into trackText(), so a test can see whether a
 * call used up a number.
 */
#include <QTextCodec>
#include <QtTest>

#include "engine/tagtext.h"
#include "engine/trackinfo.h"

// Qt Test finds the tests through the private slots, so a new test must be declared here to run. A
// slot ending in _data is not run as a test itself; it supplies the rows for its partner.
class TestTrackInfo : public QObject
{
    Q_OBJECT
private slots:
    void shoutcastTitle_data();
    void shoutcastTitle();
    void oggComments_data();
    void oggComments();
    void trackNumbersRunOn();
    void stationInfo_data();
    void stationInfo();
    void tagStringsList();
    void titleEncodings_data();
    void titleEncodings();
    void automaticTellsCyrillic_data();
    void automaticTellsCyrillic();
};

void TestTrackInfo::shoutcastTitle_data()
{
    // Column names and types must match the QFETCH lines in shoutcastTitle(), and each row must
    // stream its values in this column order.
    QTest::addColumn<QByteArray>("meta");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("song");
    QTest::addRow("artist and song")
        << QByteArray("StreamTitle='Artist - Song';StreamUrl='';") << "Artist - Song"
        << "Artist"
        << "Song";
    QTest::addRow("no dash") << QByteArray("StreamTitle='News';") << "News"
                             << ""
                             << "News";
    // The test passes "previous" as the old text, so this row also shows that an empty StreamTitle
    // clears the title instead of keeping the old one.
    QTest::addRow("empty") << QByteArray("StreamTitle='';") << ""
                           << ""
                           << "";
    QTest::addRow("only the first dash splits")
        << QByteArray("StreamTitle='A - B - C';") << "A - B - C"
        << "A"
        << "B - C";
    // A semicolon alone does not end the title; here the text runs on to the quote before
    // ";StreamUrl".
    QTest::addRow("semicolon inside the title")
        << QByteArray("StreamTitle='Sly; Robbie - Dub';StreamUrl='x';") << "Sly; Robbie - Dub"
        << "Sly; Robbie"
        << "Dub";
    QTest::addRow("no closing") << QByteArray("StreamTitle='Open end") << "Open end"
                                << ""
                                << "Open end";
    // 0xF6 followed by "r" is not valid UTF-8, so the bytes are read as Latin-1. The next row
    // sends the same title as valid UTF-8 and must give the same result.
    QTest::addRow("latin-1") << QByteArray("StreamTitle='Bj\xF6rk - J\xF3ga';") << "Björk - Jóga"
                             << "Björk"
                             << "Jóga";
    QTest::addRow("utf-8") << QByteArray("StreamTitle='Bj\xC3\xB6rk - J\xC3\xB3ga';")
                           << "Björk - Jóga"
                           << "Björk"
                           << "Jóga";
    QTest::addRow("not first field") << QByteArray("StreamUrl='u';StreamTitle='T';") << "T"
                                     << ""
                                     << "T";
    // The four bytes CR, LF, tab and 0x01 become one space, and 0x1F becomes another, which
    // together make the " - " that splits artist from song. The last line feed also becomes a
    // space and is not trimmed, hence "Song ".
    QTest::addRow("a control run becomes one space")
        << QByteArray("StreamTitle='Artist\r\n\t\x01-\x1fSong\n';") << "Artist - Song "
        << "Artist"
        << "Song ";
    // A line break would make a second, forged line in the history file.
    QTest::addRow("no forged history line")
        << QByteArray("StreamTitle='Artist - Song\r\n01.01.26 00:00     Fake\x1b[2J';")
        << "Artist - Song 01.01.26 00:00     Fake [2J"
        << "Artist"
        << "Song 01.01.26 00:00     Fake [2J";
    // 0x7F and the line feed form one run and give one space. 0x92 and 0x85 make the text invalid
    // UTF-8; in Latin-1 they are control characters, so each turns into a space too.
    QTest::addRow("DEL and latin-1 control characters too")
        << QByteArray("StreamTitle='a\x7f\nb It\x92s\x85';") << "a b It s "
        << ""
        << "a b It s ";
}

void TestTrackInfo::shoutcastTitle()
{
    QFETCH(QByteArray, meta);
    QFETCH(QString, title);
    QFETCH(QString, artist);
    QFETCH(QString, song);
    int recNum = 0;
    const TrackText track = trackText(meta.constData(), nullptr, "previous", recNum);
    QCOMPARE(track.title, title);
    QCOMPARE(track.artist, artist);
    QCOMPARE(track.song, song);
    // A title found in the metadata must not use up a track number.
    QCOMPARE(recNum, 0);
}

void TestTrackInfo::oggComments_data()
{
    QTest::addColumn<QByteArray>("comments");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("artist");
    QTest::addColumn<QString>("song");
    // The length is given because a QByteArray built from a plain literal stops at the first NUL.
    // It counts 8 for "artist=A", 1 NUL, 7 for "title=T" and 2 NULs, so 18; the final NUL is the
    // empty entry that ends the list.
    QTest::addRow("artist and title") << QByteArray("artist=A\0title=T\0\0", 18) << "A - T"
                                      << "A"
                                      << "T";
    QTest::addRow("upper-case keys") << QByteArray("ARTIST=A\0TITLE=T\0\0", 18) << "A - T"
                                     << "A"
                                     << "T";
    QTest::addRow("title only") << QByteArray("title=Solo\0\0", 12) << "Solo"
                                << ""
                                << "Solo";
    // The separator stays even without a song, so the title is "A - " with its trailing blank.
    QTest::addRow("artist only") << QByteArray("artist=A\0\0", 10) << "A - "
                                 << "A"
                                 << "";
    QTest::addRow("control characters")
        << QByteArray("artist=A\r\nB\0title=T\tU\0\0", 23) << "A B - T U"
        << "A B"
        << "T U";
    QTest::addRow("later wins") << QByteArray("title=1\0title=2\0\0", 17) << "2"
                                << ""
                                << "2";
}

void TestTrackInfo::oggComments()
{
    QFETCH(QByteArray, comments);
    QFETCH(QString, title);
    QFETCH(QString, artist);
    QFETCH(QString, song);
    int recNum = 0;
    const TrackText track = trackText(nullptr, comments.constData(), QString(), recNum);
    QCOMPARE(track.title, title);
    QCOMPARE(track.artist, artist);
    QCOMPARE(track.song, song);
}

// The calls share one counter, so their order matters: each expected number builds on the calls
// before it.
void TestTrackInfo::trackNumbersRunOn()
{
    int recNum = 0;
    QCOMPARE(trackText(nullptr, nullptr, QString(), recNum).title, QString("Track 1"));
    // The literal's own terminator follows the written \0, which gives the two NULs that end a
    // comment list. Comments without artist or title count as no title, so the next number is
    // used.
    QCOMPARE(trackText(nullptr, "encoder=x\0", QString(), recNum).title, QString("Track 2"));
    QCOMPARE(trackText(nullptr, "\0", QString(), recNum).title, QString("Track 3"));
    // A Shoutcast block without a title keeps the previous text.
    const TrackText kept = trackText("StreamUrl='u';", nullptr, "Before", recNum);
    QCOMPARE(kept.title, QString("Before"));
    QVERIFY(kept.song.isEmpty());
    // Keeping the previous text leaves the counter at 3, where the third unnamed track put it.
    QCOMPARE(recNum, 3);
}

void TestTrackInfo::stationInfo_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("expected"); // name, web, genre, bit rate
    QTest::addRow("icecast headers")
        << QStringList{"HTTP/1.0 200 OK", "Content-Type: audio/mpeg", "icy-name:Test FM",
                       "icy-genre:Jazz",  "icy-url:http://x/",        "icy-br:128"}
        << QStringList{"Test FM", "<a href=\"http://x/\">http://x/</a>", "Jazz", "128"};
    // Nothing after the colon is trimmed, so the expected name starts with a blank.
    QTest::addRow("any case, blank kept, later wins")
        << QStringList{"ICY-NAME: First", "Icy-Name: Second"} << QStringList{" Second", "", "", ""};
    QTest::addRow("ogg quality 5")
        << QStringList{"icy-br:Quality 5"} << QStringList{"", "", "", "160"};
    // The fraction is cut off, not rounded: 5.9 gives the rate of quality 5.
    QTest::addRow("ogg quality 5.9")
        << QStringList{"icy-br:Quality 5.9"} << QStringList{"", "", "", "160"};
    // 12 has no entry in the quality map, so the bit rate stays empty instead of showing the raw
    // text.
    QTest::addRow("ogg quality 12")
        << QStringList{"icy-br:Quality 12"} << QStringList{"", "", "", ""};
    // 130 nines are far outside the range of an int, so this guards the step from the parsed
    // number to a map key.
    QTest::addRow("a quality beyond any number")
        << QStringList{"icy-br:Quality " + QString(130, '9')} << QStringList{"", "", "", ""};
    QTest::addRow("a quality that is no number")
        << QStringList{"icy-br:Quality nan"} << QStringList{"", "", "", ""};
    // The word "Quality" is matched with its capital letter, unlike the header names; other text
    // passes through unchanged.
    QTest::addRow("lower-case quality is a plain rate")
        << QStringList{"icy-br:quality 5"} << QStringList{"", "", "", "quality 5"};
    // The web address becomes a link only as a web page, and never markup of its own.
    QTest::addRow("address with markup characters")
        << QStringList{"icy-url:http://x/?a=1&b=2"}
        << QStringList{"", "<a href=\"http://x/?a=1&amp;b=2\">http://x/?a=1&amp;b=2</a>", "", ""};
    // Without a web address there is no link, but the text is still escaped so that it shows as
    // plain characters.
    QTest::addRow("markup instead of an address")
        << QStringList{"icy-url:\"><img src='file:///dev/zero'>"}
        << QStringList{"", "&quot;&gt;&lt;img src='file:///dev/zero'&gt;", "", ""};
    QTest::addRow("not a web page") << QStringList{"icy-url:javascript:alert(1)"}
                                    << QStringList{"", "javascript:alert(1)", "", ""};
}

void TestTrackInfo::stationInfo()
{
    QFETCH(QStringList, headers);
    QFETCH(QStringList, expected);
    QMap<int, QString> quality;
    fillOggQualityMap(quality);
    QCOMPARE(quality.size(), 11);
    const RadioInfo info = radioInfoFromHeaders(headers, quality);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{info.name, info.web, info.genre, info.bitRate}), expected);
}

void TestTrackInfo::tagStringsList()
{
    QCOMPARE(tagStrings(nullptr), QStringList());
    // Each entry is decoded by itself: 0xE9 alone is not valid UTF-8 and falls back to Latin-1.
    QCOMPARE(tagStrings("a\0b\xE9\0\0"), (QStringList{"a", "bé"}));
    QCOMPARE(decodeTagText("\xC3\xA9"), QString("é"));
    QCOMPARE(decodeTagText("\xC3"), QString("Ã")); // cut UTF-8 is read as Latin-1
}

// A station's title encoding, set by hand: the bytes read in it; the
// stream's Ogg comments stay UTF-8.
void TestTrackInfo::titleEncodings_data()
{
    // Each title must be writable in its row's encoding, because titleEncodings() makes the bytes
    // from it and expects the same text back.
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("title");
    QTest::addRow("Windows-1251") << QByteArray("windows-1251") << "Кино - Группа крови";
    QTest::addRow("KOI8-R") << QByteArray("KOI8-R") << "ДДТ - Что такое осень";
    QTest::addRow("ISO-8859-2") << QByteArray("ISO-8859-2") << "Łzy - Agnieszka już dawno";
    QTest::addRow("Windows-1250") << QByteArray("windows-1250") << "Kryštof - Ženy";
    QTest::addRow("ISO-8859-7") << QByteArray("ISO-8859-7") << "Μίκης Θεοδωράκης - Ζορμπάς";
    QTest::addRow("Windows-1253") << QByteArray("windows-1253") << "Άννα Βίσση - Δώδεκα";
    QTest::addRow("Windows-1254") << QByteArray("windows-1254") << "Tarkan - Şımarık";
    QTest::addRow("ISO-8859-9") << QByteArray("ISO-8859-9") << "Sezen Aksu - Gülümse";
    QTest::addRow("Shift JIS") << QByteArray("Shift_JIS") << "宇多田ヒカル - First Love";
    QTest::addRow("GBK") << QByteArray("GBK") << "王菲 - 红豆";
    QTest::addRow("Big5") << QByteArray("Big5") << "鄧麗君 - 月亮代表我的心";
    QTest::addRow("EUC-KR") << QByteArray("EUC-KR") << "아이유 - 좋은 날";
}

void TestTrackInfo::titleEncodings()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QString, title);
    QTextCodec *codec = QTextCodec::codecForName(encoding);
    // codecForName() returns null for an encoding Qt does not know; QVERIFY then leaves the test
    // before the pointer is used.
    QVERIFY(codec);
    // The field markers are ASCII around the encoded title. In the two-byte encodings of the table
    // no second byte is below 0x40, so a character cannot contain a quote or semicolon.
    const QByteArray meta = "StreamTitle='" + codec->fromUnicode(title) + "';";
    int recNum = 0;
    QCOMPARE(trackText(meta.constData(), nullptr, QString(), recNum, encoding).title, title);
    // The same bytes on Automatic are not read so (unless they are valid UTF-8).
    const QByteArray ogg = "TITLE=" + title.toUtf8() + '\0' + '\0';
    // The station's encoding is passed here as well, so the row fails if it is ever applied to Ogg
    // comments.
    QCOMPARE(trackText(nullptr, ogg.constData(), QString(), recNum, encoding).title, title);
}

// Automatic reads valid UTF-8 as UTF-8, Cyrillic words in Windows-1251 as
// such, and everything else as ISO 8859-1: a table of titles as stations
// send them, each read back as it was written.
void TestTrackInfo::automaticTellsCyrillic_data()
{
    QTest::addColumn<QByteArray>("sentIn");
    QTest::addColumn<QString>("title");
    // These must be writable in ISO 8859-1. The hard ones have accented letters side by side:
    // "ÀÉÎ" is C0 C9 CE, which Windows-1251 would read as "АЙО".
    const QStringList western{"Mötley Crüe - Dr. Feelgood",
                              "Björk - Jóga",
                              "Sigur Rós - Ágætis byrjun",
                              "Édith Piaf - Non, je ne regrette rien",
                              "Françoise Hardy - Tous les garçons et les filles",
                              "Café del Mar - Volumen Uno",
                              "Motörhead - Ace of Spades",
                              "Beyoncé - Halo",
                              "Måneskin - Zitti e buoni",
                              "Røyksopp - Eple",
                              "Zaz - Je veux (Déjà vu)",
                              "Die Ärzte - Schrei nach Liebe",
                              "Rammstein - Du hast (Über Live)",
                              "Ñu - Fuego",
                              "Gipsy Kings - Bamboléo",
                              "Jürgen Drews - Ein Bett im Kornfeld",
                              "ÀÉÎ - Ça été",
                              "Ólafur Arnalds - Þú ert sólin",
                              "Øystein Sunde - Kjekt å ha",
                              "Señorita"};
    // These cover short words, Latin mixed with Cyrillic, and letters outside the main block: "Ў"
    // is 0xA1 in Windows-1251, which is "¡" in Latin-1.
    const QStringList cyrillic{"Кино - Группа крови",
                               "ДДТ - Что такое осень",
                               "Земфира - Искала",
                               "Океан Ельзи - Обійми",
                               "Сплин - Выхода нет",
                               "DJ Smash - Москва",
                               "Би-2 - Полковнику никто не пишет",
                               "Ёлка - Прованс",
                               "Руки Вверх! - 18 мне уже",
                               "Бајага - Тамара",
                               "Лили Иванова - Камино",
                               "Любэ - Конь",
                               "Ляпис Трубецкой - Ў",
                               "Ленинград - WWW",
                               "t.A.T.u. - Нас не догонят",
                               "Алла Пугачёва - Миллион алых роз"};
    // addRow() takes a printf format, so the title goes in as an argument and a percent sign in it
    // would do no harm.
    for (const QString &title : western)
        QTest::addRow("%s", qPrintable(title)) << QByteArray("ISO-8859-1") << title;
    for (const QString &title : cyrillic)
        QTest::addRow("%s", qPrintable(title)) << QByteArray("windows-1251") << title;
    // UTF-8 has to be recognised before Cyrillic is guessed, since its bytes could also be read as
    // Windows-1251 letters.
    QTest::addRow("UTF-8 Cyrillic") << QByteArray("UTF-8") << "Кино - Звезда по имени Солнце";
    QTest::addRow("UTF-8 Western") << QByteArray("UTF-8") << "Mötley Crüe - Home Sweet Home";
}

void TestTrackInfo::automaticTellsCyrillic()
{
    QFETCH(QByteArray, sentIn);
    QFETCH(QString, title);
    const QByteArray bytes = QTextCodec::codecForName(sentIn)->fromUnicode(title);
    // No encoding is passed, so the decoder has only the bytes to go by.
    QCOMPARE(decodeTagText(bytes), title);
}

// Runs the tests without a GUI application. The .moc include below is needed because the Q_OBJECT
// class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestTrackInfo)
#include "tst_trackinfo.moc"

// Outside texts on their way to the screen: what a label, a tool tip and a
// notification body show is exactly the text, whatever markup or bidirectional
// controls it holds.
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtTest>

#include "app/displaytext.h"

class TestDisplayText : public QObject
{
    Q_OBJECT
private slots:
    void hostileTexts_data();
    void hostileTexts();
};

void TestDisplayText::hostileTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addRow("plain") << "Radio One - News"
                           << "Radio One - News";
    QTest::addRow("image from a local file") << "<img src='file:///dev/zero'>"
                                             << "<img src='file:///dev/zero'>";
    QTest::addRow("bold and big") << "<b>Bold</b> <font size=7>Big</font>"
                                  << "<b>Bold</b> <font size=7>Big</font>";
    QTest::addRow("character references") << "&lt;b&gt; &amp; \"quoted\" 'single'"
                                          << "&lt;b&gt; &amp; \"quoted\" 'single'";
    QTest::addRow("a name that hides the address after it")
        << "Jazz <!--\nhttp://evil.example/ -->"
        << "Jazz <!--\nhttp://evil.example/ -->";
    QTest::addRow("right-to-left override")
        << QString::fromUtf8("Radio \u202Eexe.txt") << "Radio exe.txt";
    QTest::addRow("every reordering control")
        << QString::fromUtf8("a\u202Ab\u202Bc\u202Cd\u202De\u202Ef\u2066g\u2067h\u2068i\u2069j")
        << "abcdefghij";
    QTest::addRow("marks that reorder nothing stay")
        << QString::fromUtf8("\u200Fright-to-left mark \u05D0\u05D1")
        << QString::fromUtf8("\u200Fright-to-left mark \u05D0\u05D1");
    QTest::addRow("two lines, blanks kept") << "Station  Name\nhttp://a.example/"
                                            << "Station  Name\nhttp://a.example/";
}

void TestDisplayText::hostileTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(shownText(text), shown);

    // A tool tip shows the text itself, as markup where the text looks like it.
    const QString tip = toolTipText(text);
    QVERIFY2(!tip.contains("<img") && !tip.contains("<b>") && !tip.contains("<!--"),
             qPrintable(tip));
    QString rendered = tip;
    if (Qt::mightBeRichText(tip)) {
        rendered = QTextDocumentFragment::fromHtml(tip).toPlainText();
        rendered.replace(QChar::LineSeparator, '\n').replace(QChar::ParagraphSeparator, '\n');
    }
    QCOMPARE(rendered, shown);

    // A notification body: markup characters as references, nothing else.
    const QString body = escapedText(text);
    QVERIFY(!body.contains('<') && !body.contains('>'));
    QString unescaped = body;
    unescaped.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
    QCOMPARE(unescaped.replace("&amp;", "&"), shown);
}

QTEST_MAIN(TestDisplayText)
#include "tst_displaytext.moc"

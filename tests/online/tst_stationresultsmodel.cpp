/*
 * Checks how StationResultsModel presents found stations: one row each, with five columns of text
 * and a tool tip of name and address. Rows are set through setStations() and read back through the
 * ordinary item model calls, as a view would do it. One test looks at names that contain markup,
 * which must be plain in the cell and escaped in the tool tip.
 */
#include <QAbstractItemModelTester>
#include <QTextDocumentFragment>
#include <QtTest>

#include "online/stationresultsmodel.h"

namespace {

FoundStation station(const QString &pName, const QString &pCodec, int pBitrate, bool pHls)
{
    FoundStation found;
    found.name = pName;
    found.url = "http://" + pName.toLower().remove(' ') + ".example/";
    found.country = "Norway";
    found.codec = pCodec;
    found.tags = "news,talk";
    found.bitrate = pBitrate;
    found.hls = pHls;
    return found;
}

} // namespace

class TestStationResultsModel : public QObject
{
    Q_OBJECT
private slots:
    void passesTheModelTester();
    void rowTexts_data();
    void rowTexts();
    void markupInANameStaysText();
};

void TestStationResultsModel::passesTheModelTester()
{
    StationResultsModel model;
    // Attached before the first change, so that it watches the model's signals while rows are set
    // and cleared. In QtTest mode a broken model rule is reported as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setStations({station("One", "MP3", 128, false), station("Two", "AAC", 64, true)});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 5);
    QCOMPARE(model.station(1).name, QStringLiteral("Two"));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestStationResultsModel::rowTexts_data()
{
    QTest::addColumn<FoundStation>("found");
    QTest::addColumn<QStringList>("texts");
    QTest::addRow("plain") << station("Plain FM", "MP3", 128, false)
                           << QStringList{"Plain FM", "Norway", "MP3", "128 kbit/s", "news,talk"};
    // A bit rate of 0 means unknown and leaves the cell empty instead of showing "0 kbit/s".
    QTest::addRow("unknown bit rate") << station("No Rate", "OGG", 0, false)
                                      << QStringList{"No Rate", "Norway", "OGG", "", "news,talk"};
    QTest::addRow("HLS") << station("Segments", "AAC", 96, true)
                         << QStringList{"Segments", "Norway", "AAC (HLS)", "96 kbit/s",
                                        "news,talk"};
    // HLS is put in brackets after a known codec, as in "AAC (HLS)", and stands alone when there
    // is none, without empty brackets.
    QTest::addRow("HLS, codec unknown")
        << station("Segments Only", "", 0, true)
        << QStringList{"Segments Only", "Norway", "HLS", "", "news,talk"};
}

void TestStationResultsModel::rowTexts()
{
    QFETCH(FoundStation, found);
    QFETCH(QStringList, texts);
    StationResultsModel model;
    model.setStations({found});
    QStringList shown;
    QStringList headers;
    for (int column = 0; column < model.columnCount(); ++column) {
        shown << model.index(0, column).data().toString();
        headers << model.headerData(column, Qt::Horizontal).toString();
    }
    QCOMPARE(shown, texts);
    QCOMPARE(headers, (QStringList{"Name", "Country", "Codec", "Bit rate", "Tags"}));
    QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(), found.name + '\n' + found.url);
}

// A tool tip renders what looks like markup: the row's shows the name's characters
// and then the address, never an image or a name that hides the address.
void TestStationResultsModel::markupInANameStaysText()
{
    FoundStation found = station("News", "MP3", 128, false);
    // Covers three effects of markup: loading an image, changing the look, and opening a comment
    // that is never closed, which would swallow the address after it. The address itself was built
    // from "News" and stays unchanged.
    found.name = QStringLiteral("<img src='file:///dev/null'><b>Bold</b><!--");
    StationResultsModel model;
    model.setStations({found});
    const QString tip = model.index(0, 0).data(Qt::ToolTipRole).toString();
    QVERIFY2(!tip.contains("<img") && !tip.contains("<b>") && !tip.contains("<!--"),
             qPrintable(tip));
    // Reads the tip as rich text and takes back the visible characters. A line break may return as
    // U+2028 or U+2029, so both become a newline before the comparison.
    QString rendered = QTextDocumentFragment::fromHtml(tip).toPlainText();
    rendered.replace(QChar::LineSeparator, '\n').replace(QChar::ParagraphSeparator, '\n');
    QCOMPARE(rendered, found.name + '\n' + found.url);
    // The cell text carries the name as it is; escaping there would show the user entities such as
    // &lt;.
    QCOMPARE(model.index(0, 0).data().toString(), found.name);
}

QTEST_GUILESS_MAIN(TestStationResultsModel)
#include "tst_stationresultsmodel.moc"

// Station logos against a local web server: a favicon, a page's
// apple-touch-icon link, /favicon.ico as the last resort; and what changes
// nothing: a 404, a 9 MB answer, a PNG that says it is 20,000 x 20,000, an SVG,
// a redirect to a local file, a server that never answers (the others go on
// meanwhile). Kept logos are 64 pixels at most, under a name of the key's.
#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include "online/logofetch.h"
#include "tests/stations/httptestserver.h"

namespace {

// Paints one flat colour and lets Qt's own writer encode it in memory, so the tests need no
// picture files. The buffer has no outside byte array, so data() returns the one it holds itself.
QByteArray imageBytes(const QSize &pSize, const char *pFormat, QColor pColor = Qt::red)
{
    QImage image(pSize, QImage::Format_ARGB32);
    image.fill(pColor);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, pFormat);
    return buffer.data();
}

// The CRC-32 a PNG chunk ends with, worked out bit by bit without a table. It starts from all ones
// and is inverted at the end; "123456789" gives 0xCBF43926. A wrong sum would let a decoder refuse
// hugePng() for its damage and not for its size.
quint32 crc32(const QByteArray &pBytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : pBytes) {
        // char may be signed; without the cast a byte such as 0x89 would be sign-extended and flip
        // the upper 24 bits too.
        crc ^= quint8(byte);
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Builds length, type, data and CRC, with both numbers big-endian. The length counts the data
// alone, while the CRC covers type and data. An empty chunk such as IEND is therefore 12 bytes
// long.
QByteArray chunk(const QByteArray &pType, const QByteArray &pData)
{
    QByteArray out(4, '\0');
    qToBigEndian<quint32>(quint32(pData.size()), out.data());
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(crc32(pType + pData), crc.data());
    return out + pType + pData + crc;
}

// A PNG whose header says 20,000 x 20,000 (1.6 GB decoded): a few hundred bytes.
QByteArray hugePng()
{
    // Width and height take bytes 0 to 7. The last three bytes stay zero: the default compression
    // and filter methods, and no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(20000, header.data());
    qToBigEndian<quint32>(20000, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 6; // RGBA
    // Signature 8, IHDR 25, IDAT 20 and IEND 12 make 65 bytes, so only the size in the header can
    // warn a reader of what decoding would take.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) +
           chunk("IDAT", QByteArray::fromHex("789c030000000001")) + chunk("IEND", QByteArray());
}

QByteArray ok(const QByteArray &pType, const QByteArray &pBody)
{
    return HttpTestServer::response(200, pType, pBody);
}

} // namespace

// Qt Test calls init() before each test function and each data row, so every case gets its own
// server, empty cache folder and fetcher.
class TestLogoFetch : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void decoded_data();
    void decoded();
    void iconLinksOfAPage();
    void fromEachSource_data();
    void fromEachSource();
    void aSilentServerHoldsNoOtherBack();
    void hostileLogosStaySmall();

private:
    // Members are destroyed in reverse order: the fetcher goes first, while its cache folder and
    // the server still exist.
    std::unique_ptr<HttpTestServer> server_;
    std::unique_ptr<QTemporaryDir> cache_;
    std::unique_ptr<LogoFetch> fetch_;
};

// Sets up one address for each kind of answer. The pictures differ in size so that the size of the
// kept logo tells which of them was used. The cache must be new each time, because
// fromEachSource() uses the same key in all its rows and a kept logo is not fetched again.
void TestLogoFetch::init()
{
    server_ = std::make_unique<HttpTestServer>();
    QVERIFY(server_->listen());
    server_->routeReply("/logo.png", ok("image/png", imageBytes({300, 150}, "PNG")));
    server_->routeReply("/touch.png", ok("image/png", imageBytes({180, 180}, "PNG", Qt::blue)));
    server_->routeReply("/favicon.ico", ok("image/x-icon", imageBytes({32, 32}, "ICO")));
    // The touch icon comes after the favicon, has a relative address and names href before rel; it
    // must be chosen all the same. The stylesheet link must not be taken for an icon.
    server_->routeReply("/page.html",
                        ok("text/html", "<html><head><link rel=\"stylesheet\" href=\"/s.css\">"
                                        "<link rel='shortcut icon' href='/favicon.ico'>"
                                        "<link href=\"touch.png\" rel=\"apple-touch-icon\">"
                                        "</head></html>"));
    server_->routeReply("/plain.html", ok("text/html", "<html><head></head></html>"));
    server_->routeReply("/huge.png", ok("image/png", hugePng()));
    server_->routeReply("/logo.svg",
                        ok("image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg' width='64' "
                                            "height='64'><rect width='64' height='64'/></svg>"));
    // 9437184 is 9 x 1024 x 1024, and the header announces that full length.
    server_->routeFiller("/nine.png",
                         "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 9437184"
                         "\r\n\r\n",
                         9437184);
    server_->routeReply(
        "/local.png",
        HttpTestServer::response(302, "text/plain", "", "Location: file:///etc/hostname\r\n"));
    server_->routeSilent("/silent.png");
    cache_ = std::make_unique<QTemporaryDir>();
    fetch_ = std::make_unique<LogoFetch>(cache_->filePath("logos"), "test");
}

void TestLogoFetch::decoded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("size"); // invalid: refused
    // The longer side goes from 300 to 64, and the shorter by the same factor from 150 to 32. The
    // next row is already below 64 and must not be enlarged.
    QTest::addRow("a wide PNG") << imageBytes({300, 150}, "PNG") << QSize(64, 32);
    QTest::addRow("a small JPEG") << imageBytes({40, 20}, "JPEG") << QSize(40, 20);
    QTest::addRow("an ICO") << imageBytes({32, 32}, "ICO") << QSize(32, 32);
    QTest::addRow("a BMP") << imageBytes({16, 16}, "BMP") << QSize(16, 16);
    // The length is given because the bytes contain zeros, at the first of which a plain C string
    // would end. The literal is broken before "D" because D is a hex digit and would otherwise
    // become part of the \x02 escape.
    QTest::addRow("a GIF") << QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00"
                                         "\x00!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01"
                                         "\x00\x01\x00\x00\x02\x02"
                                         "D\x01\x00;",
                                         43)
                           << QSize(1, 1);
    QTest::addRow("20,000 x 20,000") << hugePng() << QSize();
    QTest::addRow("an SVG") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>") << QSize();
    QTest::addRow("HTML") << QByteArray("<html></html>") << QSize();
    // Signature and IHDR are the first 33 bytes and survive the cut, so the header still gives a
    // harmless 64 x 64. It is the decoding that has to fail.
    QTest::addRow("cut short") << imageBytes({64, 64}, "PNG").left(60) << QSize();
}

// Decoded only when it is a raster format we read and its header's size is
// bounded; scaled to 64 pixels on its longer side.
void TestLogoFetch::decoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, size);
    QString why;
    const QImage logo = decodeLogo(bytes, LogoFetch::logoSide, &why);
    // An invalid expected size stands for a refusal, so the image must be null in exactly those
    // rows.
    QCOMPARE(logo.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(logo.size(), size);
    // A reason is given for each refusal and none for a logo that was decoded.
    QCOMPARE(why.isEmpty(), size.isValid());
}

// Needs no server. The touch icon is expected first although it stands second in the page, and tag
// and attribute names count in either case, with or without quotes. "t.png" is resolved against
// /station/, "/i.png" against the host. Links with file: or javascript: addresses are dropped.
void TestLogoFetch::iconLinksOfAPage()
{
    const QUrl page("http://radio.example/station/page.html");
    const QList<QUrl> links =
        iconLinks("<head><LINK REL=icon href=/i.png><link rel=\"apple-touch-icon\" href=\"t.png\">"
                  "<link rel=\"icon\" href=\"file:///etc/passwd\"><link rel=\"icon\" "
                  "href=\"javascript:alert(1)\"><link rel=\"stylesheet\" href=\"s.css\"></head>",
                  page);
    QCOMPARE(links, (QList<QUrl>{QUrl("http://radio.example/station/t.png"),
                                 QUrl("http://radio.example/i.png")}));
}

// An empty image or page becomes an empty QUrl, meaning that source is not offered. The size shows
// who delivered: 64 x 32 is /logo.png, 64 x 64 the touch icon and 32 x 32 the favicon.
void TestLogoFetch::fromEachSource_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("size"); // invalid: no logo
    QTest::addRow("the directory's favicon") << "/logo.png"
                                             << "" << QSize(64, 32);
    QTest::addRow("a page's apple-touch-icon") << ""
                                               << "/page.html" << QSize(64, 64);
    QTest::addRow("a page without links: /favicon.ico") << ""
                                                        << "/plain.html" << QSize(32, 32);
    QTest::addRow("a 404, then the page") << "/gone.png"
                                          << "/page.html" << QSize(64, 64);
    QTest::addRow("a 404 and nothing else") << "/gone.png"
                                            << "" << QSize();
    QTest::addRow("a 9 MB answer") << "/nine.png"
                                   << "" << QSize();
    QTest::addRow("20,000 x 20,000") << "/huge.png"
                                     << "" << QSize();
    QTest::addRow("an SVG") << "/logo.svg"
                            << "" << QSize();
    QTest::addRow("a redirect to a local file") << "/local.png"
                                                << "" << QSize();
}

void TestLogoFetch::fromEachSource()
{
    QFETCH(QString, image);
    QFETCH(QString, page);
    QFETCH(QSize, size);
    // Both spies have to exist before fetch(), or a signal sent early would be missed.
    QSignalSpy ready(fetch_.get(), &LogoFetch::logoReady);
    QSignalSpy missing(fetch_.get(), &LogoFetch::logoMissing);
    fetch_->fetch("http://station/stream", image.isEmpty() ? QUrl() : server_->url(image),
                  page.isEmpty() ? QUrl() : server_->url(page));
    if (!size.isValid()) {
        // Every request answered, and nothing kept.
        QTRY_COMPARE_WITH_TIMEOUT(missing.count(), 1, 5000);
        // Shows that a request went out, so the logo is missing because of the answer and not
        // because nothing was asked.
        QVERIFY(!server_->requestHeads.isEmpty());
        QCOMPARE(ready.count(), 0);
        QVERIFY(fetch_->cachedFile("http://station/stream").isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    // The signal's first argument is the key, the second the path of the kept file.
    const QString file = ready.at(0).at(1).toString();
    QCOMPARE(file, fetch_->cachedFile("http://station/stream"));
    QVERIFY(file.startsWith(cache_->filePath("logos")));
    QCOMPARE(QImage(file).size(), size);
    // Kept: not looked for again.
    const int requests = server_->requestHeads.size();
    // This address would deliver a logo, so an unchanged request count can only come from the kept
    // file. The 200 ms give an unwanted request time to arrive.
    fetch_->fetch("http://station/stream", server_->url("/logo.png"), QUrl());
    QTest::qWait(200);
    QCOMPARE(server_->requestHeads.size(), requests);
}

// At most a few at once: servers that never answer hold their places until
// their time is up, and the one that answers waits its turn, but it comes.
void TestLogoFetch::aSilentServerHoldsNoOtherBack()
{
    // One second keeps the test short: even if the five silent requests ran one after another,
    // they would be over in about 5 seconds, within the 10 allowed below.
    fetch_->setTimeoutMs(1000);
    QSignalSpy ready(fetch_.get(), &LogoFetch::logoReady);
    QSignalSpy missing(fetch_.get(), &LogoFetch::logoMissing);
    // The silent requests are queued first and under different keys, so each counts as a logo of
    // its own.
    for (int i = 0; i < 5; ++i)
        fetch_->fetch(QStringLiteral("silent %1").arg(i), server_->url("/silent.png"), QUrl());
    fetch_->fetch("answers", server_->url("/logo.png"), QUrl());
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 10000);
    QCOMPARE(ready.at(0).at(0).toString(), QStringLiteral("answers"));
    QTRY_COMPARE_WITH_TIMEOUT(missing.count(), 5, 10000);
    QCOMPARE(ready.count(), 1);
}

// What a 9 MB answer and a PNG that says it is 20,000 x 20,000 cost: the
// process's peak memory grows by far less than either would take.
void TestLogoFetch::hostileLogosStaySmall()
{
    QSignalSpy ready(fetch_.get(), &LogoFetch::logoReady);
    fetch_->fetch("warm", server_->url("/logo.png"), QUrl()); // the network's own start-up
    QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 5000);
    QFile refs("/proc/self/clear_refs");
    // Writing 5 makes Linux set the peak, VmHWM, back to the present resident size. Where that is
    // impossible the peak could stem from earlier work, so the test is skipped.
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        QSKIP("the kernel does not reset the peak of resident memory");
    // QFile buffers what is written; closing hands it to the kernel before anything is measured.
    refs.close();
    // Reads one field of the status file: "VmRSS:   1234 kB" gives 1234 x 1024 bytes, and -1 means
    // there is no such line.
    const auto resident = [](const QByteArray &pField) {
        QFile status("/proc/self/status");
        status.open(QIODevice::ReadOnly);
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(pField + ':'))
                return line.mid(pField.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
        }
        return qint64(-1);
    };
    QSignalSpy missing(fetch_.get(), &LogoFetch::logoMissing);
    const qint64 before = resident("VmRSS");
    const int requests = server_->requestHeads.size();
    fetch_->fetch("nine", server_->url("/nine.png"), QUrl());
    fetch_->fetch("huge", server_->url("/huge.png"), QUrl());
    QTRY_COMPARE_WITH_TIMEOUT(missing.count(), 2, 5000);
    // Exactly one request for each logo: both reached the server, so low memory use is not due to
    // nothing being fetched, and neither was tried again.
    QCOMPARE(server_->requestHeads.size(), requests + 2);
    const qint64 peak = resident("VmHWM");
    qInfo("a 9 MB answer and a 20,000 x 20,000 PNG: peak memory grew by %.1f MB",
          (peak - before) / 1e6);
    QCOMPARE(ready.count(), 1);
    // 16 MiB is about one percent of the 1.6 GB that the decoded picture would fill.
    QVERIFY2(peak - before < 16 * 1024 * 1024,
             qPrintable(QString("grew by %1 MB").arg((peak - before) / 1e6)));
}

// The class is declared in a .cpp file, so the code moc generates for it has to be included after
// it.
QTEST_MAIN(TestLogoFetch)
#include "tst_logofetch.moc"

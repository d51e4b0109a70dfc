// The spectrum button of the real window on a real Icecast stream, heard through
// the null sink: bars for the tone, a click for each mode, grey after Stop, "No
// sound" for a silent stream, and no drawing while nobody can see the window.
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include "tests/engine/playbackfixture.h"
#include "tests/support/icecastserver.h"
#include "tests/support/preconditions.h"
#include "tests/support/pulsemonitor.h"
#include "tests/support/pump.h"
#include "widgets/graphicsbutton.h"
#include "ui/mainwindow.h"
#include "ui/spectrumrenderer.h"

using testsupport::IcecastServer;
using testsupport::PulseMonitor;
using testsupport::pumpUntil;

namespace {

const QString kToneMount = QStringLiteral("/tone.mp3");
const QString kSilentMount = QStringLiteral("/silent.mp3");
const QRgb kPanelGrey = qRgb(212, 208, 200);

// The band of 1000 Hz: FFT bins 39 to 55, columns 99 to 106 of the picture.
constexpr int kToneBand = 11;

bool isGrey(QRgb pPixel)
{
    return pPixel == kPanelGrey;
}

// A bar pixel: green at the foot to red at the top, never blue.
bool isBarColour(QRgb pPixel)
{
    return qBlue(pPixel) == 0 && qRed(pPixel) + qGreen(pPixel) > 200;
}

// Whether the null sink plays the tone now, within 5 s. Until it does, the output
// takes nothing after its first block (an idle null sink may hold a new stream for
// up to two seconds), so every tick shows that same block.
} // namespace

class TestMainWindowSpectrum : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void barsShowTheTone();
    void clicksCycleTheModes();
    void stopGreysThePicture();
    void silentStreamReadsNoSound();
    void nothingIsDrawnWhileNobodyLooks_data();
    void nothingIsDrawnWhileNobodyLooks();

private:
    bool play(const QString &pMount);
    graphicsButton *button() const;
    // What the button shows, at the picture's own size: one pixel per picture pixel.
    QImage shown() const;
    QImage picture() const { return button()->currentImage()->copy(); }
    // The height of band pBand's bar as the button shows it.
    int bandHeight(const QImage &pShown, int pBand) const;
    bool waitForToneBars();

    IcecastServer icecast;
    playbacktest::PlaybackFixture fixture;
};

void TestMainWindowSpectrum::initTestCase()
{
    playbacktest::initTestProgram();
    WAVORIA_SKIP_UNLESS_INSTALLED(IcecastServer::tools());
    QString error;
    QVERIFY2(icecast.start({{kToneMount, "mp3", 1000}, {kSilentMount, "mp3", 0}}, &error),
             qPrintable(error));
}

void TestMainWindowSpectrum::cleanup()
{
    playbacktest::printTracesIfFailed();
    fixture.destroy();
}

bool TestMainWindowSpectrum::play(const QString &pMount)
{
    const QByteArray list = "Local\n Spectrum Test\t\t" + icecast.url(pMount).toUtf8() + "\t\n";
    if (!fixture.create(list))
        return false;
    fixture.pressPlay(QStringLiteral("Spectrum Test"));
    return pumpUntil([&] { return fixture.window()->playing(); }, 15000);
}

graphicsButton *TestMainWindowSpectrum::button() const
{
    return fixture.window()->findChild<graphicsButton *>(QStringLiteral("specButton"));
}

QImage TestMainWindowSpectrum::shown() const
{
    // The button scales the picture to its own size: sample the centre of each
    // picture pixel on the button.
    const QImage grab = button()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage image(SpectrumRenderer::width, SpectrumRenderer::height, QImage::Format_RGB32);
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            image.setPixel(col, row,
                           grab.pixel((2 * col + 1) * grab.width() / (2 * image.width()),
                                      (2 * row + 1) * grab.height() / (2 * image.height())));
    return image;
}

int TestMainWindowSpectrum::bandHeight(const QImage &pShown, int pBand) const
{
    const int column = 9 * pBand + 4;
    int h = 0;
    while (h < pShown.height() && isBarColour(pShown.pixel(column, pShown.height() - 1 - h)))
        ++h;
    return h;
}

// The tone's band stands well above every other band.
bool TestMainWindowSpectrum::waitForToneBars()
{
    return pumpUntil(
        [&] {
            const QImage image = shown();
            const int tone = bandHeight(image, kToneBand);
            for (int band = 0; band < SpectrumRenderer::bandCount; ++band)
                if (band != kToneBand && bandHeight(image, band) > tone / 2)
                    return false;
            return tone > 60;
        },
        5000);
}

void TestMainWindowSpectrum::barsShowTheTone()
{
    QVERIFY(play(kToneMount));
    QVERIFY(waitForToneBars());
    const QImage image = shown();
    // Grey above the bar and in the gap column after each band; no overlay text.
    QVERIFY(isGrey(image.pixel(9 * kToneBand + 4, 0)));
    QVERIFY(isGrey(image.pixel(9 * kToneBand + 8, SpectrumRenderer::height - 1)));
    QCOMPARE(button()->overlay(), QString());
}

void TestMainWindowSpectrum::clicksCycleTheModes()
{
    PulseMonitor monitor;
    QVERIFY(monitor.start());
    QVERIFY(play(kToneMount));
    QVERIFY(waitForToneBars());
    // The spectrogram draws a column per tick from what the output took last.
    QVERIFY(pumpUntil(
        [&] {
            const double tone = PulseMonitor::toneAtEnd(monitor.recorded(), 100, 0.02);
            return qAbs(tone - 1000.0) <= 5.0;
        },
        5000));
    graphicsButton *spec = button();

    // Spectrogram: scrolls in over black, a grey cursor column after the newest one.
    QTest::mouseClick(spec, Qt::LeftButton);
    QVERIFY(pumpUntil(
        [&] {
            const QImage image = picture();
            return image.pixelIndex(10, 0) != 0 && image.pixelIndex(170, 0) == 0;
        },
        3000));
    {
        const QImage image = picture();
        int cursor = -1;
        for (int col = 0; col < SpectrumRenderer::width && cursor < 0; ++col)
            if (image.pixelIndex(col, 0) == 255 && image.pixelIndex(col, 126) == 255)
                cursor = col;
        QVERIFY(cursor >= 10);
        // In the columns drawn so far the tone's bin 46 is bright and the quiet top
        // bins stay dark blue. A tick that read an output starved by a loaded
        // machine shows silence, so the tone need only be in most columns.
        int toneColumns = 0;
        for (int col = 0; col < cursor; ++col) {
            const int top = image.pixelIndex(col, 126 - 120);
            QVERIFY2(top >= 128 && top < 140,
                     qPrintable(QString("column %1: %2").arg(col).arg(top)));
            toneColumns += image.pixelIndex(col, 126 - 45) > 200;
        }
        QVERIFY2(toneColumns > cursor / 2,
                 qPrintable(QString("%1 of %2 columns").arg(toneColumns).arg(cursor)));
    }

    // Waveform: both channels carry the tone, so the right one's red trace covers
    // the left one's green, spanning rows either side of the middle.
    QTest::mouseClick(spec, Qt::LeftButton);
    QVERIFY(pumpUntil([&] { return picture().pixelIndex(0, 0) == 255; }, 2000));
    {
        const QImage image = picture();
        int top = 127, bottom = -1, other = 0;
        for (int row = 0; row < SpectrumRenderer::height; ++row)
            for (int col = 0; col < SpectrumRenderer::width; ++col) {
                const int index = image.pixelIndex(col, row);
                if (index == 127) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                } else if (index != 255) {
                    ++other;
                }
            }
        QCOMPARE(other, 0);
        QVERIFY2(top < 50 && bottom > 76, qPrintable(QString("%1 %2").arg(top).arg(bottom)));
    }

    // Bars: bin 46 in column 90 is the tallest.
    QTest::mouseClick(spec, Qt::LeftButton);
    QVERIFY(pumpUntil(
        [&] {
            const QImage image = shown();
            int tallest = 0, height = 0;
            for (int col = 0; col < SpectrumRenderer::width; col += 2) {
                int h = 0;
                while (h < image.height() && isBarColour(image.pixel(col, image.height() - 1 - h)))
                    ++h;
                if (h > height) {
                    height = h;
                    tallest = col;
                }
            }
            return (tallest == 90 || tallest == 92) && height > 60;
        },
        2000));

    // And round to the twenty bands.
    QTest::mouseClick(spec, Qt::LeftButton);
    QVERIFY(waitForToneBars());
}

void TestMainWindowSpectrum::stopGreysThePicture()
{
    QVERIFY(play(kToneMount));
    QVERIFY(waitForToneBars());
    fixture.window()->findChild<QPushButton *>(QStringLiteral("pbPlay"))->click();
    QVERIFY(pumpUntil([&] { return !fixture.window()->playing(); }, 5000));

    // Grey on the button, and it stays so: no tick draws after Stop.
    const QImage image = shown();
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col)
            QVERIFY2(isGrey(image.pixel(col, row)), qPrintable(QString("%1,%2").arg(col).arg(row)));
    QTest::qWait(200);
    QImage grey(SpectrumRenderer::width, SpectrumRenderer::height, QImage::Format_Indexed8);
    grey.setColorTable(picture().colorTable());
    grey.fill(255);
    QCOMPARE(picture(), grey);
}

void TestMainWindowSpectrum::silentStreamReadsNoSound()
{
    QVERIFY(play(kSilentMount));
    QCOMPARE(button()->overlay(), QString());
    // 21 quiet ticks of 50 ms after buffering; no bar in the meantime.
    QVERIFY(pumpUntil([&] { return button()->overlay() == QStringLiteral("No sound"); }, 3000));
    const QImage image = shown();
    for (int band = 0; band < SpectrumRenderer::bandCount; ++band)
        QCOMPARE(bandHeight(image, band), 0);
}

void TestMainWindowSpectrum::nothingIsDrawnWhileNobodyLooks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("hidden in the tray") << "hide";
    QTest::addRow("minimised") << "minimise";
    // As a window manager does with a window on another workspace.
    QTest::addRow("unmapped") << "unmap";
}

// The spectrogram changes on every tick that draws: while the window cannot be
// seen the picture stays as it was, and it moves again once the window is back.
void TestMainWindowSpectrum::nothingIsDrawnWhileNobodyLooks()
{
    QFETCH(QString, how);
    QVERIFY(play(kToneMount));
    QVERIFY(waitForToneBars());
    QTest::mouseClick(button(), Qt::LeftButton);
    MainWindow *window = fixture.window();
    const QString id = QString::number(window->winId());

    if (how == "hide")
        window->hide();
    else if (how == "minimise")
        window->showMinimized();
    else
        QCOMPARE(QProcess::execute("xdotool", {"windowunmap", "--sync", id}), 0);
    QTest::qWait(100);
    const QImage before = picture();
    QTest::qWait(500);
    QCOMPARE(picture(), before);
    QVERIFY(window->playing());

    if (how == "unmap")
        QCOMPARE(QProcess::execute("xdotool", {"windowmap", "--sync", id}), 0);
    else
        window->showNormal();
    QVERIFY(pumpUntil([&] { return picture() != before; }, 1000));
}

QTEST_MAIN(TestMainWindowSpectrum)
#include "tst_mainwindowspectrum.moc"

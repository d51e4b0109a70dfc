/*
 * Checks SpectrumRenderer pixel by pixel in its four modes: bars, bands, spectrogram and waveform.
 * A test puts the renderer in a mode, feeds it FFT magnitudes or raw samples, copies its indexed
 * image into a Picture and compares that with a Picture painted by hand. The helpers
 * barMagnitude() and spectrogramMagnitude() invert the renderer's scaling, so a table can name the
 * height or colour it wants. Order matters within a test: changing mode blanks the image to black,
 * so the mode is chosen before drawing, and the spectrogram keeps its columns from one drawing to
 * the next.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <QtTest>

#include "ui/spectrumrenderer.h"

// Every drawing is checked as a whole picture against one built here from a few
// hand-worked values: bars, lines and columns on a grey or black field.
namespace {

// Each of the 127 rows has its own bar colour: palette index 1 at the bottom, 127 at the top. That
// is why a bar's height and the index of its top pixel are the same number.
constexpr int W = SpectrumRenderer::width;
constexpr int H = SpectrumRenderer::height;
constexpr uchar grey = 255;
constexpr uchar green = 18; // the waveform's left channel
constexpr uchar red = 127;  // its right channel
const float notANumber = std::numeric_limits<float>::quiet_NaN();
const float infinity = std::numeric_limits<float>::infinity();

using Bins = QVector<QPair<int, float>>;  // FFT bin, magnitude
using Heights = QVector<QPair<int, int>>; // column or band, bar height
using Lines = QVector<QPair<int, uchar>>; // row, palette index

// The magnitude that a bar of height h stands for: sqrt(m) x 381 - 4 = h.
float barMagnitude(int h)
{
    // For h = 50 this is (54 / 381) squared, about 0.0201. Passing 0 gives a small positive
    // magnitude, (4 / 381) squared, which is not the same as an empty bin at height -4.
    return float(std::pow((h + 4) / 381.0, 2));
}

// The magnitude whose spectrogram value is v: sqrt(m) x 381 = v.
float spectrogramMagnitude(int v)
{
    return float(std::pow(v / 381.0, 2));
}

// A plain copy of the image's palette indices, row by row from the top, without the colour table.
// Positions are not checked, so callers keep rows within 0 to 126 and columns within 0 to 179.
struct Picture
{
    std::vector<uchar> px;

    explicit Picture(uchar pFill = grey) : px(W * H, pFill) {}
    explicit Picture(const QImage &pImage) : px(W * H)
    {
        for (int row = 0; row < H; ++row)
            for (int col = 0; col < W; ++col)
                px[row * W + col] = pImage.constScanLine(row)[col];
    }
    uchar &at(int row, int col) { return px[row * W + col]; }
    uchar at(int row, int col) const { return px[row * W + col]; }
    void bar(int col, int h)
    {
        // Painted from the bottom row up: a height of 3 puts 1, 2 and 3 in rows 126, 125 and 124.
        // A height of 0 or less paints nothing.
        for (int k = 1; k <= h; ++k)
            at(H - k, col) = uchar(k);
    }
    void line(int row, uchar colour)
    {
        for (int col = 0; col < W; ++col)
            at(row, col) = colour;
    }
};

// A readable failure: how many pixels differ and the first one.
bool samePicture(const Picture &actual, const Picture &expected)
{
    int differing = 0;
    QString first;
    for (int i = 0; i < W * H; ++i) {
        if (actual.px[i] != expected.px[i] && differing++ == 0)
            first = QString("row %1 column %2: %3, expected %4")
                        .arg(i / W)
                        .arg(i % W)
                        .arg(actual.px[i])
                        .arg(expected.px[i]);
    }
    if (differing)
        qWarning().noquote() << differing << "pixels differ, first at" << first;
    return differing == 0;
}

// The height of a well-formed bar in a column (grey above it, k at row 127 - k),
// or -1 if the column holds anything else.
int barHeightAt(const Picture &picture, int col)
{
    // The climb ends at the first pixel that breaks the sequence 1, 2, 3; everything from there up
    // must be grey, so a gap or a stray pixel gives -1 rather than a short bar. An empty grey
    // column gives 0.
    int h = 0;
    while (h < H && picture.at(H - 1 - h, col) == uchar(h + 1))
        ++h;
    for (int row = H - 1 - h; row >= 0; --row)
        if (picture.at(row, col) != grey)
            return -1;
    return h;
}

std::vector<float> fftWith(const Bins &bins)
{
    std::vector<float> fft(SpectrumRenderer::fftSize, 0.0f);
    for (const auto &[bin, magnitude] : bins)
        fft[bin] = magnitude;
    return fft;
}

// What the library hands over for a 1 kHz sine at 44.1 kHz: magnitudes of a
// Hann-windowed 2048-point transform, scaled so a full-scale sine peaks near 1.
std::vector<float> sineFft(double amplitude)
{
    // The transform is worked out directly from its definition, so the input does not depend on an
    // FFT library. Bin k lies at k x 44100 / 2048 Hz, which puts 1000 Hz between bins 46 and 47.
    constexpr int n = 2048;
    std::vector<double> cosines(n), sines(n), x(n);
    for (int i = 0; i < n; ++i) {
        cosines[i] = std::cos(2 * M_PI * i / n);
        sines[i] = std::sin(2 * M_PI * i / n);
        const double hann = 0.5 - 0.5 * cosines[i];
        x[i] = amplitude * std::sin(2 * M_PI * 1000.0 * i / 44100.0) * hann;
    }
    std::vector<float> fft(SpectrumRenderer::fftSize);
    for (int k = 0; k < SpectrumRenderer::fftSize; ++k) {
        double re = 0, im = 0;
        for (int i = 0; i < n; ++i) {
            re += x[i] * cosines[(size_t(k) * i) % n];
            im -= x[i] * sines[(size_t(k) * i) % n];
        }
        // A sine of amplitude a on an exact bin sums to a x 512: half of a, times the Hann
        // window's sum of 1024. Doubling and dividing by 1024 gives a back.
        fft[k] = float(std::hypot(re, im) * 2 / 1024);
    }
    return fft;
}

// Clicks through the cycle with nextMode(), and each click leaves a black picture. If the mode is
// already set, nothing is clicked and the picture stays as it was. A mode outside the cycle would
// loop for ever.
void selectMode(SpectrumRenderer &renderer, int mode)
{
    while (renderer.mode() != mode)
        renderer.nextMode();
}

} // namespace

class TestSpectrumRenderer : public QObject
{
    Q_OBJECT
private slots:
    void startsGreyInBandMode();
    void palette_data();
    void palette();
    void silence_data();
    void silence();
    void quietDetection_data();
    void quietDetection();
    void bars_data();
    void bars();
    void bands_data();
    void bands();
    void bandBins();
    void sineLightsItsBand_data();
    void sineLightsItsBand();
    void spectrogramValue_data();
    void spectrogramValue();
    void spectrogramRowsAndScrolling();
    void waveform_data();
    void waveform();
    void waveformJoinsSteps();
    void modeCycleClearsToBlack();
};

void TestSpectrumRenderer::startsGreyInBandMode()
{
    SpectrumRenderer renderer;
    const QImage &image = renderer.image();
    QCOMPARE(image.size(), QSize(180, 127));
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QCOMPARE(image.colorCount(), 256);
    QCOMPARE(renderer.mode(), int(SpectrumRenderer::Bands));
    QVERIFY(samePicture(Picture(image), Picture(grey)));
    QVERIFY(!renderer.showsNoSound());
}

// Up to 127 the rows fit a run from green to red: index k is (2k, 256 - 2k, 0). From 128 they fit
// ramps of 32 entries in steps of 8: black to blue, blue to magenta, magenta to yellow, yellow
// towards white. Index 159 is 31 steps in, so its blue is 248. The last three entries are fixed
// colours in place of the ramp's end.
void TestSpectrumRenderer::palette_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QRgb>("colour");
    QTest::addRow("0 black") << 0 << qRgb(0, 0, 0);
    QTest::addRow("1 bar foot green") << 1 << qRgb(2, 254, 0);
    QTest::addRow("127 bar top red") << 127 << qRgb(254, 2, 0);
    QTest::addRow("128 darkest blue") << 128 << qRgb(0, 0, 0);
    QTest::addRow("159") << 159 << qRgb(0, 0, 248);
    QTest::addRow("160") << 160 << qRgb(0, 0, 255);
    QTest::addRow("191") << 191 << qRgb(248, 0, 255);
    QTest::addRow("192") << 192 << qRgb(255, 0, 248);
    QTest::addRow("223") << 223 << qRgb(255, 248, 0);
    QTest::addRow("224") << 224 << qRgb(255, 255, 0);
    QTest::addRow("252") << 252 << qRgb(255, 255, 224);
    QTest::addRow("253 replaced") << 253 << qRgb(255, 128, 128);
    QTest::addRow("254 replaced") << 254 << qRgb(112, 112, 255);
    QTest::addRow("255 replaced: the panel grey") << 255 << qRgb(212, 208, 200);
}

void TestSpectrumRenderer::palette()
{
    QFETCH(int, index);
    QFETCH(QRgb, colour);
    SpectrumRenderer renderer;
    QCOMPARE(QColor(renderer.image().color(index)), QColor(colour));
}

void TestSpectrumRenderer::silence_data()
{
    QTest::addColumn<int>("mode");
    QTest::addRow("bars") << int(SpectrumRenderer::Bars);
    QTest::addRow("bands") << int(SpectrumRenderer::Bands);
    QTest::addRow("spectrogram") << int(SpectrumRenderer::Spectrogram);
    QTest::addRow("waveform") << int(SpectrumRenderer::Waveform);
}

// Silence draws no bar (the -4 keeps zero below the first row), a dark spectrogram
// and a flat waveform; "No sound" comes with the 21st quiet tick and not before.
void TestSpectrumRenderer::silence()
{
    QFETCH(int, mode);
    SpectrumRenderer renderer;
    selectMode(renderer, mode);
    const std::vector<float> fft(SpectrumRenderer::fftSize, 0.0f);
    const std::vector<float> samples(2 * 360, 0.0f);

    for (int tick = 1; tick <= 25; ++tick) {
        if (renderer.drawsFromFft())
            renderer.drawFft(fft.data());
        else
            renderer.drawWaveform(samples, 2, 0.05f);
        renderer.noteSound(false);

        Picture expected(grey);
        // The spectrogram adds one column a tick and keeps the earlier ones, so after tick 3
        // columns 0 to 2 are dark and the cursor stands in column 3. The other modes must show a
        // whole grey field again after each drawing.
        if (mode == SpectrumRenderer::Spectrogram) {
            expected = Picture(0); // the mode change left it black
            for (int col = 0; col < tick; ++col)
                for (int row = 0; row < H; ++row)
                    expected.at(row, col) = 128;
            for (int row = 0; row < H; ++row)
                expected.at(row, tick) = grey; // the cursor
        } else if (mode == SpectrumRenderer::Waveform) {
            expected.line(63, red); // red drawn over green
        }
        QVERIFY2(samePicture(Picture(renderer.image()), expected),
                 qPrintable(QString::number(tick)));
        QCOMPARE(renderer.showsNoSound(), tick >= 21);
    }
}

// The rows circle the limit: 20 quiet ticks are too few, 21 are enough, and one sound tick both
// ends the state and puts the count back to zero. Forty quiet ticks split by a sound are thus not
// enough.
void TestSpectrumRenderer::quietDetection_data()
{
    // One character per tick: q quiet, s sound.
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<bool>("noSound");
    QTest::addRow("20 quiet") << QString(20, 'q') << false;
    QTest::addRow("21 quiet") << QString(21, 'q') << true;
    QTest::addRow("sound restarts the count") << QString(20, 'q') + 's' + QString(20, 'q') << false;
    QTest::addRow("sound ends No sound") << QString(30, 'q') + 's' << false;
    QTest::addRow("quiet again after sound") << QString(30, 'q') + 's' + QString(21, 'q') << true;
}

void TestSpectrumRenderer::quietDetection()
{
    QFETCH(QString, ticks);
    QFETCH(bool, noSound);
    SpectrumRenderer renderer;
    for (const QChar c : ticks)
        renderer.noteSound(c == 's');
    QCOMPARE(renderer.showsNoSound(), noSound);
}

// Between two bars lies a column with their mean, and an empty neighbour pulls it down with its
// negative height. A bar of 50 beside empty bins gives (50 - 4) / 2 = 23, and one of 7 gives 1.
void TestSpectrumRenderer::bars_data()
{
    QTest::addColumn<Bins>("bins");
    QTest::addColumn<Heights>("columns");
    // Bin b is drawn in column 2(b - 1); an empty bin counts as height -4.
    QTest::addRow("one bin, half height beside it")
        << Bins{{46, barMagnitude(50)}} << Heights{{90, 50}, {89, 23}, {91, 23}};
    QTest::addRow("the first bin has no column before it")
        << Bins{{1, barMagnitude(30)}} << Heights{{0, 30}, {1, 13}};
    QTest::addRow("the mean between bars rounds down")
        << Bins{{10, barMagnitude(7)}, {11, barMagnitude(4)}}
        << Heights{{18, 7}, {20, 4}, {17, 1}, {19, 5}};
    QTest::addRow("a sum of 2 draws one pixel between")
        << Bins{{20, barMagnitude(2)}, {21, barMagnitude(0)}} << Heights{{38, 2}, {39, 1}};
    QTest::addRow("a sum of 1 draws nothing between")
        << Bins{{20, barMagnitude(1)}, {21, barMagnitude(0)}} << Heights{{38, 1}};
    // Capping comes before the mean: column 175 is (127 - 4) / 2 = 61, whereas the uncapped height
    // of bin 89 would have filled it to the top.
    QTest::addRow("loud bins are capped at the top row")
        << Bins{{90, 4.0f}, {89, infinity}}
        << Heights{{176, 127}, {178, 127}, {175, 61}, {177, 127}};
    QTest::addRow("bins past 90 and bin 0 are not drawn")
        << Bins{{0, 4.0f}, {91, 4.0f}, {500, 4.0f}} << Heights{};
    QTest::addRow("NaN and negative magnitudes draw nothing")
        << Bins{{5, notANumber}, {6, -1.0f}} << Heights{};
}

void TestSpectrumRenderer::bars()
{
    QFETCH(Bins, bins);
    QFETCH(Heights, columns);
    SpectrumRenderer renderer;
    selectMode(renderer, SpectrumRenderer::Bars);
    // The temporary vector lives until the end of the full expression, so the pointer is valid
    // during drawFft() and not after it.
    renderer.drawFft(fftWith(bins).data());

    Picture expected(grey);
    for (const auto &[col, h] : columns)
        expected.bar(col, h);
    QVERIFY(samePicture(Picture(renderer.image()), expected));
}

void TestSpectrumRenderer::bands_data()
{
    QTest::addColumn<Bins>("bins");
    QTest::addColumn<Heights>("bands");
    QTest::addRow("bin 1 alone is the first band")
        << Bins{{1, barMagnitude(40)}} << Heights{{0, 40}};
    QTest::addRow("a band shows its loudest bin")
        << Bins{{39, barMagnitude(10)}, {47, barMagnitude(60)}, {55, barMagnitude(30)}}
        << Heights{{11, 60}};
    // Bins 38 and 56 lie just outside band 11, which covers 39 to 55, so they light bands 10 and
    // 12 and leave 11 empty.
    QTest::addRow("bins either side of a band")
        << Bins{{38, barMagnitude(20)}, {56, barMagnitude(25)}} << Heights{{10, 20}, {12, 25}};
    QTest::addRow("the last band reaches bin 1023, capped")
        << Bins{{1023, 4.0f}} << Heights{{19, 127}};
    QTest::addRow("bin 0 is not used") << Bins{{0, 4.0f}} << Heights{};
}

void TestSpectrumRenderer::bands()
{
    QFETCH(Bins, bins);
    QFETCH(Heights, bands);
    SpectrumRenderer renderer;
    renderer.drawFft(fftWith(bins).data());

    // Eight columns a band, the ninth stays grey.
    Picture expected(grey);
    for (const auto &[band, h] : bands)
        for (int col = 9 * band; col < 9 * band + 8; ++col)
            expected.bar(col, h);
    QVERIFY(samePicture(Picture(renderer.image()), expected));
}

// The bands join without gap or overlap from bin 1 to 1023 and widen towards the high end; the
// first six hold one bin each. Other tests use these numbers by hand, so a change here moves their
// expected bars too.
void TestSpectrumRenderer::bandBins()
{
    const QVector<QPair<int, int>> expected{
        {1, 1},     {2, 2},     {3, 3},     {4, 4},     {5, 5},     {6, 6},     {7, 9},
        {10, 13},   {14, 19},   {20, 27},   {28, 38},   {39, 55},   {56, 80},   {81, 115},
        {116, 165}, {166, 238}, {239, 343}, {344, 494}, {495, 711}, {712, 1023}};
    QVector<QPair<int, int>> actual;
    for (const auto &band : SpectrumRenderer::bandBins())
        actual.append({band.first, band.last});
    QCOMPARE(actual, expected);
}

void TestSpectrumRenderer::sineLightsItsBand_data()
{
    // 1000 Hz is bin 46.4; bin 46 carries 0.881 of the amplitude under the Hann window.
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<int>("peakHeight");
    QTest::addColumn<bool>("onlyItsBand");
    // The height is sqrt(0.05 x 0.881) x 381 - 4 = 75.97, rounded to 76. For 0.0001 the same sum
    // is about -0.4, so no row is lit.
    QTest::addRow("-26 dBFS") << 0.05 << 76 << true;
    // At 0.5 the window's side lobes also show: bin 38, about 8.4 bins away from the sine, still
    // reaches height 2 and lights band 10.
    QTest::addRow("-6 dBFS, capped") << 0.5 << 127 << false;
    QTest::addRow("-80 dBFS, under the first row") << 0.0001 << 0 << true;
}

void TestSpectrumRenderer::sineLightsItsBand()
{
    QFETCH(double, amplitude);
    QFETCH(int, peakHeight);
    QFETCH(bool, onlyItsBand);
    const std::vector<float> fft = sineFft(amplitude);

    SpectrumRenderer renderer;
    selectMode(renderer, SpectrumRenderer::Bars);
    renderer.drawFft(fft.data());
    const Picture bars(renderer.image());
    int tallest = 0;
    for (int col = 0; col < W; ++col) {
        const int h = barHeightAt(bars, col);
        QVERIFY2(h >= 0, qPrintable(QString("column %1 is not a bar").arg(col)));
        if (h > barHeightAt(bars, tallest))
            tallest = col;
    }
    QCOMPARE(barHeightAt(bars, tallest), peakHeight);
    // At height 0 the search never leaves column 0, and at 127 bins 46 and 47 both hit the cap, so
    // the tallest column singles out a bin only in between.
    if (peakHeight > 0 && peakHeight < 127)
        QCOMPARE(tallest, 90); // bin 46

    selectMode(renderer, SpectrumRenderer::Bands);
    renderer.drawFft(fft.data());
    const Picture bands(renderer.image());
    QCOMPARE(barHeightAt(bands, 9 * 11), peakHeight); // bins 39 to 55
    if (onlyItsBand) {
        Picture expected(grey);
        for (int col = 9 * 11; col < 9 * 11 + 8; ++col)
            expected.bar(col, peakHeight);
        QVERIFY(samePicture(bands, expected));
    }
}

// Nothing is subtracted here, unlike for bars: a value v maps to index 128 + v, capped at 255. So
// 126 is the last value with a colour distinct from grey.
void TestSpectrumRenderer::spectrogramValue_data()
{
    QTest::addColumn<float>("magnitude");
    QTest::addColumn<int>("index");
    QTest::addRow("silence is the darkest blue") << 0.0f << 128;
    QTest::addRow("1") << spectrogramMagnitude(1) << 129;
    QTest::addRow("126, the brightest colour") << spectrogramMagnitude(126) << 254;
    QTest::addRow("127 lands on grey") << spectrogramMagnitude(127) << 255;
    QTest::addRow("above 127 paints grey") << spectrogramMagnitude(128) << 255;
    QTest::addRow("far above") << 4.0f << 255;
    QTest::addRow("NaN as silence") << notANumber << 128;
}

// One tick after the mode change: the first column, the cursor after it, black beyond.
void TestSpectrumRenderer::spectrogramValue()
{
    QFETCH(float, magnitude);
    QFETCH(int, index);
    SpectrumRenderer renderer;
    selectMode(renderer, SpectrumRenderer::Spectrogram);
    renderer.drawFft(std::vector<float>(SpectrumRenderer::fftSize, magnitude).data());

    Picture expected(0);
    for (int row = 0; row < H; ++row) {
        expected.at(row, 0) = uchar(index);
        expected.at(row, 1) = grey;
    }
    QVERIFY(samePicture(Picture(renderer.image()), expected));
}

// Low bins at the bottom; after 181 ticks the column 0 was written twice and the
// cursor stands on column 1.
void TestSpectrumRenderer::spectrogramRowsAndScrolling()
{
    // Values stay below 120, so no pixel turns grey by itself, and they shift by one each tick, so
    // a column drawn a tick early or late shows up.
    const auto value = [](int bin, int tick) {
        return (bin + tick) % 120;
    };
    SpectrumRenderer renderer;
    selectMode(renderer, SpectrumRenderer::Spectrogram);
    // Bin 0 and the bins past 127 hold a loud 4.0 throughout; were one of them drawn, it would
    // leave grey pixels.
    std::vector<float> fft(SpectrumRenderer::fftSize, 4.0f);
    for (int tick = 0; tick <= 180; ++tick) {
        for (int k = 0; k < H; ++k)
            fft[k + 1] = spectrogramMagnitude(value(k, tick));
        renderer.drawFft(fft.data());
    }

    // Starting from grey leaves column 1 as the cursor. Column 0 shows tick 180, not tick 0: its
    // bottom pixel is 128 + 180 % 120 = 188 instead of 128.
    Picture expected(grey);
    for (int col = 0; col < W; ++col) {
        const int tick = col == 0 ? 180 : col;
        if (col == 1)
            continue;
        for (int k = 0; k < H; ++k)
            expected.at(126 - k, col) = uchar(128 + value(k, tick));
    }
    QVERIFY(samePicture(Picture(renderer.image()), expected));
}

// The expected row for a sample s is 126 - round(63 - 63 x s / inlevel), kept within the picture,
// so positive values go down. For 0.25 at an inlevel of 0.5 that is 126 - round(31.5) = 94.
void TestSpectrumRenderer::waveform_data()
{
    // Each channel holds one value; the expected lines are in drawing order.
    QTest::addColumn<QVector<float>>("channelValues");
    QTest::addColumn<float>("inlevel");
    QTest::addColumn<Lines>("lines");
    QTest::addRow("mono: one green line") << QVector<float>{0} << 0.5f << Lines{{63, green}};
    QTest::addRow("stereo: green, then red")
        << QVector<float>{0.5f, -0.5f} << 1.0f
        << Lines{{94, green}, {31, red}}; // 31.5, 94.5 round up
    QTest::addRow("stereo silence: red over green")
        << QVector<float>{0, 0} << 1.0f << Lines{{63, green}, {63, red}};
    QTest::addRow("gain is 1 / inlevel") << QVector<float>{0.25f} << 0.5f << Lines{{94, green}};
    QTest::addRow("gain 50 at an inlevel of 0.02")
        << QVector<float>{0.0078125f} << 0.02f << Lines{{88, green}}; // 38.39
    QTest::addRow("clamped to the picture")
        << QVector<float>{1.0f, -1.0f} << 0.0f << Lines{{126, green}, {0, red}};
    // Minus infinity counts as silence, unlike a finite value past the edge, which is clamped.
    QTest::addRow("NaN and infinity")
        << QVector<float>{notANumber, -infinity} << 1.0f << Lines{{63, green}, {63, red}};
    QTest::addRow("nine channels, the colours repeat after eight")
        << QVector<float>{-0.5f, -0.375f, -0.25f, -0.125f, 0.0f, 0.125f, 0.25f, 0.375f, 0.5f}
        << 1.0f << Lines{{31, 18},  {39, 127}, {47, 220}, {55, 192}, {63, 254},
                         {71, 253}, {79, 160}, {87, 204}, {94, 18}};
}

void TestSpectrumRenderer::waveform()
{
    QFETCH(QVector<float>, channelValues);
    QFETCH(float, inlevel);
    QFETCH(Lines, lines);
    const int channels = channelValues.size();
    std::vector<float> samples(size_t(channels) * 360, 0.0f);
    for (int j = 0; j < SpectrumRenderer::waveFrames; ++j)
        for (int c = 0; c < channels; ++c)
            samples[j * channels + c] = channelValues[c];
    SpectrumRenderer renderer;
    selectMode(renderer, SpectrumRenderer::Waveform);
    renderer.drawWaveform(samples, channels, inlevel);

    Picture expected(grey);
    for (const auto &[row, colour] : lines)
        expected.line(row, colour);
    QVERIFY(samePicture(Picture(renderer.image()), expected));
}

// A jump is a vertical stroke from next to the last height to the new one; frames
// the buffer lacks count as silence.
void TestSpectrumRenderer::waveformJoinsSteps()
{
    std::vector<float> samples(150, 0.0f);
    std::fill(samples.begin() + 90, samples.end(), 1.0f);
    SpectrumRenderer renderer;
    selectMode(renderer, SpectrumRenderer::Waveform);
    renderer.drawWaveform(samples, 1, 1.0f);

    Picture expected(grey);
    for (int col = 0; col < W; ++col)
        expected.at(col < 90 || col >= 150 ? 63 : 126, col) = green;
    // Both strokes lie in the column of the new value: rows 64 to 126 on the way down, 125 to 63
    // on the way back.
    for (int row = 64; row <= 126; ++row)
        expected.at(row, 90) = green;
    for (int row = 63; row <= 125; ++row)
        expected.at(row, 150) = green;
    QVERIFY(samePicture(Picture(renderer.image()), expected));
}

// Each click: the next mode over black; the spectrogram scrolls in over it. clear()
// is the resting grey whatever the mode.
void TestSpectrumRenderer::modeCycleClearsToBlack()
{
    SpectrumRenderer renderer;
    QList<int> modes;
    for (int click = 0; click < 4; ++click) {
        renderer.nextMode();
        modes << renderer.mode();
        QVERIFY(samePicture(Picture(renderer.image()), Picture(0)));
    }
    // selectMode() relies on this cycle reaching all four modes; otherwise its loop would not end.
    QCOMPARE(modes, (QList<int>{2, 3, 0, 1}));
    QCOMPARE(renderer.drawsFromFft(), true);

    // The waveform mode does not draw from an FFT, nor the FFT modes from samples.
    selectMode(renderer, SpectrumRenderer::Waveform);
    QVERIFY(!renderer.drawsFromFft());
    // A loud input makes a wrong drawing visible: had it been accepted, the field would no longer
    // be black.
    renderer.drawFft(std::vector<float>(SpectrumRenderer::fftSize, 4.0f).data());
    QVERIFY(samePicture(Picture(renderer.image()), Picture(0)));
    selectMode(renderer, SpectrumRenderer::Bars);
    renderer.drawWaveform(std::vector<float>(360, 0.0f), 2, 1.0f);
    QVERIFY(samePicture(Picture(renderer.image()), Picture(0)));

    renderer.clear();
    QVERIFY(samePicture(Picture(renderer.image()), Picture(grey)));
    QCOMPARE(renderer.mode(), int(SpectrumRenderer::Bars));
}

QTEST_GUILESS_MAIN(TestSpectrumRenderer)
#include "tst_spectrumrenderer.moc"

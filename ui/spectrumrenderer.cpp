#include "ui/spectrumrenderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int pixelCount = SpectrumRenderer::width * SpectrumRenderer::height;

// Rounded to the nearest integer, halves going up (2.5 gives 3, -2.5 gives -2).
// Whatever the input, the result stays a usable int: NaN counts as 0.
int nearest(double pValue)
{
    if (std::isnan(pValue))
        return 0;
    return int(std::floor(std::clamp(pValue, -1e6, 1e6) + 0.5));
}

// A magnitude as drawn: nothing below zero, NaN as silence.
double magnitude(const float *pFft, int pBin)
{
    const float value = pFft[pBin];
    return value > 0.0f ? double(value) : 0.0;
}

// The square root lifts quiet bins; the -4 keeps the noise floor below the first row.
int barHeight(double pMagnitude)
{
    return std::min(nearest(std::sqrt(pMagnitude) * 3 * 127 - 4), SpectrumRenderer::height);
}

QVector<QRgb> palette()
{
    QVector<QRgb> colours(256);
    colours[0] = qRgb(0, 0, 0);
    for (int i = 1; i <= 127; ++i)
        colours[i] = qRgb(2 * i, 256 - 2 * i, 0); // green at the foot of a bar, red at the top
    for (int j = 0; j < 32; ++j) {
        colours[128 + j] = qRgb(0, 0, 8 * j);
        colours[160 + j] = qRgb(8 * j, 0, 255);
        colours[192 + j] = qRgb(255, 8 * j, 248 - 8 * j);
        colours[224 + j] = qRgb(255, 255, 8 * j);
    }
    colours[253] = qRgb(255, 128, 128);
    colours[254] = qRgb(112, 112, 255);
    colours[255] = qRgb(212, 208, 200);
    return colours;
}

// Per channel, by channel number mod 8: left green, right red.
constexpr uchar channelColours[8] = {18, 127, 220, 192, 254, 253, 160, 204};

} // namespace

SpectrumRenderer::SpectrumRenderer() : picture(width, height, QImage::Format_Indexed8)
{
    Q_ASSERT(picture.bytesPerLine() == width);
    picture.setColorTable(palette());
    fill(grey);
}

void SpectrumRenderer::nextMode()
{
    displayMode = (displayMode + 1) % 4;
    fill(black);
}

void SpectrumRenderer::clear()
{
    fill(grey);
}

void SpectrumRenderer::drawFft(const float *pFft)
{
    switch (displayMode) {
    case Bars:
        fill(grey);
        drawBars(pFft);
        break;
    case Bands:
        fill(grey);
        drawBands(pFft);
        break;
    case Spectrogram:
        drawSpectrogram(pFft);
        break;
    default:
        break;
    }
}

void SpectrumRenderer::drawBars(const float *pFft)
{
    // Ninety bins on the even columns; each odd column between two bars gets their mean.
    int previous = 0;
    for (int x = 0; x < 90; ++x) {
        const int y = barHeight(magnitude(pFft, x + 1));
        bar(2 * x, y);
        if (x >= 1 && previous + y >= 2)
            bar(2 * x - 1, (previous + y) / 2);
        previous = y;
    }
}

void SpectrumRenderer::drawBands(const float *pFft)
{
    const auto bands = bandBins();
    for (int x = 0; x < bandCount; ++x) {
        double peak = 0.0;
        for (int bin = bands[x].first; bin <= bands[x].last; ++bin)
            peak = std::max(peak, magnitude(pFft, bin));
        const int y = barHeight(peak);
        for (int column = 9 * x; column < 9 * x + 8; ++column)
            bar(column, y);
    }
}

void SpectrumRenderer::drawSpectrogram(const float *pFft)
{
    // The picture is kept between ticks: one new column, and the cursor after it.
    for (int k = 0; k < height; ++k) {
        const int v = nearest(std::sqrt(magnitude(pFft, k + 1)) * 3 * 127);
        set(126 - k, scrollPosition, v > 127 ? grey : uchar(128 + v));
    }
    scrollPosition = (scrollPosition + 1) % width;
    for (int row = 0; row < height; ++row)
        set(row, scrollPosition, grey);
}

void SpectrumRenderer::drawWaveform(const std::vector<float> &pSamples, int pChannels,
                                    float pInLevel)
{
    if (displayMode != Waveform)
        return;
    fill(grey);
    if (pChannels <= 0)
        return;
    const double gain = pInLevel > 0.02f ? 1.0 / double(pInLevel) : 50.0;
    const auto sample = [&](size_t pIndex) {
        const float value = pIndex < pSamples.size() ? pSamples[pIndex] : 0.0f;
        return std::isfinite(value) ? double(value) : 0.0;
    };
    for (int c = 0; c < pChannels; ++c) {
        const uchar colour = channelColours[c % 8];
        int current = 0;
        for (int j = 0; j < waveFrames; ++j) {
            const double s = sample(size_t(j) * size_t(pChannels) + size_t(c));
            const int v = std::clamp(nearest((1.0 - gain * s) * 63), 0, 126);
            if (j == 0)
                current = v;
            // A steep step is drawn as a vertical stroke, so the trace stays joined.
            do {
                current += (v > current) - (v < current);
                set(126 - current, j, colour);
            } while (current != v);
        }
    }
}

void SpectrumRenderer::noteSound(bool pHeard)
{
    if (pHeard) {
        noSound = false;
        quietcount = 0;
        return;
    }
    if (quietcount < quietTicksForNoSound)
        ++quietcount;
    if (quietcount >= quietTicksForNoSound)
        noSound = true;
}

std::array<SpectrumRenderer::BinRange, SpectrumRenderer::bandCount> SpectrumRenderer::bandBins()
{
    // Bands grow by a factor of 2^(10/19) up to bin 1023; every band has at least one bin.
    std::array<BinRange, bandCount> bands{};
    int b0 = 0;
    for (int x = 0; x < bandCount; ++x) {
        int b1 = std::min(nearest(std::pow(2.0, x * 10.0 / 19.0)), fftSize - 1);
        if (b1 <= b0)
            b1 = b0 + 1;
        bands[x] = {b0 + 1, b1};
        b0 = b1;
    }
    return bands;
}

void SpectrumRenderer::fill(uchar pIndex)
{
    picture.fill(uint(pIndex));
}

void SpectrumRenderer::bar(int pColumn, int pHeight)
{
    for (int k = 1; k <= pHeight; ++k)
        set(height - k, pColumn, uchar(k));
}

void SpectrumRenderer::set(int pRow, int pColumn, uchar pIndex)
{
    // The picture is one run of bytes (180 is a multiple of 4, so rows have no padding);
    // a position outside it lands on its first or last byte.
    const int offset = std::clamp(pRow * width + pColumn, 0, pixelCount - 1);
    picture.bits()[offset] = pIndex;
}

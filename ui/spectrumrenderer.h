// The spectrum picture: a 180 x 127 palette image drawn from FFT magnitudes or
// sample frames, one tick at a time. It reads no stream and runs no timer.
#pragma once

#include <array>
#include <vector>

#include <QImage>

// Main thread only.
class SpectrumRenderer
{
public:
    static constexpr int width = 180;
    static constexpr int height = 127;
    static constexpr int fftSize = 1024;   // magnitudes per FFT; index 0 is not drawn
    static constexpr int waveFrames = 180; // sample frames one waveform shows
    static constexpr int bandCount = 20;
    static constexpr int quietTicksForNoSound = 21;
    static constexpr uchar grey = 255; // the panel's colour, the background
    static constexpr uchar black = 0;

    enum Mode
    {
        Bars = 0,
        Bands = 1,
        Spectrogram = 2,
        Waveform = 3
    };

    struct BinRange
    {
        int first;
        int last;
    };

    SpectrumRenderer();

    // The picture the button shows; it lives as long as the renderer.
    const QImage &image() const { return picture; }
    int mode() const { return displayMode; }
    bool drawsFromFft() const { return displayMode != Waveform; }

    // The next of the four modes, over a black picture.
    void nextMode();
    // The resting picture: all grey.
    void clear();

    // One tick in the bars, bands or spectrogram mode; pFft holds fftSize magnitudes.
    void drawFft(const float *pFft);
    // One tick in the waveform mode: interleaved frames of pChannels samples (missing
    // ones count as silence), drawn with the gain that pInLevel, the recent peak, gives.
    void drawWaveform(const std::vector<float> &pSamples, int pChannels, float pInLevel);

    // Once per tick, whether there is sound: after 21 quiet ticks in a row the
    // picture reads "No sound" until the sound comes back.
    void noteSound(bool pHeard);
    bool showsNoSound() const { return noSound; }

    // The FFT bins that each of the twenty bands takes its peak from.
    static std::array<BinRange, bandCount> bandBins();

private:
    void drawBars(const float *pFft);
    void drawBands(const float *pFft);
    void drawSpectrogram(const float *pFft);
    void fill(uchar pIndex);
    // A bar of pHeight pixels up from the bottom, its colour rising with the height.
    void bar(int pColumn, int pHeight);
    void set(int pRow, int pColumn, uchar pIndex);

    QImage picture;
    int displayMode = Bands;
    int scrollPosition = 0; // the spectrogram's current column
    int quietcount = 0;     // ticks without sound in a row
    bool noSound = false;
};

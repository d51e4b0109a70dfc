/*
 * Drives the spectrum button: each timer tick reads FFT data or samples from the engine, has the
 * renderer draw them into its image and repaints the button. The levels come by another path,
 * updateLevels(), which the owner calls; tick() uses the latest ones for the "No sound" text and
 * for the waveform's gain.
 */
#include "ui/spectrumpresenter.h"

#include <array>
#include <vector>

#include <QDebug>
#include <QWindow>

#include "engine/playbackcontroller.h"
#include "widgets/graphicsbutton.h"

namespace {
constexpr int kTickMs = 50;
}

SpectrumPresenter::SpectrumPresenter(const PlaybackEngine *pEngine,
                                     const PlaybackController *pPlayback,
                                     graphicsButton *pButton, QObject *pParent)
    : QObject(pParent), engine_(pEngine), playback_(pPlayback), button_(pButton)
{
    // The button keeps the image's address, which stays the same while its pixels change, so one
    // call is enough.
    button_->setImage(&renderer_.image());
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &SpectrumPresenter::tick);
}

SpectrumPresenter::~SpectrumPresenter()
{
    button_->setImage(nullptr); // the picture goes before the button
}

void SpectrumPresenter::start()
{
    timer_.start();
}

void SpectrumPresenter::stop()
{
    timer_.stop();
    renderer_.clear();
    // With the timer stopped no tick repaints the button, so the grey picture has to be shown
    // here.
    button_->repaint();
}

// The window handle is null until the native window exists, so it is tested before isExposed().
bool SpectrumPresenter::seen() const
{
    const QWidget *window = button_->window();
    return button_->isVisible() && !window->isMinimized() && window->windowHandle() &&
           window->windowHandle()->isExposed();
}

void SpectrumPresenter::tick()
{
    const StreamHandle stream = playback_->stream();
    const bool visible = seen();
    if (visible)
        draw(stream);

    // Counted while hidden too, so the text is right when the window returns; 21 quiet ticks of 50
    // ms make about one second.
    renderer_.noteSound(stream != 0 && levels_.level >= 0.01f);
    const QString overlay = renderer_.showsNoSound() ? tr("No sound") : QString();
    if (button_->overlay() != overlay)
        button_->setOverlayText(overlay);
    if (visible)
        button_->repaint();
}

void SpectrumPresenter::draw(StreamHandle pStream)
{
    if (renderer_.drawsFromFft()) {
        std::array<float, SpectrumRenderer::fftSize> fft{};
        static_assert(SpectrumRenderer::fftSize == PlaybackEngine::fftBins,
                      "one FFT fills the picture's bins");
        engine_->fft(pStream, fft.data()); // a failed reading is silence
        renderer_.drawFft(fft.data());
        return;
    }
    std::vector<float> samples;
    // A short reading is filled up with silence by the renderer, and a channel count of zero or
    // less leaves the picture grey.
    const int channels = engine_->waveform(pStream, SpectrumRenderer::waveFrames, &samples);
    renderer_.drawWaveform(samples, channels, levels_.inlevel);
}

void SpectrumPresenter::updateLevels()
{
    // Without a stream the old levels stay; tick() tests the stream itself, so they do not pass
    // for sound.
    if (const StreamHandle stream = playback_->stream())
        levels_.update(engine_->level(stream));
}

void SpectrumPresenter::nextMode()
{
    renderer_.nextMode();
    qDebug() << "spectrum mode" << renderer_.mode();
}

// The window's spectrum display: the 50 ms drawing tick, the level metering of the
// status tick and the mode change on a click. The picture is SpectrumRenderer's;
// this file feeds it from the playing stream.
#include <algorithm>
#include <array>
#include <vector>

#include <QDebug>
#include <QWindow>

#include "audio/audiolib.h"
#include "ui/mainwindow.h"

namespace {

// A reading the library could not give counts as silence.
bool failed(DWORD pResult)
{
    return pResult == static_cast<DWORD>(-1);
}

} // namespace

void MainWindow::initSpectrum()
{
    ui.specButton->setImage(&spectrum.image());
}

void MainWindow::specTimeout()
{
    const HSTREAM stream = playbackControl->stream();
    // Nobody looks at a window hidden in the tray, minimised or unmapped by the window
    // manager (another workspace): no FFT is read and nothing drawn until it shows
    // again. Only the quiet count goes on.
    const bool seen = ui.specButton->isVisible() && !isMinimized() && windowHandle() &&
                      windowHandle()->isExposed();
    if (seen)
        drawSpectrum(stream);

    spectrum.noteSound(stream != 0 && levels.level >= 0.01f);
    const QString overlay = spectrum.showsNoSound() ? tr("No sound") : QString();
    if (ui.specButton->overlay() != overlay)
        ui.specButton->setOverlayText(overlay);
    if (seen)
        ui.specButton->repaint();
}

void MainWindow::drawSpectrum(HSTREAM pStream)
{
    if (spectrum.drawsFromFft()) {
        std::array<float, SpectrumRenderer::fftSize> fft{};
        if (failed(BASS_ChannelGetData(pStream, fft.data(), BASS_DATA_FFT2048)))
            fft.fill(0.0f);
        spectrum.drawFft(fft.data());
        return;
    }

    BASS_CHANNELINFO info{};
    const int channels =
        BASS_ChannelGetInfo(pStream, &info) ? int(std::min<DWORD>(info.chans, 32)) : 0;
    // Room for twice the frames asked for: the length rounds up past 180 frames.
    std::vector<float> samples(size_t(channels) * 2 * SpectrumRenderer::waveFrames, 0.0f);
    const DWORD bytes = DWORD(channels) * SpectrumRenderer::waveFrames * sizeof(float) | 0x70;
    if (channels > 0 &&
        failed(BASS_ChannelGetData(pStream, samples.data(), bytes | BASS_DATA_FLOAT)))
        std::fill(samples.begin(), samples.end(), 0.0f);
    spectrum.drawWaveform(samples, channels, levels.inlevel);
}

void MainWindow::clearSpec()
{
    spectrum.clear();
    ui.specButton->repaint();
}

void MainWindow::on_specButton_clicked()
{
    spectrum.nextMode();
    qDebug() << "spectrum mode" << spectrum.mode();
}

void MainWindow::updateLevels(HSTREAM pStream)
{
    levels.update(BASS_ChannelGetLevel(pStream));
}

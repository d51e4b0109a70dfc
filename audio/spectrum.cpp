/*
 * Windows 2048 samples, runs a real FFT and scales each complex bin's size; the constructor makes
 * the window, buffers and transform that magnitudes() reuses under its lock.
 */
#include "audio/spectrum.h"

#include <cmath>

extern "C" {
#include <libavutil/mem.h>
#include <libavutil/tx.h>
}

namespace audio {

Spectrum::Spectrum() : window_(size)
{
    float scale = 1.0f;
    if (av_tx_init(&tx_, &transform_, AV_TX_FLOAT_RDFT, 0, size, &scale, 0) < 0)
        tx_ = nullptr;
    input_ = static_cast<float *>(av_malloc(size * sizeof(float)));
    output_ = static_cast<AVComplexFloat *>(av_malloc((size / 2 + 1) * sizeof(AVComplexFloat)));
    // The window adds up to size / 2 = 1024, so scale_ becomes 2 / 1024, and a sine of amplitude 1
    // centred on a bin, 512 there before scaling, comes out as 1.0.
    double sum = 0.0;
    for (size_t i = 0; i < size; ++i) {
        window_[i] = float(0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(size)));
        sum += window_[i];
    }
    // A sine of amplitude A gives A * sum / 2 in its bin.
    scale_ = float(2.0 / sum);
}

Spectrum::~Spectrum()
{
    av_tx_uninit(&tx_);
    av_free(input_);
    av_free(output_);
}

bool Spectrum::magnitudes(const float *in, float *out)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (!tx_ || !input_ || !output_)
        return false;
    for (size_t i = 0; i < size; ++i)
        input_[i] = in[i] * window_[i];
    transform_(tx_, output_, input_, sizeof(float));
    // The transform gives size / 2 + 1 bins; the last, at half the sample rate, is left out.
    for (size_t k = 0; k < size / 2; ++k)
        out[k] = std::hypot(output_[k].re, output_[k].im) * scale_;
    return true;
}

} // namespace audio

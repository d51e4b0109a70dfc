// Magnitudes of a Hann-windowed real FFT (FFmpeg's av_tx), scaled so that a
// full-scale sine gives a peak bin near 1.0. Any thread; calls are serialised.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

struct AVTXContext;
struct AVComplexFloat;

namespace audio {

class Spectrum
{
public:
    static constexpr size_t size = 2048; // samples in, size / 2 magnitudes out

    Spectrum();
    ~Spectrum();
    Spectrum(const Spectrum &) = delete;
    Spectrum &operator=(const Spectrum &) = delete;

    // in: size samples; out: the magnitudes of bins 0 to size / 2 - 1.
    // False when FFmpeg could not set up the transform.
    bool magnitudes(const float *in, float *out);

private:
    std::mutex mutex_;
    AVTXContext *tx_ = nullptr; // guarded by mutex_, like the buffers
    void (*transform_)(AVTXContext *, void *, void *, ptrdiff_t) = nullptr;
    float *input_ = nullptr;           // aligned, as av_tx wants
    AVComplexFloat *output_ = nullptr; // size / 2 + 1 bins
    std::vector<float> window_;
    float scale_ = 0.0f;
};

} // namespace audio

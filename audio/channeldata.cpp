/*
 * Turns the latest frames of a channel's output tap into a packed stereo peak, FFT magnitudes or
 * float samples. Both entry points copy the tap into a local array of interleaved stereo and
 * compute from that copy. A null tap counts as silence, not as an error.
 */
#include "audio/channeldata.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "audio/outputtap.h"
#include "audio/spectrum.h"

namespace audio {

namespace {

constexpr int levelWindowsPerSecond = 50; // 20 ms
constexpr DWORD lengthMask = 0x0fffffff;
constexpr size_t tapChannels = OutputTap::channels;

Spectrum &spectrum()
{
    static Spectrum *s = new Spectrum; // never destroyed: any thread may still use it at exit
    return *s;
}

DWORD toLevel(float peak)
{
    // Full scale gives 32768 (0x8000), which still fits 16 bits; without the cap a louder left
    // peak could spill into the right word.
    return static_cast<DWORD>(std::lround(std::min(peak, 1.0f) * 32768.0f));
}

} // namespace

DWORD tapLevel(const OutputTap *tap, int rate)
{
    if (!tap)
        return 0;
    std::array<float, OutputTap::frames * tapChannels> samples;
    // At 44100 Hz this is 882 frames.
    const size_t frames =
        std::clamp<size_t>(size_t(rate / levelWindowsPerSecond), 1, OutputTap::frames);
    tap->copyLast(samples.data(), frames);
    float left = 0.0f;
    float right = 0.0f;
    for (size_t f = 0; f < frames; ++f) {
        left = std::max(left, std::fabs(samples[f * tapChannels]));
        right = std::max(right, std::fabs(samples[f * tapChannels + 1]));
    }
    return toLevel(left) | (toLevel(right) << 16);
}

int64_t tapData(const OutputTap *tap, int channels, void *buffer, DWORD length)
{
    std::array<float, OutputTap::frames * tapChannels> samples{};
    if (length == BASS_DATA_FFT2048) {
        static_assert(Spectrum::size == OutputTap::frames, "one FFT over the whole tap");
        if (tap)
            tap->copyLast(samples.data(), OutputTap::frames);
        std::array<float, Spectrum::size> mono;
        for (size_t f = 0; f < Spectrum::size; ++f)
            mono[f] = (samples[f * tapChannels] + samples[f * tapChannels + 1]) / 2.0f;
        auto *out = static_cast<float *>(buffer);
        if (!tap || !spectrum().magnitudes(mono.data(), out))
            std::fill(out, out + Spectrum::size / 2, 0.0f);
        // Counts the samples analysed, not the bytes written: for stereo 2048 * 2 * 4 = 16384,
        // while the buffer receives 1024 floats (4096 bytes).
        return int64_t(Spectrum::size * size_t(channels) * sizeof(float));
    }
    if ((length & ~lengthMask) != BASS_DATA_FLOAT)
        return -1;
    const size_t wanted = size_t(std::clamp(channels, 1, int(tapChannels)));
    // Rounds down to whole frames: 100 bytes of stereo hold 12 frames, so 96 is returned.
    const size_t frames =
        std::min<size_t>((length & lengthMask) / (wanted * sizeof(float)), OutputTap::frames);
    if (tap)
        tap->copyLast(samples.data(), frames);
    auto *out = static_cast<float *>(buffer);
    for (size_t f = 0; f < frames; ++f) {
        for (size_t c = 0; c < wanted; ++c)
            out[f * wanted + c] = samples[f * tapChannels + c];
    }
    return int64_t(frames * wanted * sizeof(float));
}

} // namespace audio

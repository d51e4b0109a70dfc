#include "audio/loudness.h"

#include <algorithm>
#include <cmath>

#include <ebur128.h>

namespace audio {

namespace {

ebur128_state *stateOf(void *meter)
{
    return static_cast<ebur128_state *>(meter);
}

double energyOf(double lufs)
{
    return std::pow(10.0, lufs / 10.0);
}

} // namespace

float loudness::wantedGain(float targetLufs, float learnedLufs, float measuredLufs,
                           float measuredSeconds, bool *known)
{
    *known = false;
    if (targetLufs == 0.0f)
        return 0.0f;
    const bool learned = learnedLufs != 0.0f;
    const bool measured = measuredLufs != 0.0f && measuredSeconds >= firstFigureSeconds;
    double figure = 0.0;
    if (learned && measured) {
        // Weighted by time, as loudness adds up: what this play measured
        // takes over from what was learned as it goes on.
        const double w = double(measuredSeconds);
        figure =
            10.0 *
            std::log10((learnedWeightSeconds * energyOf(learnedLufs) + w * energyOf(measuredLufs)) /
                       (learnedWeightSeconds + w));
    } else if (learned) {
        figure = learnedLufs;
    } else if (measured) {
        figure = measuredLufs;
    } else {
        return 0.0f;
    }
    *known = true;
    return float(std::clamp(double(targetLufs) - figure, double(-maxCutDb), double(maxLiftDb)));
}

LoudnessMeter::LoudnessMeter(int rate) : rate_(rate)
{
    // The histogram keeps the integrated figure in fixed memory however long
    // a station plays.
    meter_ =
        ebur128_init(2, static_cast<unsigned long>(rate), EBUR128_MODE_I | EBUR128_MODE_HISTOGRAM);
}

LoudnessMeter::~LoudnessMeter()
{
    if (meter_) {
        ebur128_state *state = stateOf(meter_);
        ebur128_destroy(&state);
    }
}

void LoudnessMeter::add(const float *stereo, size_t frames, LoudnessState &state)
{
    if (!meter_ || frames == 0)
        return;
    if (ebur128_add_frames_float(stateOf(meter_), stereo, frames) != EBUR128_SUCCESS)
        return;
    frames_ += frames;
    sinceFigure_ += frames;
    // Worked out twice a second: the gain it leads to moves slowly anyway.
    if (sinceFigure_ < size_t(rate_) / 2)
        return;
    sinceFigure_ = 0;
    double global = 0.0;
    float lufs = 0.0f;
    if (ebur128_loudness_global(stateOf(meter_), &global) == EBUR128_SUCCESS &&
        std::isfinite(global) && global > -70.0)
        lufs = float(global);
    const float seconds = float(double(frames_) / rate_);
    state.measuredLufs.store(lufs, std::memory_order_relaxed);
    state.measuredSeconds.store(seconds, std::memory_order_relaxed);
    bool known = false;
    const float wanted = loudness::wantedGain(state.targetLufs.load(std::memory_order_relaxed),
                                              state.learnedLufs.load(std::memory_order_relaxed),
                                              lufs, seconds, &known);
    state.wantedGainDb.store(wanted, std::memory_order_relaxed);
    state.wantedKnown.store(known, std::memory_order_release);
}

// The real-time path: arithmetic only.
void applyLoudness(LoudnessState &state, float *stereo, size_t frames, int rate)
{
    const float target = state.targetLufs.load(std::memory_order_relaxed);
    if (target == 0.0f) {
        // Off: the stream's own level at once.
        if (state.applying) {
            state.applying = false;
            state.currentDb = 0.0f;
            state.limiter = 1.0f;
            state.appliedGainDb.store(0.0f, std::memory_order_relaxed);
        }
        return;
    }
    const bool known = state.wantedKnown.load(std::memory_order_acquire);
    // Before the decoder worked a figure out under this target, it follows
    // what was learned before (the figure from the earlier play).
    float wanted = state.wantedGainDb.load(std::memory_order_relaxed);
    if (!known) {
        bool learnedKnown = false;
        wanted = loudness::wantedGain(target, state.learnedLufs.load(std::memory_order_relaxed),
                                      0.0f, 0.0f, &learnedKnown);
        if (!learnedKnown)
            wanted = state.currentDb;
    }
    const float seconds = float(frames) / float(rate);
    if (!state.applying) {
        // Switched on, or a new stream: straight to what is known.
        state.applying = true;
        state.currentDb = wanted;
        state.limiter = 1.0f;
    } else if (wanted > state.currentDb) {
        state.currentDb = std::min(wanted, state.currentDb + loudness::riseDbPerSecond * seconds);
    } else {
        state.currentDb = std::max(wanted, state.currentDb - loudness::fallDbPerSecond * seconds);
    }
    state.appliedGainDb.store(state.currentDb, std::memory_order_relaxed);

    const float gain = std::pow(10.0f, state.currentDb / 20.0f);
    if (gain <= 1.0f) {
        for (size_t i = 0; i < frames * 2; ++i)
            stereo[i] *= gain;
        state.limiter = 1.0f;
        return;
    }
    // Lifted: an instant cut wherever a sample would pass the ceiling, then
    // a release over about 200 ms.
    const float release = 1.0f - std::exp(-1.0f / (0.2f * float(rate)));
    float limiter = state.limiter;
    for (size_t f = 0; f < frames; ++f) {
        float *frame = stereo + 2 * f;
        const float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1])) * gain;
        if (peak * limiter > loudness::ceiling)
            limiter = loudness::ceiling / peak;
        const float g = gain * limiter;
        frame[0] *= g;
        frame[1] *= g;
        limiter += (1.0f - limiter) * release;
    }
    state.limiter = limiter;
}

} // namespace audio

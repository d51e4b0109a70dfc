// Even loudness between stations: each stream's loudness is measured (EBU R128,
// on the decoder thread) and the output brings it towards one target with a
// slow, station-level gain and a peak limiter on what it lifts.
#pragma once

#include <atomic>
#include <cstddef>

namespace audio {

// Shared by the caller (settings and readings, any thread), the decoder thread
// (the measurement and the gain it asks for) and the output thread (the gain
// as it is applied).
struct LoudnessState
{
    // Set by the caller. 0 stands for none.
    std::atomic<float> targetLufs{0.0f};  // off while 0: the stream's own level
    std::atomic<float> learnedLufs{0.0f}; // the station's figure from earlier plays

    // Written by the decoder thread.
    std::atomic<float> measuredLufs{0.0f}; // integrated, gated; 0 while not known
    std::atomic<float> measuredSeconds{0.0f};
    std::atomic<float> wantedGainDb{0.0f};
    std::atomic<bool> wantedKnown{false}; // a figure to go by exists

    // Written by the output thread: the gain applied now, limiter aside.
    std::atomic<float> appliedGainDb{0.0f};

    // Only the output thread.
    float currentDb = 0.0f;
    float limiter = 1.0f;
    bool applying = false; // on since the last block
};

// The rules, in one place.
namespace loudness {
constexpr float maxLiftDb = 12.0f;
constexpr float maxCutDb = 20.0f;
constexpr float riseDbPerSecond = 1.0f; // never louder faster than this
constexpr float fallDbPerSecond = 3.0f; // a loud station comes down sooner
constexpr float ceiling = 0.891f;       // -1 dBFS: what a lifted sample may reach
constexpr float firstFigureSeconds = 3.0f;
constexpr float learnedWeightSeconds = 60.0f;

// The gain a stream is brought to, in dB; known is false when there is
// nothing to go by yet (the gain stays where it is).
float wantedGain(float targetLufs, float learnedLufs, float measuredLufs, float measuredSeconds,
                 bool *known);
} // namespace loudness

// The decoder thread's measurement of one stream (stereo floats).
class LoudnessMeter
{
public:
    explicit LoudnessMeter(int rate);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter &) = delete;
    LoudnessMeter &operator=(const LoudnessMeter &) = delete;

    void add(const float *stereo, size_t frames, LoudnessState &state);

private:
    void *meter_ = nullptr; // the library's measurement state
    int rate_;
    size_t frames_ = 0;      // measured in all
    size_t sinceFigure_ = 0; // since the figure was last worked out
};

// The output thread: moves the gain towards the wanted one at the allowed
// rates and applies it to a block of stereo samples, the limiter keeping
// every lifted sample under the ceiling. Off, the block stays as it is.
void applyLoudness(LoudnessState &state, float *stereo, size_t frames, int rate);

} // namespace audio

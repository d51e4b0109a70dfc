#include "engine/levelmeter.h"

#include <algorithm>
#include <cmath>

void LevelMeter::update(uint32_t pPacked)
{
    // The library answers all ones when it has no reading (a stream freed under us):
    // nothing is heard then, rather than the loudest sound.
    if (pPacked == 0xFFFFFFFFu)
        pPacked = 0;
    const uint32_t left = pPacked & 0xFFFFu;
    const uint32_t right = pPacked >> 16;
    const float measured = std::ldexp(float((left + right) / 2), -14);
    level = measured > 0.0f ? std::min(measured, 1.0f) : 0.0f;

    // The peak falls by 0.05 a tick but never below 0.05, which caps the waveform's gain.
    inlevel = inlevel > 0.05f ? std::max(inlevel - 0.05f, 0.05f) : 0.05f;
    if (level > inlevel)
        inlevel = level;
}

// The playing stream's output level, measured on the status tick.
#pragma once

#include <cstdint>

// Main thread only.
struct LevelMeter
{
    float level = 0.0f;   // 0 to 1; half of full scale already reads 1
    float inlevel = 0.0f; // a decaying peak of level, at least 0.05 once measured

    // pPacked: the left peak in the low 16 bits, the right one in the high 16 bits.
    void update(uint32_t pPacked);
};

// Library-wide settings made with BASS_SetConfig/BASS_SetConfigPtr. A stream
// takes a snapshot when it is created; later changes apply to later streams.
#pragma once

#include <cstdint>
#include <string>

namespace audio {

struct NetConfig
{
    std::string agent = "Wavoria";
    std::string proxy; // "user:pass@host:port" text, empty = direct
    bool followPlaylists = false;
    uint32_t prebufPercent = 75;
    uint32_t timeoutMs = 5000;      // connecting and the response head
    uint32_t readTimeoutMs = 15000; // an open connection without a byte for this long ends
    uint32_t timeShiftSeconds = 0;  // kept for pausing; 0 = none
    std::string timeShiftDir;       // where the store's files go
};

NetConfig netConfig();
bool setConfigValue(uint32_t option, uint32_t value);
bool getConfigValue(uint32_t option, uint32_t *value);
bool setConfigText(uint32_t option, const char *value);

} // namespace audio

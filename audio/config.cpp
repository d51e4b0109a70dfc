/*
 * Keeps one process-wide set of settings behind a single mutex. The setters choose a field by
 * option number and normalise some values on the way in; netConfig hands out the network part as a
 * whole.
 */
#include "audio/config.h"

#include <mutex>

#include "audio/audiolib.h"

namespace audio {

namespace {

std::mutex configMutex;
NetConfig config;            // guarded by configMutex
// This and floatDsp are not part of NetConfig, so only getConfigValue reports them.
uint32_t updatePeriod = 100; // guarded by configMutex
uint32_t floatDsp = 0;       // guarded by configMutex

} // namespace

// The copy is made before the lock is released, so the caller can read its strings without locking
// while a setter replaces the originals.
NetConfig netConfig()
{
    std::lock_guard<std::mutex> lock(configMutex);
    return config;
}

// False means the number is not a numeric option, text options included, and nothing has changed.
bool setConfigValue(uint32_t option, uint32_t value)
{
    std::lock_guard<std::mutex> lock(configMutex);
    switch (option) {
    case BASS_CONFIG_UPDATEPERIOD:
        updatePeriod = value;
        return true;
    case BASS_CONFIG_FLOATDSP:
        floatDsp = value ? 1 : 0;
        return true;
    case BASS_CONFIG_NET_TIMEOUT:
        config.timeoutMs = value;
        return true;
    case BASS_CONFIG_NET_READTIMEOUT:
        config.readTimeoutMs = value;
        return true;
    case BASS_CONFIG_NET_PREBUF:
        // Capped, not refused: 250 is stored, and read back, as 100.
        config.prebufPercent = value > 100 ? 100 : value;
        return true;
    case BASS_CONFIG_NET_PLAYLIST:
        config.followPlaylists = value != 0;
        return true;
    case BASS_CONFIG_TIMESHIFT:
        config.timeShiftSeconds = value;
        return true;
    default:
        return false;
    }
}

// On false *value is left untouched, so the caller must check the result before using it.
bool getConfigValue(uint32_t option, uint32_t *value)
{
    std::lock_guard<std::mutex> lock(configMutex);
    switch (option) {
    case BASS_CONFIG_UPDATEPERIOD:
        *value = updatePeriod;
        return true;
    case BASS_CONFIG_FLOATDSP:
        *value = floatDsp;
        return true;
    case BASS_CONFIG_NET_TIMEOUT:
        *value = config.timeoutMs;
        return true;
    case BASS_CONFIG_NET_READTIMEOUT:
        *value = config.readTimeoutMs;
        return true;
    case BASS_CONFIG_NET_PREBUF:
        *value = config.prebufPercent;
        return true;
    case BASS_CONFIG_NET_PLAYLIST:
        *value = config.followPlaylists ? 1 : 0;
        return true;
    case BASS_CONFIG_TIMESHIFT:
        *value = config.timeShiftSeconds;
        return true;
    default:
        return false;
    }
}

// The text is copied under the lock, so the caller's buffer need not outlive the call. Null is
// stored as empty text, since a std::string cannot be assigned from a null pointer; for the agent
// that clears the default and does not restore it.
bool setConfigText(uint32_t option, const char *value)
{
    std::lock_guard<std::mutex> lock(configMutex);
    switch (option) {
    case BASS_CONFIG_NET_AGENT:
        config.agent = value ? value : "";
        return true;
    case BASS_CONFIG_NET_PROXY:
        config.proxy = value ? value : "";
        return true;
    case BASS_CONFIG_TIMESHIFT_PATH:
        config.timeShiftDir = value ? value : "";
        return true;
    default:
        return false;
    }
}

} // namespace audio

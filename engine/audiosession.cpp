/*
 * Wraps the library's global state and its per-stream readings. start() sets the agent and proxy,
 * fills the error table and opens the output, and only its success lets free() shut the library
 * down. The readings are static and need just a stream handle; fft() and waveform() replace a
 * failed reading with zeros.
 */
#include "engine/audiosession.h"

#include <algorithm>

#include <QDebug>

#include "audio/audiolib.h"
#include "engine/basserrors.h"

namespace {

// A reading the library could not give.
bool failed(DWORD pResult)
{
    return pResult == static_cast<DWORD>(-1);
}

} // namespace

bool AudioSession::versionMatches()
{
    // The high word holds the major and minor version: 0x02041100 gives 0x0204, so any 2.4
    // revision passes.
    return (BASS_GetVersion() >> 16) == 0x0204;
}

bool AudioSession::start(const EngineNetwork &pNetwork, int *pError)
{
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, pNetwork.userAgent.constData());
    BASS_SetConfigPtr(BASS_CONFIG_NET_PROXY,
                      pNetwork.proxy.isEmpty() ? nullptr : pNetwork.proxy.constData());
    // Filled before the output is opened, so that the code of a failed start can already be looked
    // up.
    fillBassErrorMap(BassErrorMap);
    if (!BASS_Init(-1, 44100, 0)) {
        *pError = BASS_ErrorGetCode();
        return false;
    }
    started_ = true;
    return true;
}

void AudioSession::configureNetwork(int pConnectTimeoutMs)
{
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, DWORD(pConnectTimeoutMs));
    BASS_SetConfig(BASS_CONFIG_FLOATDSP, 1);
    BASS_SetConfig(BASS_CONFIG_UPDATEPERIOD, 100);
}

void AudioSession::free()
{
    if (started_)
        BASS_Free();
    started_ = false;
}

int AudioSession::lastError()
{
    return BASS_ErrorGetCode();
}

quint32 AudioSession::level(StreamHandle pStream)
{
    return BASS_ChannelGetLevel(pStream);
}

bool AudioSession::fft(StreamHandle pStream, float *pBins)
{
    if (!failed(BASS_ChannelGetData(pStream, pBins, BASS_DATA_FFT2048)))
        return true;
    std::fill(pBins, pBins + PlaybackEngine::fftBins, 0.0f);
    return false;
}

int AudioSession::waveform(StreamHandle pStream, int pFrames, std::vector<float> *pSamples)
{
    BASS_CHANNELINFO info{};
    // A stream that cannot be described counts as having no channels: the samples end up empty and
    // 0 is returned.
    const int channels =
        BASS_ChannelGetInfo(pStream, &info) ? int(std::min<DWORD>(info.chans, 32)) : 0;
    // Room for twice the frames asked for: the length rounds up past them.
    pSamples->assign(size_t(channels) * 2 * size_t(pFrames), 0.0f);
    if (channels == 0)
        return 0;
    // The multiplications come before the OR: 2 channels of 512 frames are 4096 bytes, rounded up
    // to 4208.
    const DWORD bytes = DWORD(channels) * DWORD(pFrames) * sizeof(float) | 0x70;
    if (failed(BASS_ChannelGetData(pStream, pSamples->data(), bytes | BASS_DATA_FLOAT)))
        std::fill(pSamples->begin(), pSamples->end(), 0.0f);
    return channels;
}

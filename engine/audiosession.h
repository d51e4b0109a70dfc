// The audio library for the length of the program: started once, configured
// for the network, freed once; the error table, and the readings of what a
// stream plays (level, FFT, waveform). Main thread.
#pragma once

#include <vector>

#include "engine/playbackengine.h"

class AudioSession
{
public:
    AudioSession() = default;
    AudioSession(const AudioSession &) = delete;
    AudioSession &operator=(const AudioSession &) = delete;

    static bool versionMatches();
    // Fills the error table, sets the user agent and the proxy, and brings up
    // the default output; false with the library's error code.
    bool start(const EngineNetwork &pNetwork, int *pError);
    void configureNetwork(int pConnectTimeoutMs);
    // Frees the library; once no stream open is under way.
    void free();
    static int lastError();

    static quint32 level(StreamHandle pStream);
    static bool fft(StreamHandle pStream, float *pBins);
    static int waveform(StreamHandle pStream, int pFrames, std::vector<float> *pSamples);

private:
    bool started_ = false;
};

// wavoria-record URL SECONDS MODE [FILE]: plays an internet radio stream with
// the audio library as the player does, and from the first sound on records
// it (MODE "mp4": AAC in MPEG-4; "original": the stream's own frames) or
// only plays it (MODE "play"). Exit 0 when it played (and recorded).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "audio/audiolib.h"

int main(int argc, char **argv)
{
    if (argc < 4 || (std::strcmp(argv[3], "play") != 0 && argc < 5)) {
        std::fprintf(stderr, "usage: wavoria-record URL SECONDS play|mp4|original [FILE]\n");
        return 1;
    }
    const int seconds = std::atoi(argv[2]);
    const char *mode = argv[3];
    if (!BASS_Init(-1, 44100, 0))
        return 2;
    const HSTREAM h = BASS_StreamCreateURL(argv[1], 0, 0x940000, nullptr, nullptr);
    if (!h) {
        std::fprintf(stderr, "open failed: %d\n", BASS_ErrorGetCode());
        return 2;
    }
    // Pre-buffer as the player does.
    for (int i = 0; i < 200; ++i) {
        const QWORD end = BASS_StreamGetFilePosition(h, BASS_FILEPOS_END);
        if (end && BASS_StreamGetFilePosition(h, BASS_FILEPOS_DOWNLOAD) * 1000 / end > 750)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    BASS_ChannelPlay(h, FALSE);
    HENCODE encoder = 0;
    if (std::strcmp(mode, "mp4") == 0)
        encoder =
            BASS_Encode_StartCAFile(h, 0x6d703466, 0x61616320,
                                    BASS_ENCODE_AUTOFREE | BASS_ENCODE_FP_16BIT, 128000, argv[4]);
    else if (std::strcmp(mode, "original") == 0)
        encoder = BASS_Encode_StartOriginalFile(h, BASS_ENCODE_AUTOFREE, argv[4]);
    if (std::strcmp(mode, "play") != 0 && !encoder) {
        std::fprintf(stderr, "recording failed: %d\n", BASS_ErrorGetCode());
        return 3;
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    if (encoder)
        BASS_Encode_Stop(encoder);
    BASS_Free();
    return 0;
}

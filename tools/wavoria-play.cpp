// wavoria-play URL [SECONDS]: plays an internet radio stream with the audio
// library, the way the player does (pre-buffer to 750 per mille, then play),
// and prints every tag and every metadata change on its own line as
// received: the response headers, the Shoutcast metadata texts, the Ogg
// comments, and "end" at the end. Exit 0 when it played; 2 with the error
// code and its text on stderr when the stream could not be opened.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "audio/audiolib.h"

namespace {

std::mutex printMutex;
std::mutex endMutex;
std::condition_variable endSignal;
bool ended = false; // guarded by endMutex

const char *errorText(int code)
{
    switch (code) {
    case BASS_OK:
        return "all is OK";
    case BASS_ERROR_MEM:
        return "memory error";
    case BASS_ERROR_FILEOPEN:
        return "can't open the file";
    case BASS_ERROR_DRIVER:
        return "can't find a free/valid driver";
    case BASS_ERROR_HANDLE:
        return "invalid handle";
    case BASS_ERROR_FORMAT:
        return "unsupported sample format";
    case BASS_ERROR_INIT:
        return "BASS_Init has not been successfully called";
    case BASS_ERROR_ALREADY:
        return "already initialized/paused/whatever";
    case BASS_ERROR_ILLTYPE:
        return "an illegal type was specified";
    case BASS_ERROR_ILLPARAM:
        return "an illegal parameter was specified";
    case BASS_ERROR_DEVICE:
        return "illegal device number";
    case BASS_ERROR_FREQ:
        return "illegal sample rate";
    case BASS_ERROR_NONET:
        return "no internet connection could be opened";
    case BASS_ERROR_NOTAVAIL:
        return "requested data is not available";
    case BASS_ERROR_TIMEOUT:
        return "connection timedout";
    case BASS_ERROR_FILEFORM:
        return "unsupported file format";
    case BASS_ERROR_CODEC:
        return "codec is not available/supported";
    case BASS_ERROR_ENDED:
        return "the channel/file has ended";
    case BASS_ERROR_BUSY:
        return "the device is busy";
    default:
        return "some other mystery problem";
    }
}

void printLine(const std::string &line)
{
    std::lock_guard<std::mutex> lock(printMutex);
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

void printList(const char *list)
{
    for (const char *p = list; p && *p; p += std::char_traits<char>::length(p) + 1)
        printLine(p);
}

// "end" once: when the stream ended, or when the time is up.
void printEnd()
{
    static std::once_flag once;
    std::call_once(once, [] { printLine("end"); });
}

// Each metadata text once, whether it was seen at the start or by the sync.
void printMeta(DWORD channel)
{
    static std::mutex mutex;
    static std::string last;
    std::lock_guard<std::mutex> lock(mutex);
    const char *meta = BASS_ChannelGetTags(channel, BASS_TAG_META);
    if (!meta || last == meta)
        return;
    last = meta;
    printLine(meta);
}

void onMeta(HSYNC, DWORD channel, DWORD, void *)
{
    printMeta(channel);
}

void onOggChange(HSYNC, DWORD channel, DWORD, void *)
{
    printList(BASS_ChannelGetTags(channel, BASS_TAG_OGG));
}

void onEnd(HSYNC, DWORD, DWORD, void *)
{
    printEnd();
    std::lock_guard<std::mutex> lock(endMutex);
    ended = true;
    endSignal.notify_all();
}

void ignoreDownload(const void *, DWORD, void *) {}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s URL [SECONDS]\n", argv[0]);
        return 64;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 0.0;
    if (!BASS_Init(-1, 44100, 0)) {
        const int code = BASS_ErrorGetCode();
        std::fprintf(stderr, "error %d: %s\n", code, errorText(code));
        return 86;
    }
    BASS_SetConfigPtr(BASS_CONFIG_NET_AGENT, "Wavoria player 2.0.1");
    BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
    BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
    BASS_SetConfig(BASS_CONFIG_NET_TIMEOUT, 3000);

    const auto start = std::chrono::steady_clock::now();
    const HSTREAM chan = BASS_StreamCreateURL(argv[1], 0, 0x940000, ignoreDownload, nullptr);
    if (!chan) {
        const int code = BASS_ErrorGetCode();
        std::fprintf(stderr, "error %d: %s\n", code, errorText(code));
        BASS_Free();
        return 2;
    }
    const auto opened = std::chrono::steady_clock::now();

    printList(BASS_ChannelGetTags(chan, BASS_TAG_HTTP));
    printList(BASS_ChannelGetTags(chan, BASS_TAG_ICY));
    printList(BASS_ChannelGetTags(chan, BASS_TAG_OGG));
    BASS_ChannelSetSync(chan, BASS_SYNC_META, 0, onMeta, nullptr);
    BASS_ChannelSetSync(chan, BASS_SYNC_OGG_CHANGE, 0, onOggChange, nullptr);
    BASS_ChannelSetSync(chan, BASS_SYNC_END, 0, onEnd, nullptr);
    printMeta(chan);

    // Pre-buffer as the player does: above 750 per mille, or the download ended.
    for (;;) {
        const QWORD end = BASS_StreamGetFilePosition(chan, BASS_FILEPOS_END);
        const QWORD down = BASS_StreamGetFilePosition(chan, BASS_FILEPOS_DOWNLOAD);
        if (end == 0 || down * 1000 / end > 750 ||
            BASS_StreamGetFilePosition(chan, BASS_FILEPOS_CONNECTED) == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    BASS_ChannelPlay(chan, FALSE);
    BASS_ChannelSetAttribute(chan, BASS_ATTRIB_VOL, 1.0f);
    const auto playing = std::chrono::steady_clock::now();
    const auto ms = [](auto d) {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    std::fprintf(stderr, "open %ld ms, play %ld ms\n", ms(opened - start), ms(playing - start));

    {
        std::unique_lock<std::mutex> lock(endMutex);
        const auto pred = [] {
            return ended;
        };
        if (seconds > 0)
            endSignal.wait_for(lock, std::chrono::duration<double>(seconds), pred);
        else
            endSignal.wait(lock, pred);
    }
    BASS_StreamFree(chan);
    printEnd();
    BASS_Free();
    return 0;
}

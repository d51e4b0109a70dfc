// firstsound -- CMD ARGS...: starts CMD and reports, on stderr, how many
// milliseconds passed until the default sink's monitor carried sound. Exits
// with CMD's exit status. Used to compare players' time to first audio.
// firstsound --trigger -- CMD ARGS...: CMD only gives a command to a player
// that already runs (a key press); the time runs until the first sound even
// after CMD has ended, for at most 20 seconds.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    int first = 1;
    bool trigger = false;
    if (first < argc && std::strcmp(argv[first], "--trigger") == 0) {
        trigger = true;
        ++first;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: %s [--trigger] -- CMD [ARGS...]\n", argv[0]);
        return 64;
    }
    const char *device = std::getenv("FIRSTSOUND_SOURCE");
    if (!device)
        device = "testsink.monitor";
    const pa_sample_spec spec{PA_SAMPLE_S16LE, 44100, 2};
    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = 441 * 4; // 10 ms
    int err = 0;
    pa_simple *rec = pa_simple_new(nullptr, "firstsound", PA_STREAM_RECORD, device, "monitor",
                                   &spec, nullptr, &attr, &err);
    if (!rec) {
        std::fprintf(stderr, "firstsound: %s\n", pa_strerror(err));
        return 70;
    }
    // The null sink renders in blocks of up to two seconds unless a client
    // asks for less; a silent low-latency stream keeps its cadence short, so
    // that the monitor shows sound when it was played.
    pa_buffer_attr playAttr;
    playAttr.maxlength = static_cast<uint32_t>(-1);
    playAttr.tlength = 441 * 4 * 2; // 20 ms
    playAttr.prebuf = static_cast<uint32_t>(-1);
    playAttr.minreq = static_cast<uint32_t>(-1);
    pa_simple *pacer = pa_simple_new(nullptr, "firstsound", PA_STREAM_PLAYBACK, nullptr, "pacer",
                                     &spec, nullptr, &playAttr, &err);
    std::atomic<bool> stopPacer{false};
    std::thread pacerThread([&] {
        const short silence[441 * 2] = {};
        while (pacer && !stopPacer)
            pa_simple_write(pacer, silence, sizeof silence, nullptr);
    });
    {
        // Drain two seconds of the monitor while the sink settles.
        short settle[441 * 2];
        for (int i = 0; i < 250; ++i)
            pa_simple_read(rec, settle, sizeof settle, &err);
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    short block[441 * 2];
    bool heard = false;
    bool childDone = false;
    int childStatus = 0;
    const auto deadline = start + std::chrono::seconds(20);
    while (!heard) {
        if (pa_simple_read(rec, block, sizeof block, &err) < 0)
            break;
        for (short s : block) {
            if (s > 300 || s < -300) {
                heard = true;
                break;
            }
        }
        if (!childDone && waitpid(child, &childStatus, WNOHANG) == child)
            childDone = true;
        if (!heard && ((childDone && !trigger) || std::chrono::steady_clock::now() > deadline)) {
            pa_simple_free(rec);
            stopPacer = true;
            pacerThread.join();
            std::fprintf(stderr, "first-audio-ms none\n");
            if (!childDone)
                waitpid(child, &childStatus, 0);
            return WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 1;
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    pa_simple_free(rec);
    stopPacer = true;
    pacerThread.join();
    if (pacer)
        pa_simple_free(pacer);
    std::fprintf(stderr, "first-audio-ms %lld\n", static_cast<long long>(ms));
    if (!childDone)
        waitpid(child, &childStatus, 0);
    return WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 1;
}

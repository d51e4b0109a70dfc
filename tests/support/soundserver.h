// The private pulse server of scripts/test-env.sh (PulseAudio, or PipeWire's),
// for tests of what happens when it goes away, comes back, or stops answering;
// and our library's playback stream as that server sees it (through pactl).
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

class SoundServer
{
public:
    // Empty when the server can be restarted; otherwise the reason it cannot.
    static QString unavailable();

    // SIGKILL; returns once the process is gone.
    static bool kill();
    // Starts it again; returns once it answers.
    static bool start();
    // SIGSTOP and SIGCONT: a server that stops answering, and resumes.
    static bool pause();
    static bool resume();

    // The index of the library's one sink input ("pactl list short
    // sink-inputs"), or empty when there is not exactly one.
    static QByteArray sinkInput();
    // "pactl list sink-inputs": corked state and volume of each.
    static QByteArray sinkInputDetails();
};

} // namespace testsupport

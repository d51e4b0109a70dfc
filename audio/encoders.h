// The running encoders of every channel. Each one records from one of its
// channel's taps into a file on a thread of its own; it is stopped by its
// handle, by its channel's handle, or with its channel when that is freed.
// Any thread.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "audio/audiolib.h"

namespace audio {

class OriginalTap;
class PcmTap;
class Reaper;
class Recorder;

class Encoders
{
public:
    // Creates the file and starts recording; 0 or a BASS error code.
    int startPcm(HENCODE handle, DWORD channel, const std::shared_ptr<PcmTap> &tap, int rate,
                 DWORD flags, int bitRate, const std::string &path);
    int startOriginal(HENCODE handle, DWORD channel, const std::shared_ptr<OriginalTap> &tap,
                      DWORD flags, const std::string &path);

    // An encoder's handle, or a channel's for all of its encoders. Returns at
    // once; the files are completed on the encoders' threads, which the
    // reaper waits for. False when there was none.
    bool stop(DWORD handle, Reaper &reaper);
    // The channel is gone: encoders started with BASS_ENCODE_AUTOFREE stop,
    // the others get nothing more until they are stopped.
    void channelFreed(DWORD channel, Reaper &reaper);
    void stopAll(Reaper &reaper);

    // BASS_ACTIVE_PLAYING while the file is written, BASS_ACTIVE_STOPPED once
    // writing failed. False for an unknown handle.
    bool state(HENCODE handle, DWORD *state);
    // Why the encoder's file could not be written: the system's error number (0
    // while it writes, or when not known). False for an unknown handle.
    bool writeError(HENCODE handle, int *error);

private:
    struct Entry
    {
        DWORD channel;
        DWORD flags;
        std::shared_ptr<Recorder> recorder;
        std::shared_ptr<PcmTap> pcm;           // the one of these that feeds it
        std::shared_ptr<OriginalTap> original;
    };

    int add(HENCODE handle, Entry entry, const std::string &path);
    static void finish(Entry &entry, Reaper &reaper);

    std::mutex mutex_; // guards entries_
    std::map<HENCODE, Entry> entries_;
};

} // namespace audio

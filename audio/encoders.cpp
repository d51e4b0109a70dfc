/*
 * Ties a file writer, a Recorder and a channel's tap together under one handle, and takes them
 * apart again. A start creates the file first, gives the writer to a Recorder with a queue size,
 * and attaches that to the tap; add() enters it in the map only once the tap has accepted it.
 * Running encoders end through finish(), which leaves the join to the reaper, so that callers do
 * not wait for the disk. The mutex stays held while taps and recorders are called.
 */
#include "audio/encoders.h"

#include <unistd.h>

#include "audio/aacmp4writer.h"
#include "audio/debuglog.h"
#include "audio/originaltap.h"
#include "audio/pcmtap.h"
#include "audio/rawfilewriter.h"
#include "audio/reaper.h"
#include "audio/recorder.h"

namespace audio {

namespace {

// What the queue holds while the disk is slow: eight seconds of PCM, about a
// minute of a 128 kbit/s stream.
constexpr size_t pcmQueueSeconds = 8;
constexpr size_t originalQueueBytes = 1 << 20;

} // namespace

int Encoders::startPcm(HENCODE handle, DWORD channel, const std::shared_ptr<PcmTap> &tap,
                       int rate, DWORD flags, int bitRate, const std::string &path)
{
    int error = 0;
    auto writer = AacMp4Writer::create(path, rate, 2, bitRate, &error);
    if (!writer)
        return error;
    Entry entry{channel, flags, nullptr, tap, nullptr};
    // The queue size is in bytes: seconds, rate, two channels and two bytes a sample. At 44100 Hz
    // that is 8 * 44100 * 2 * 2 = 1,411,200.
    entry.recorder = std::make_shared<Recorder>(std::move(writer),
                                                pcmQueueSeconds * size_t(rate) * 2 * sizeof(int16_t));
    return add(handle, std::move(entry), path);
}

int Encoders::startOriginal(HENCODE handle, DWORD channel, const std::shared_ptr<OriginalTap> &tap,
                            DWORD flags, const std::string &path)
{
    // Asked before the file is created, so that a refusal leaves no empty file behind.
    if (!tap->recordable())
        return BASS_ERROR_NOTAVAIL;
    int error = 0;
    auto writer = RawFileWriter::create(path, &error);
    if (!writer)
        return error;
    Entry entry{channel, flags, nullptr, nullptr, tap};
    entry.recorder = std::make_shared<Recorder>(std::move(writer), originalQueueBytes);
    return add(handle, std::move(entry), path);
}

int Encoders::add(HENCODE handle, Entry entry, const std::string &path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The start methods set exactly one of the two taps, so a null pcm means that original feeds
    // the recorder.
    const bool attached = entry.pcm ? entry.pcm->attach(entry.recorder)
                                    : entry.original->attach(entry.recorder);
    if (!attached) {
        // The channel records already: the new file goes again.
        entry.recorder->stop();
        // Joined before the file is removed, so that the recorder is done with it. This join runs
        // under mutex_, as there is no reaper here to take it.
        entry.recorder->join();
        ::unlink(path.c_str());
        return BASS_ERROR_ALREADY;
    }
    debugLog("encoder %u on channel %u started", handle, entry.channel);
    entries_.emplace(handle, std::move(entry));
    return 0;
}

// Call with mutex_ held, and drop the entry afterwards: its recorder has been moved out.
void Encoders::finish(Entry &entry, Reaper &reaper)
{
    if (entry.pcm)
        entry.pcm->detach(entry.recorder.get());
    if (entry.original)
        entry.original->detach(entry.recorder.get());
    // Stopped after the detach, so that the tap no longer feeds it.
    entry.recorder->stop();
    auto recorder = std::move(entry.recorder);
    // The lambda's own shared_ptr keeps the recorder alive until it is joined, after the entry is
    // gone.
    reaper.post([recorder] { recorder->join(); });
}

bool Encoders::stop(DWORD handle, Reaper &reaper)
{
    std::lock_guard<std::mutex> lock(mutex_);
    bool any = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A channel's handle can match several entries, so the search goes on after a hit.
        if (it->first == handle || it->second.channel == handle) {
            debugLog("encoder %u stopped", it->first);
            finish(it->second, reaper);
            it = entries_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

void Encoders::channelFreed(DWORD channel, Reaper &reaper)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.channel == channel && (it->second.flags & BASS_ENCODE_AUTOFREE)) {
            finish(it->second, reaper);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void Encoders::stopAll(Reaper &reaper)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto &entry : entries_)
        finish(entry.second, reaper);
    // finish() left these entries without a recorder, which state() would dereference; clearing
    // them under the same lock keeps them from being seen.
    entries_.clear();
}

bool Encoders::state(HENCODE handle, DWORD *state)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(handle);
    if (it == entries_.end())
        return false;
    *state = it->second.recorder->failed() ? BASS_ACTIVE_STOPPED : BASS_ACTIVE_PLAYING;
    return true;
}

bool Encoders::writeError(HENCODE handle, int *error)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = entries_.find(handle);
    if (it == entries_.end())
        return false;
    *error = it->second.recorder->failed() ? it->second.recorder->systemError() : 0;
    return true;
}

} // namespace audio

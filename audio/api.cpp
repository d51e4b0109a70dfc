// The C entry points: the engine (output and sync thread), the handle table,
// and argument checks. Each call sets the calling thread's error code.
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/log.h>
}

#include "audio/audiolib.h"
#include "audio/channeldata.h"
#include "audio/config.h"
#include "audio/debuglog.h"
#include "audio/encoders.h"
#include "audio/errors.h"
#include "audio/procstream.h"
#include "audio/pulseoutput.h"
#include "audio/reaper.h"
#include "audio/stream.h"
#include "audio/syncdispatcher.h"

using namespace audio;

namespace {

// The state shared by the entry points below. BASS_Init() sets output, dispatcher and reaper
// together and BASS_Free() takes them out together under the same lock, so a non-null output means
// that all three exist and doubles as the sign that the library is set up.
struct Engine
{
    std::mutex mutex; // guards output, dispatcher and reaper; taken before tableMutex
    std::shared_ptr<PulseOutput> output;
    std::shared_ptr<SyncDispatcher> dispatcher;
    std::shared_ptr<Reaper> reaper;

    std::mutex tableMutex; // guards streams and procStreams
    std::map<DWORD, std::shared_ptr<Stream>> streams;
    std::map<DWORD, std::shared_ptr<ProcStream>> procStreams; // made by BASS_StreamCreate
    // Handles count up and are never handed out twice.
    std::atomic<DWORD> nextHandle{1};

    Encoders encoders; // locks itself
};

// Never destroyed: threads of streams that were not freed may still use it
// while the process exits.
Engine &engine()
{
    // The first call creates the engine; C++ makes the initialization of a local static happen
    // once even when several threads arrive together.
    static Engine *e = new Engine;
    return *e;
}

// Takes the table lock alone, for the lookup. The shared pointer returned keeps the stream alive
// for the caller even if another thread frees the handle meanwhile. Null for an unknown handle.
std::shared_ptr<Stream> findStream(DWORD handle)
{
    Engine &e = engine();
    std::lock_guard<std::mutex> lock(e.tableMutex);
    const auto it = e.streams.find(handle);
    return it == e.streams.end() ? nullptr : it->second;
}

// The same lookup for streams of BASS_StreamCreate(). They live in a table of their own, so an
// entry point that serves both kinds tries findStream() first and then this.
std::shared_ptr<ProcStream> findProcStream(DWORD handle)
{
    Engine &e = engine();
    std::lock_guard<std::mutex> lock(e.tableMutex);
    const auto it = e.procStreams.find(handle);
    return it == e.procStreams.end() ? nullptr : it->second;
}

// Streams of both kinds and encoders draw from this one counter, so a number names one thing
// whichever table it is looked up in; BASS_Encode_Stop() relies on that to accept an encoder's or
// a channel's handle.
DWORD newHandle()
{
    Engine &e = engine();
    DWORD handle = e.nextHandle++;
    // Zero stands for failure in the calls that return a handle. Should the counter wrap,
    // 0xFFFFFFFF is followed by 0, which is dropped here for the 1 after it.
    return handle != 0 ? handle : e.nextHandle++;
}

// Hands out a counted reference, so the caller can use the reaper after the lock is released. Null
// before BASS_Init() and after BASS_Free().
std::shared_ptr<Reaper> currentReaper()
{
    Engine &e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.reaper;
}

// The stream stops at once; its threads are joined on the reaper's thread.
bool freeStream(DWORD handle)
{
    Engine &e = engine();
    std::shared_ptr<Stream> stream;
    std::shared_ptr<Reaper> reaper;
    std::shared_ptr<PulseOutput> output;
    {
        // Both locks are held, in their fixed order, so that the services and the table entry
        // belong to the same setup. BASS_Free() empties them under the same two locks, hence a
        // handle found below comes with a reaper and an output that are not null.
        std::lock_guard<std::mutex> lock(e.mutex);
        reaper = e.reaper;
        output = e.output;
        std::lock_guard<std::mutex> tableLock(e.tableMutex);
        const auto it = e.streams.find(handle);
        if (it == e.streams.end()) {
            const auto proc = e.procStreams.find(handle);
            if (proc == e.procStreams.end())
                return false;
            std::shared_ptr<ProcStream> made = std::move(proc->second);
            e.procStreams.erase(proc);
            made->close();
            // The job captures both pointers by value: the stream and the output stay alive until
            // the reaper has run it, even if the library is freed first. reclaim() comes after
            // join(), when the stream's threads have ended.
            reaper->post([made, output] {
                made->join();
                output->reclaim();
            });
            return true;
        }
        // Once the entry is gone, new lookups fail and a second free of the handle returns false,
        // so one caller alone carries out the steps below.
        stream = std::move(it->second);
        e.streams.erase(it);
    }
    // Outside the locks: callbacks in flight may still call us.
    stream->close();
    // Comes after the handle has left the table. startedOn() depends on that order: an encoder
    // registered too late to be seen here finds its channel missing there.
    e.encoders.channelFreed(handle, *reaper);
    reaper->post([stream, output] {
        stream->join();
        output->reclaim();
    });
    return true;
}

// Like currentReaper(): the lock covers the copying of the pointer, not the call made on the
// output, so a slow output call does not hold up the other entry points.
std::shared_ptr<PulseOutput> currentOutput()
{
    Engine &e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.output;
}

// Ends a successful call. The argument is evaluated before the body runs, so an error code set
// while the value was worked out is replaced by BASS_OK.
template <typename T> T ok(T value)
{
    setError(BASS_OK);
    return value;
}

// A channel freed while its encoder started never hands it to channelFreed().
HENCODE startedOn(DWORD channel, HENCODE encoder, DWORD flags)
{
    // Called once the encoder is registered. If the channel is still in the table, a later
    // freeStream() will pass the encoder to channelFreed(); if it is gone, that may already have
    // run without seeing this encoder, so it is stopped here and the caller gets an error in place
    // of a handle.
    if ((flags & BASS_ENCODE_AUTOFREE) && !findStream(channel)) {
        if (const auto reaper = currentReaper())
            engine().encoders.stop(encoder, *reaper);
        return fail(BASS_ERROR_HANDLE);
    }
    return ok(encoder);
}

} // namespace

extern "C" {

int BASS_ErrorGetCode(void)
{
    // Goes without ok(), whose BASS_OK would wipe out the very code being asked for. The calls for
    // the HTTP status and the error text at the end do the same.
    return lastError();
}

BOOL BASS_SetConfig(DWORD option, DWORD value)
{
    return setConfigValue(option, value) ? ok(TRUE) : fail(BASS_ERROR_ILLTYPE);
}

DWORD BASS_GetConfig(DWORD option)
{
    DWORD value = 0;
    if (!getConfigValue(option, &value)) {
        setError(BASS_ERROR_ILLTYPE);
        // An option's value may well be 0, so failure is reported as 0xFFFFFFFF, together with the
        // error code.
        return static_cast<DWORD>(-1);
    }
    return ok(value);
}

BOOL BASS_SetConfigPtr(DWORD option, const void *value)
{
    return setConfigText(option, static_cast<const char *>(value)) ? ok(TRUE)
                                                                   : fail(BASS_ERROR_ILLTYPE);
}

BOOL BASS_Init(int device, DWORD freq, DWORD /*flags*/)
{
    // Either number opens the same output; neither is passed on. The sink to play on is chosen
    // afterwards with BASS_SetOutputDevice().
    if (device != -1 && device != 1)
        return fail(BASS_ERROR_DEVICE);
    if (freq == 0)
        freq = 44100;
    if (freq < 8000 || freq > 192000)
        return fail(BASS_ERROR_FREQ);
    Engine &e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    // The lock is held from this test to the assignments below, so two threads calling at once
    // cannot both create an output: the second gets BASS_ERROR_ALREADY.
    if (e.output)
        return fail(BASS_ERROR_ALREADY);
    // FFmpeg's log level holds for the whole process, not for a single stream.
    av_log_set_level(debugEnabled() ? AV_LOG_WARNING : AV_LOG_QUIET);
    // The code reported if create() fails without setting one of its own.
    int error = BASS_ERROR_DRIVER;
    std::shared_ptr<PulseOutput> output = PulseOutput::create(static_cast<int>(freq), &error);
    if (!output)
        return fail(error);
    // Reached after the output exists, so a failed start leaves the engine as it was and
    // BASS_Init() can be tried again.
    e.output = std::move(output);
    e.dispatcher = std::make_shared<SyncDispatcher>();
    e.reaper = std::make_shared<Reaper>();
    return ok(TRUE);
}

BOOL BASS_Free(void)
{
    Engine &e = engine();
    std::map<DWORD, std::shared_ptr<Stream>> streams;
    std::map<DWORD, std::shared_ptr<ProcStream>> made;
    std::shared_ptr<PulseOutput> output;
    std::shared_ptr<SyncDispatcher> dispatcher;
    std::shared_ptr<Reaper> reaper;
    {
        std::lock_guard<std::mutex> lock(e.mutex);
        if (!e.output)
            return fail(BASS_ERROR_INIT);
        std::lock_guard<std::mutex> tableLock(e.tableMutex);
        // Everything moves into local variables in one step. From here on other calls find no
        // handles and no output, a second BASS_Free() fails with BASS_ERROR_INIT, and BASS_Init()
        // may already set up a new engine while this one winds down.
        streams.swap(e.streams);
        made.swap(e.procStreams);
        output.swap(e.output);
        dispatcher.swap(e.dispatcher);
        reaper.swap(e.reaper);
    }
    // Without the engine lock: callbacks being waited for may still call in.
    // All streams stop first, then everything is waited for.
    for (auto &entry : streams)
        entry.second->close();
    // Closing all of them before the first join lets the threads wind down side by side, instead
    // of one stream starting to stop when the one before it is done.
    for (auto &entry : made)
        entry.second->close();
    for (auto &entry : streams)
        entry.second->join();
    for (auto &entry : made)
        entry.second->join();
    streams.clear();
    made.clear();
    // Needs the reaper, so it must come before the reset below.
    e.encoders.stopAll(*reaper);
    reaper.reset(); // finishes the streams freed before and completes the recordings
    // The dispatcher and the output go last: streams were given both, and the jobs that the reaper
    // has just finished hold the output and call reclaim() on it.
    dispatcher.reset();
    output.reset();
    return ok(TRUE);
}

BOOL BASS_SetVolume(float volume)
{
    // Written as a negated range so that NaN fails too: each comparison with NaN is false, whereas
    // a test for below 0 or above 1 would let it through.
    if (!(volume >= 0.0f && volume <= 1.0f))
        return fail(BASS_ERROR_ILLPARAM);
    const auto output = currentOutput();
    if (!output)
        return fail(BASS_ERROR_INIT);
    output->setVolume(volume);
    return ok(TRUE);
}

float BASS_GetVolume(void)
{
    const auto output = currentOutput();
    if (!output) {
        setError(BASS_ERROR_INIT);
        // Outside the range 0 to 1, so it cannot be taken for a volume.
        return -1.0f;
    }
    return ok(output->volume());
}

BOOL BASS_OutputConnected(void)
{
    const auto output = currentOutput();
    if (!output)
        return fail(BASS_ERROR_INIT);
    return ok(output->connected() ? TRUE : FALSE);
}

BOOL BASS_GetDeviceInfo(DWORD device, BASS_DEVICEINFO *info)
{
    if (!info)
        return fail(BASS_ERROR_ILLPARAM);
    const auto output = currentOutput();
    if (!output)
        return fail(BASS_ERROR_INIT);
    // The texts stay valid until this thread's next call.
    thread_local std::vector<PulseOutput::Device> listed;
    // The pointers handed out below point into this list, which is why it outlives the call and
    // why each thread has its own. Refilling it ends the life of the texts that the thread got
    // before.
    listed = output->devices();
    // Callers can count up from 0 until this fails: with two sinks, 0 and 1 succeed and 2 gives
    // BASS_ERROR_DEVICE.
    if (device >= listed.size())
        return fail(BASS_ERROR_DEVICE);
    const PulseOutput::Device &d = listed[device];
    info->name = d.description.c_str();
    info->driver = d.name.c_str();
    // The bits add up: the server's default sink, while the output plays there, gives 1 + 2 + 4 =
    // 7.
    info->flags = BASS_DEVICE_ENABLED | (d.isDefault ? BASS_DEVICE_DEFAULT : 0) |
                  (d.current ? BASS_DEVICE_INIT : 0);
    return ok(TRUE);
}

DWORD BASS_GetDeviceChanges(void)
{
    const auto output = currentOutput();
    if (!output) {
        setError(BASS_ERROR_INIT);
        return 0;
    }
    return ok(DWORD(output->deviceChanges()));
}

BOOL BASS_SetOutputDevice(const char *driver)
{
    const auto output = currentOutput();
    if (!output)
        return fail(BASS_ERROR_INIT);
    // Null becomes an empty name here, so both take the same path. The choice goes straight to the
    // output, so it can be made once BASS_Init() has succeeded and not earlier.
    output->setDevice(driver ? driver : "");
    return ok(TRUE);
}

BOOL BASS_SetOutputMute(BOOL mute)
{
    const auto output = currentOutput();
    if (!output)
        return fail(BASS_ERROR_INIT);
    // BOOL is an int, so any value other than 0 mutes.
    output->setMuted(mute != FALSE);
    return ok(TRUE);
}

BOOL BASS_GetOutputMute(void)
{
    const auto output = currentOutput();
    if (!output)
        return fail(BASS_ERROR_INIT);
    return ok(output->muted() ? TRUE : FALSE);
}

HSTREAM BASS_StreamCreateURL(const char *url, DWORD offset, DWORD flags, DOWNLOADPROC *proc,
                             void *user)
{
    // Clears what the thread's last attempt left behind. Otherwise a refused connection could
    // still show the 404 of the call before it.
    setHttpStatus(0);
    noteFailure({});
    if (!url || offset != 0)
        return fail(BASS_ERROR_ILLPARAM);
    Engine &e = engine();
    StreamServices services;
    {
        // The lock covers the copying of the two pointers and is released before the stream is
        // created. Connecting may last as long as the network timeout, and calls that need the
        // engine lock would wait all that time.
        std::lock_guard<std::mutex> lock(e.mutex);
        if (!e.output)
            return fail(BASS_ERROR_INIT);
        services.output = e.output;
        services.dispatcher = e.dispatcher;
    }
    // Gives the stream a way to free itself by number, on the same path as BASS_StreamFree(). If
    // the handle has been freed already, freeStream() finds nothing and the call has no effect.
    services.freeHandle = [](DWORD handle) {
        freeStream(handle);
    };

    // Drawn before the stream exists because the stream is created with it. When creation fails
    // the number is simply left unused.
    const DWORD handle = newHandle();
    int error = BASS_ERROR_UNKNOWN;
    std::shared_ptr<Stream> stream =
        Stream::create(handle, url, flags, proc, user, services, &error);
    if (!stream)
        return fail(error);

    std::lock_guard<std::mutex> lock(e.mutex);
    // Comparing addresses is enough: services still holds the old output, so a new one cannot have
    // been allocated at the same place.
    if (e.output != services.output) {
        // The library was freed (and maybe set up again) meanwhile.
        stream->close();
        stream->join();
        return fail(BASS_ERROR_INIT);
    }
    // Still under the engine lock, so BASS_Free() cannot slip in between the test above and this
    // insertion and leave a stream in the table of a library that was shut down.
    std::lock_guard<std::mutex> tableLock(e.tableMutex);
    e.streams.emplace(handle, std::move(stream));
    return ok(handle);
}

HSTREAM BASS_StreamCreate(DWORD freq, DWORD chans, DWORD flags, STREAMPROC *proc, void *user)
{
    Engine &e = engine();
    std::lock_guard<std::mutex> lock(e.mutex);
    if (!e.output)
        return fail(BASS_ERROR_INIT);
    if (!proc)
        return fail(BASS_ERROR_ILLPARAM);
    // These samples are not converted, so they must match the output exactly: with an output at
    // 44100 Hz, that means freq 44100, chans 2 and the float flag. Anything else is
    // BASS_ERROR_FORMAT.
    if (freq != DWORD(e.output->rate()) || chans != 2 || !(flags & BASS_SAMPLE_FLOAT))
        return fail(BASS_ERROR_FORMAT);
    const DWORD handle = newHandle();
    // Built under the engine lock, so the output it is tied to is the one whose rate was just
    // checked.
    auto stream = std::make_shared<ProcStream>(handle, proc, user, e.output);
    std::lock_guard<std::mutex> tableLock(e.tableMutex);
    e.procStreams.emplace(handle, std::move(stream));
    return ok(handle);
}

BOOL BASS_StreamFree(HSTREAM handle)
{
    return freeStream(handle) ? ok(TRUE) : fail(BASS_ERROR_HANDLE);
}

QWORD BASS_StreamGetFilePosition(HSTREAM handle, DWORD mode)
{
    // Looks among the URL streams alone; a handle from BASS_StreamCreate() gives BASS_ERROR_HANDLE
    // here. The same holds for the tags, syncs, positions, levels, sample data and encoders below.
    const auto stream = findStream(handle);
    QWORD position = 0;
    if (!stream) {
        setError(BASS_ERROR_HANDLE);
        // 0 is a valid position and a valid answer to the yes-or-no modes, so failure is all bits
        // set.
        return static_cast<QWORD>(-1);
    }
    if (!stream->filePosition(mode, &position)) {
        setError(BASS_ERROR_ILLTYPE);
        return static_cast<QWORD>(-1);
    }
    return ok(position);
}

const char *BASS_ChannelGetTags(DWORD handle, DWORD tags)
{
    const auto stream = findStream(handle);
    if (!stream) {
        setError(BASS_ERROR_HANDLE);
        return nullptr;
    }
    // The text belongs to the stream. It outlasts the local reference dropped on return because
    // the table holds the stream until it is freed.
    const char *text = stream->tags(tags);
    if (!text) {
        setError(BASS_ERROR_NOTAVAIL);
        return nullptr;
    }
    return ok(text);
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD /*param*/, SYNCPROC *proc, void *user)
{
    const auto stream = findStream(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (!proc)
        return fail(BASS_ERROR_ILLPARAM);
    // BASS_SYNC_MIXTIME is a flag on top of the type, so it is removed for the check: 0x40000004
    // becomes 4, BASS_SYNC_META. The stream gets the type with its flag, since that decides when
    // the callback runs.
    const DWORD kind = type & ~DWORD(BASS_SYNC_MIXTIME);
    if (kind != BASS_SYNC_END && kind != BASS_SYNC_META && kind != BASS_SYNC_OGG_CHANGE)
        return fail(BASS_ERROR_ILLTYPE);
    return ok(stream->setSync(type, proc, user));
}

BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync)
{
    const auto stream = findStream(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    return stream->removeSync(sync) ? ok(TRUE) : fail(BASS_ERROR_HANDLE);
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL /*restart*/)
{
    // A stream freed meanwhile refuses: it never comes back into the mix.
    const auto stream = findStream(handle);
    if (!stream) {
        const auto made = findProcStream(handle);
        // An unknown handle and a stream that refuses to play give the same error, as for a URL
        // stream below.
        return made && made->play() ? ok(TRUE) : fail(BASS_ERROR_HANDLE);
    }
    if (!stream->play())
        return fail(BASS_ERROR_HANDLE);
    return ok(TRUE);
}

BOOL BASS_ChannelStop(DWORD handle)
{
    const auto stream = findStream(handle);
    if (!stream) {
        const auto made = findProcStream(handle);
        return made && made->stop() ? ok(TRUE) : fail(BASS_ERROR_HANDLE);
    }
    if (!stream->stop())
        return fail(BASS_ERROR_HANDLE);
    return ok(TRUE);
}

BOOL BASS_ChannelPause(DWORD handle)
{
    const auto stream = findStream(handle);
    if (!stream) {
        const auto made = findProcStream(handle);
        // For a stream of the caller's own samples, pausing is the same stop() that
        // BASS_ChannelStop() uses.
        return made && made->stop() ? ok(TRUE) : fail(BASS_ERROR_HANDLE);
    }
    if (!stream->pause())
        return fail(BASS_ERROR_HANDLE);
    return ok(TRUE);
}

BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode)
{
    const auto stream = findStream(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (mode != BASS_POS_SHIFT)
        return fail(BASS_ERROR_NOTFILE); // a live stream has no other position
    return stream->jump(pos) ? ok(TRUE) : fail(BASS_ERROR_NOTAVAIL);
}

const char *BASS_StreamGetShiftError(HSTREAM handle)
{
    const auto stream = findStream(handle);
    if (!stream) {
        setError(BASS_ERROR_HANDLE);
        return nullptr;
    }
    // Copied into the thread's own string, so unlike a tag this text stays valid even when the
    // stream is freed, until the same thread asks again.
    thread_local std::string text;
    text = stream->shiftError();
    return ok(text.c_str());
}

DWORD BASS_ChannelIsActive(DWORD handle)
{
    const auto stream = findStream(handle);
    if (!stream) {
        const auto made = findProcStream(handle);
        return made ? ok(made->activeState()) : fail(BASS_ERROR_HANDLE);
    }
    return ok(stream->activeState());
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value)
{
    const auto stream = findStream(handle);
    // The second table is searched when the first has no such handle, so at most one of the two
    // pointers is set from here on.
    const auto made = stream ? nullptr : findProcStream(handle);
    if (!stream && !made)
        return fail(BASS_ERROR_HANDLE);
    if (attrib == BASS_ATTRIB_LOUDNESS_TARGET || attrib == BASS_ATTRIB_LOUDNESS_LEARNED) {
        if (!stream)
            return fail(BASS_ERROR_ILLTYPE);
        // 0 is within the range because it switches the target off or says that nothing was
        // learned. NaN fails this test, as in BASS_SetVolume().
        if (!(value >= -70.0f && value <= 0.0f))
            return fail(BASS_ERROR_ILLPARAM);
        // Both values are atomics, so they can be stored while the stream plays. Relaxed order is
        // enough because each is a number by itself and no other data is published through it.
        LoudnessState &state = stream->loudness();
        (attrib == BASS_ATTRIB_LOUDNESS_TARGET ? state.targetLufs : state.learnedLufs)
            .store(value, std::memory_order_relaxed);
        return ok(TRUE);
    }
    // The read-only attributes, such as the bit rate and the measured loudness, end here with
    // BASS_ERROR_ILLTYPE.
    if (attrib != BASS_ATTRIB_VOL)
        return fail(BASS_ERROR_ILLTYPE);
    if (!(value >= 0.0f))
        return fail(BASS_ERROR_ILLPARAM);
    if (stream)
        stream->setGain(value);
    else
        made->setGain(value);
    return ok(TRUE);
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float *value)
{
    const auto stream = findStream(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (!value)
        return fail(BASS_ERROR_ILLPARAM);
    const LoudnessState &loudness = stream->loudness();
    switch (attrib) {
    case BASS_ATTRIB_VOL:
        *value = stream->gain();
        break;
    // The stream counts bits per second and the attribute is in kbit/s: 128000 becomes 128.0. An
    // unknown rate of 0 stays 0.
    case BASS_ATTRIB_BITRATE:
        *value = float(stream->bitRate()) / 1000.0f;
        break;
    case BASS_ATTRIB_LOUDNESS_TARGET:
        *value = loudness.targetLufs.load(std::memory_order_relaxed);
        break;
    case BASS_ATTRIB_LOUDNESS_LEARNED:
        *value = loudness.learnedLufs.load(std::memory_order_relaxed);
        break;
    // The loudness, its seconds and the gain are separate atomics read by separate calls, so
    // values fetched one after another may belong to slightly different moments.
    case BASS_ATTRIB_LOUDNESS:
        *value = loudness.measuredLufs.load(std::memory_order_relaxed);
        break;
    case BASS_ATTRIB_LOUDNESS_TIME:
        *value = loudness.measuredSeconds.load(std::memory_order_relaxed);
        break;
    case BASS_ATTRIB_LOUDNESS_GAIN:
        *value = loudness.appliedGainDb.load(std::memory_order_relaxed);
        break;
    default:
        return fail(BASS_ERROR_ILLTYPE);
    }
    return ok(TRUE);
}

BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO *info)
{
    const auto stream = findStream(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (!info)
        return fail(BASS_ERROR_ILLPARAM);
    info->freq = static_cast<DWORD>(stream->outputRate());
    // Callers need this to size a float buffer for BASS_ChannelGetData(): 100 frames take 400
    // bytes in mono and 800 in stereo.
    info->chans = static_cast<DWORD>(stream->channels());
    info->flags = stream->flags();
    info->ctype = 0;
    return ok(TRUE);
}

DWORD BASS_ChannelGetLevel(DWORD handle)
{
    const auto stream = findStream(handle);
    if (!stream) {
        setError(BASS_ERROR_HANDLE);
        // Cannot be mistaken for a level: each half reaches 32768 at most, so the highest real
        // value is 0x80008000.
        return static_cast<DWORD>(-1);
    }
    return ok(tapLevel(stream->audibleTap(), stream->outputRate()));
}

DWORD BASS_ChannelGetData(DWORD handle, void *buffer, DWORD length)
{
    const auto stream = findStream(handle);
    if (!stream) {
        setError(BASS_ERROR_HANDLE);
        return static_cast<DWORD>(-1);
    }
    // Signed and 64 bits wide, so that any DWORD count fits beside the -1 for failure. A null
    // buffer takes the same -1 and ends in BASS_ERROR_ILLPARAM like a length that tapData()
    // refuses.
    const int64_t bytes =
        buffer ? tapData(stream->audibleTap(), stream->channels(), buffer, length) : -1;
    if (bytes < 0) {
        setError(BASS_ERROR_ILLPARAM);
        return static_cast<DWORD>(-1);
    }
    return ok(static_cast<DWORD>(bytes));
}

HENCODE BASS_Encode_StartCAFile(DWORD handle, DWORD ftype, DWORD atype, DWORD flags, DWORD bitrate,
                                const char *filename)
{
    // Four ASCII letters packed with the first in the highest byte: m, p, 4, f are 0x6d, 0x70,
    // 0x34, 0x66. The format below is filled up to four with a space, 0x20.
    constexpr DWORD mpeg4File = 0x6d703466; // 'mp4f'
    constexpr DWORD aacAudio = 0x61616320;  // 'aac '
    const auto stream = findStream(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (!filename)
        return fail(BASS_ERROR_ILLPARAM);
    if (ftype != mpeg4File)
        return fail(BASS_ERROR_FILEFORM);
    if (atype != aacAudio)
        return fail(BASS_ERROR_CODEC);
    // The default is filled in before the range check, so 0 is accepted while 1 to 15999 are
    // refused. The unit is bits per second.
    if (bitrate == 0)
        bitrate = 128000;
    if (bitrate < 16000 || bitrate > 320000)
        return fail(BASS_ERROR_ILLPARAM);
    const HENCODE encoder = newHandle();
    // startPcm() returns an error code, 0 for success, so the branch is taken on failure and the
    // code goes to the caller's thread.
    if (const int err =
            engine().encoders.startPcm(encoder, handle, stream->pcmTap(), stream->outputRate(),
                                       flags, static_cast<int>(bitrate), filename))
        return fail(err);
    return startedOn(handle, encoder, flags);
}

HENCODE BASS_Encode_StartOriginalFile(DWORD handle, DWORD flags, const char *filename)
{
    const auto stream = findStream(handle);
    if (!stream)
        return fail(BASS_ERROR_HANDLE);
    if (!filename)
        return fail(BASS_ERROR_ILLPARAM);
    const HENCODE encoder = newHandle();
    if (const int err = engine().encoders.startOriginal(encoder, handle, stream->originalTap(),
                                                        flags, filename))
        return fail(err);
    // The same late check as for an encoded recording: the channel may have been freed while the
    // file was being opened.
    return startedOn(handle, encoder, flags);
}

const char *BASS_Encode_GetOriginalExt(DWORD handle)
{
    const auto stream = findStream(handle);
    if (!stream) {
        setError(BASS_ERROR_HANDLE);
        return nullptr;
    }
    const auto &tap = stream->originalTap();
    // Asked before the format is used, so a stream that cannot be recorded as it arrives gives
    // BASS_ERROR_NOTAVAIL, which a caller can tell from the unknown handle above.
    if (!tap->recordable()) {
        setError(BASS_ERROR_NOTAVAIL);
        return nullptr;
    }
    return ok(OriginalTap::extension(tap->format()));
}

BOOL BASS_Encode_Stop(DWORD handle)
{
    const auto reaper = currentReaper();
    // Without a reaper the library is not set up, which is reported like an unknown handle. The
    // test comes first because stop() is given the reaper by reference.
    if (!reaper || !engine().encoders.stop(handle, *reaper))
        return fail(BASS_ERROR_HANDLE);
    return ok(TRUE);
}

DWORD BASS_Encode_IsActive(DWORD handle)
{
    DWORD state = BASS_ACTIVE_STOPPED;
    if (!engine().encoders.state(handle, &state)) {
        setError(BASS_ERROR_HANDLE);
        // The same value as for an encoder whose file failed; the error code tells them apart,
        // BASS_ERROR_HANDLE here and BASS_OK there.
        return BASS_ACTIVE_STOPPED;
    }
    return ok(state);
}

const char *BASS_Encode_GetWriteError(DWORD handle)
{
    thread_local std::string text;
    int error = 0;
    if (!engine().encoders.writeError(handle, &error)) {
        setError(BASS_ERROR_HANDLE);
        return nullptr;
    }
    // Copied because the buffer behind strerror() may be overwritten by a later call. On Linux
    // error 28 gives "No space left on device"; 0, no error known, gives an empty text rather than
    // strerror's wording for success.
    text = error != 0 ? std::strerror(error) : std::string();
    return ok(text.c_str());
}

int BASS_ErrorGetHttpStatus(void)
{
    return lastHttpStatus();
}

const char *BASS_ErrorGetText(void)
{
    return lastErrorText();
}

} // extern "C"

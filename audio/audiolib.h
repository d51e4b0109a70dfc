// Public interface of the player's audio library: network streaming,
// decoding, output, tags and syncs. Plain C linkage; every call is safe from
// any thread and reports failures through BASS_ErrorGetCode() of that thread.
#pragma once

// The player reaches the library only through its engine (engine/libraryengine.h).
#ifdef WAVORIA_NO_AUDIO_LIBRARY
#error "the core and the windows reach the audio library only through the playback engine"
#endif

#include <cstdint>

extern "C" {

typedef uint32_t DWORD;
typedef uint64_t QWORD;
typedef int BOOL;
typedef DWORD HSTREAM; // a stream channel
typedef DWORD HSYNC;   // a sync set on a channel
typedef DWORD HENCODE; // an encoder on a channel

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Error codes (BASS_ErrorGetCode)
#define BASS_OK 0
#define BASS_ERROR_MEM 1
#define BASS_ERROR_FILEOPEN 2
#define BASS_ERROR_DRIVER 3
#define BASS_ERROR_BUFLOST 4
#define BASS_ERROR_HANDLE 5
#define BASS_ERROR_FORMAT 6
#define BASS_ERROR_POSITION 7
#define BASS_ERROR_INIT 8
#define BASS_ERROR_START 9
#define BASS_ERROR_ALREADY 14
#define BASS_ERROR_NOCHAN 18
#define BASS_ERROR_ILLTYPE 19
#define BASS_ERROR_ILLPARAM 20
#define BASS_ERROR_NO3D 21
#define BASS_ERROR_NOEAX 22
#define BASS_ERROR_DEVICE 23
#define BASS_ERROR_NOPLAY 24
#define BASS_ERROR_FREQ 25
#define BASS_ERROR_NOTFILE 27
#define BASS_ERROR_NOHW 29
#define BASS_ERROR_EMPTY 31
#define BASS_ERROR_NONET 32
#define BASS_ERROR_CREATE 33
#define BASS_ERROR_NOFX 34
#define BASS_ERROR_NOTAVAIL 37
#define BASS_ERROR_DECODE 38
#define BASS_ERROR_DX 39
#define BASS_ERROR_TIMEOUT 40
#define BASS_ERROR_FILEFORM 41
#define BASS_ERROR_SPEAKER 42
#define BASS_ERROR_VERSION 43
#define BASS_ERROR_CODEC 44
#define BASS_ERROR_ENDED 45
#define BASS_ERROR_BUSY 46
#define BASS_ERROR_UNKNOWN -1

// Configuration options (BASS_SetConfig / BASS_SetConfigPtr)
#define BASS_CONFIG_UPDATEPERIOD 1  // ms; kept for callers, the output is callback driven
#define BASS_CONFIG_FLOATDSP 9      // 1 = float sample path (always the case here)
#define BASS_CONFIG_NET_TIMEOUT 11  // ms to connect and receive the response head
#define BASS_CONFIG_NET_PREBUF 15   // percent of the buffer filled before create returns
#define BASS_CONFIG_NET_AGENT 16    // user agent text (pointer)
#define BASS_CONFIG_NET_PROXY 17    // "user:pass@host:port" (pointer), null = direct
#define BASS_CONFIG_NET_PLAYLIST 21 // 1 = follow PLS/M3U playlists to the first entry that opens
// Ours: ms without a byte after which an open connection is dropped (15000 by default).
#define BASS_CONFIG_NET_READTIMEOUT 22
// Ours, time shift: each stream keeps up to this many seconds of what it
// received (0, the default: none), in a file of the folder below (pointer) that
// has no name and goes with the stream; never more than a quarter of the
// folder's free space. A paused stream (BASS_ChannelPause) goes on receiving
// into it and plays on from where it paused.
#define BASS_CONFIG_TIMESHIFT 0x10010
#define BASS_CONFIG_TIMESHIFT_PATH 0x10011

// BASS_StreamCreateURL flags
#define BASS_STREAM_AUTOFREE 0x40000 // free the stream by itself once it has ended
#define BASS_STREAM_BLOCK 0x100000   // download in blocks, no seeking
#define BASS_STREAM_STATUS 0x800000  // the download callback also receives the headers

// BASS_StreamGetFilePosition modes
#define BASS_FILEPOS_DOWNLOAD 1  // bytes downloaded since the stream opened
#define BASS_FILEPOS_END 2       // capacity of the download buffer in bytes
#define BASS_FILEPOS_CONNECTED 4 // 1 while the server connection lasts
#define BASS_FILEPOS_BUFFER 5    // bytes downloaded and not yet decoded
// Ours, the time shift: whether the stream keeps it (1) or not (0), the oldest
// byte kept, the next byte decoded (stream positions, as DOWNLOAD counts),
// and the bytes dropped before they were decoded.
#define BASS_FILEPOS_SHIFTING 0x10001
#define BASS_FILEPOS_SHIFT_START 0x10002
#define BASS_FILEPOS_SHIFT_READ 0x10003
#define BASS_FILEPOS_SHIFT_SKIPPED 0x10004
// Ours: the stream position heard now, and 1 while that was heard before (after
// a jump back, until it passes the furthest place heard).
#define BASS_FILEPOS_SHIFT_HEARD 0x10005
#define BASS_FILEPOS_SHIFT_REPLAY 0x10006
// Ours: ms the stream went without a connection while its listener was behind
// live. Such a stream connects again by itself and keeps what comes after
// what it kept (the gap missing between them), until the listener catches up.
#define BASS_FILEPOS_SHIFT_GAP 0x10007

// BASS_ChannelGetTags types
#define BASS_TAG_OGG 2  // Vorbis/Opus comments: "key=value" strings, then an empty one
#define BASS_TAG_ICY 3  // response headers of an "ICY 200 OK" answer, same layout
#define BASS_TAG_HTTP 4 // response headers of an HTTP answer, same layout
#define BASS_TAG_META 5 // latest Shoutcast metadata text, one string

// BASS_ChannelSetSync types
// The stream has ended (once). Ours: data is 1 when it came to its own end (an
// HLS programme's last segment), 0 when its connection ended.
#define BASS_SYNC_END 2
#define BASS_SYNC_META 4        // a new Shoutcast metadata text
#define BASS_SYNC_OGG_CHANGE 12 // a new logical Ogg stream (chained track)
// With this flag a sync runs as the change arrives; without it, once the output
// plays the change (the first sample of the new track is heard). The tags always
// answer what is heard.
#define BASS_SYNC_MIXTIME 0x40000000

// Channel attributes
#define BASS_ATTRIB_VOL 2      // the channel's own gain, 0.0 to 1.0
#define BASS_ATTRIB_BITRATE 12 // read only: the stream's bit rate in kbit/s, 0 when not known
// Ours, even loudness: the stream's loudness is measured (EBU R128, gated
// integrated, of what is decoded) and a gain of at most +12 dB and -20 dB
// brings it towards the target, rising at most 1 dB and falling at most 3 dB
// a second, with a limiter that keeps lifted samples under -1 dBFS. The
// levels and data above are of what is heard (after it); recordings are not.
#define BASS_ATTRIB_LOUDNESS_TARGET 0x10001  // LUFS, e.g. -18; 0 = off: the own level at once
#define BASS_ATTRIB_LOUDNESS_LEARNED 0x10002 // the station's LUFS from earlier plays, 0 = none
#define BASS_ATTRIB_LOUDNESS 0x10003         // read only: LUFS measured so far, 0 = not yet
#define BASS_ATTRIB_LOUDNESS_TIME 0x10004    // read only: seconds of sound measured
#define BASS_ATTRIB_LOUDNESS_GAIN 0x10005    // read only: the gain applied now, dB

// BASS_ChannelIsActive results
#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1
#define BASS_ACTIVE_STALLED 2 // playing, but waiting for data
#define BASS_ACTIVE_PAUSED 3

// BASS_ChannelGetData lengths
#define BASS_DATA_FLOAT 0x40000000
#define BASS_DATA_FFT2048 0x80000003

// Encoder flags
#define BASS_ENCODE_FP_16BIT 4
#define BASS_ENCODE_AUTOFREE 0x40000

typedef void(SYNCPROC)(HSYNC handle, DWORD channel, DWORD data, void *user);
typedef void(DOWNLOADPROC)(const void *buffer, DWORD length, void *user);

typedef struct BASS_CHANNELINFO
{
    DWORD freq;  // sample rate of the decoded output
    DWORD chans; // the stream's channel count: 1 (mono) or 2
    DWORD flags; // creation flags
    DWORD ctype; // 0 here: the codec is not reported
} BASS_CHANNELINFO;

DWORD BASS_GetVersion(void);
int BASS_ErrorGetCode(void);
// Ours: the HTTP status of the calling thread's last failed BASS_StreamCreateURL
// (e.g. 404), 0 when the failure came without one.
int BASS_ErrorGetHttpStatus(void);
// Ours: the calling thread's last failure as a short English text, such as
// "connection refused", "certificate not trusted" or "HTTP 404 Not Found";
// empty after a success. Valid until the thread's next call of the library.
const char *BASS_ErrorGetText(void);

BOOL BASS_SetConfig(DWORD option, DWORD value);
DWORD BASS_GetConfig(DWORD option);
BOOL BASS_SetConfigPtr(DWORD option, const void *value);

BOOL BASS_Init(int device, DWORD freq, DWORD flags);
// Stops and frees every stream and waits until all of them are gone.
BOOL BASS_Free(void);
// The output's volume in whole percent: set takes effect without waiting for
// the sound server, get answers from a cache that follows the server's changes.
BOOL BASS_SetVolume(float volume);
float BASS_GetVolume(void);
// Ours: FALSE while the sound server is lost; the output reconnects by itself.
BOOL BASS_OutputConnected(void);

// Output devices: the sound server's sinks, 0 to the count less one, from a
// list that follows the server (no call waits for it). The texts stay valid
// until the thread's next BASS_GetDeviceInfo. FALSE with BASS_ERROR_DEVICE
// past the end.
typedef struct BASS_DEVICEINFO
{
    const char *name;   // the description the user reads
    const char *driver; // the server's name for the sink
    DWORD flags;
} BASS_DEVICEINFO;
#define BASS_DEVICE_ENABLED 1
#define BASS_DEVICE_DEFAULT 2 // the server's default
#define BASS_DEVICE_INIT 4    // the output plays there now
BOOL BASS_GetDeviceInfo(DWORD device, BASS_DEVICEINFO *info);
// Ours: counts changes of the device list, of the default and of where the
// output plays; a caller reads the list again when it moved.
DWORD BASS_GetDeviceChanges(void);
// Ours: the sink to play on, by its driver name; null or "" follows the
// server's default. While the sink is missing the output plays on the
// default, and goes back once it returns.
BOOL BASS_SetOutputDevice(const char *driver);
// Ours: the output stream's mute on the sound server, which a desktop mixer
// can set too; cached like the volume.
BOOL BASS_SetOutputMute(BOOL mute);
BOOL BASS_GetOutputMute(void);

HSTREAM BASS_StreamCreateURL(const char *url, DWORD offset, DWORD flags, DOWNLOADPROC *proc,
                             void *user);
// Returns at once (waiting only for a callback of the stream in progress);
// the stream's threads finish on a library thread.
// A stream of samples the caller makes: float stereo at the output's rate
// (freq must be it, chans 2, flags BASS_SAMPLE_FLOAT). The proc fills up to
// length bytes and returns how many it filled, with BASS_STREAMPROC_END once
// there are no more; it runs on the stream's own thread.
typedef DWORD(STREAMPROC)(HSTREAM handle, void *buffer, DWORD length, void *user);
#define BASS_SAMPLE_FLOAT 0x100
#define BASS_STREAMPROC_END 0x80000000
HSTREAM BASS_StreamCreate(DWORD freq, DWORD chans, DWORD flags, STREAMPROC *proc, void *user);
BOOL BASS_StreamFree(HSTREAM handle);
QWORD BASS_StreamGetFilePosition(HSTREAM handle, DWORD mode);

// A returned text stays valid and unchanged until its stream is freed
// (BASS_StreamFree, auto-free at its end, or BASS_Free); a later change of
// the tag gives a new pointer.
const char *BASS_ChannelGetTags(DWORD handle, DWORD tags);
HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC *proc, void *user);
BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync);
BOOL BASS_ChannelPlay(DWORD handle, BOOL restart);
BOOL BASS_ChannelStop(DWORD handle);
// Stops the sound at once; BASS_ChannelPlay goes on from there. A stream with
// a time shift keeps receiving meanwhile (else its download stops once its
// buffer is full).
BOOL BASS_ChannelPause(DWORD handle);
// Ours, BASS_ChannelSetPosition's mode for the time shift: pos is the stream
// position (as BASS_FILEPOS_DOWNLOAD counts) to play on from, within what is
// kept; the titles follow. BASS_ERROR_NOTAVAIL without a time shift.
#define BASS_POS_SHIFT 0x10000
BOOL BASS_ChannelSetPosition(DWORD handle, QWORD pos, DWORD mode);
// Ours: why the stream's time shift ended (a full disk: "No space left on
// device"); empty while it goes on or never began, null for an unknown handle.
// Valid until the thread's next call.
const char *BASS_StreamGetShiftError(HSTREAM handle);
DWORD BASS_ChannelIsActive(DWORD handle);
BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value);
BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float *value);

// Levels, sample data and channel info feed the spectrum display. Levels and
// data show what is heard now (the output's position); a channel that is not
// playing gives zeros. Level: the peak of the last 20 ms, left in the low
// word, right in the high word, 0 to 32768. Data: BASS_DATA_FFT2048 fills 1024
// magnitudes of a Hann-windowed FFT of the last 2048 frames mixed to mono (a
// full-scale sine peaks near 1.0); BASS_DATA_FLOAT | bytes fills the last
// float frames (2048 at most) of BASS_ChannelGetInfo's channel count,
// interleaved. Returns the bytes of sample data used.
DWORD BASS_ChannelGetLevel(DWORD handle);
DWORD BASS_ChannelGetData(DWORD handle, void *buffer, DWORD length);
BOOL BASS_ChannelGetInfo(DWORD handle, BASS_CHANNELINFO *info);

// Encoders record a channel to a file from the moment they start, one of
// each kind per channel. They write on threads of their own behind queues
// that the stream never waits for (what does not fit is dropped), and sync
// their files about once a second: a crash or a full disk loses at most the
// last second or two, and what is there stays playable.
// StartCAFile: what the channel plays (16-bit, before its volume), encoded to
// AAC LC at `bitrate` (0: 128000) in a fragmented MPEG-4 file; only the file
// type 'mp4f' (0x6d703466) with the format 'aac ' (0x61616320). The file is
// created before it returns (BASS_ERROR_CREATE when it cannot be).
// BASS_ENCODE_AUTOFREE stops the encoder when its channel is freed.
HENCODE BASS_Encode_StartCAFile(DWORD handle, DWORD ftype, DWORD atype, DWORD flags, DWORD bitrate,
                                const char *filename);
// Ours: the channel's own compressed stream as it arrives, not encoded again:
// whole MP3 or ADTS frames, or Ogg pages with the chain's headers first. A
// new Ogg chain ends the file; the next recording on the channel starts with
// that chain.
HENCODE BASS_Encode_StartOriginalFile(DWORD handle, DWORD flags, const char *filename);
// Ours: the file extension of the channel's own format (".mp3", ".aac",
// ".ogg"), or null (BASS_ERROR_NOTAVAIL) when it cannot be recorded as it is.
const char *BASS_Encode_GetOriginalExt(DWORD handle);
// An encoder's handle, or a channel's to stop all of its encoders. Returns at
// once; the file is completed on the encoder's thread (BASS_Free waits).
BOOL BASS_Encode_Stop(DWORD handle);
// BASS_ACTIVE_PLAYING while the encoder writes; BASS_ACTIVE_STOPPED once its
// file could not be written any more (a full disk), until it is stopped.
DWORD BASS_Encode_IsActive(DWORD handle);
// Ours: why the encoder's file could not be written, in the system's words ("No
// space left on device"); empty while it writes or when not known, null for an
// unknown handle. The text stays valid until the next call on this thread.
const char *BASS_Encode_GetWriteError(DWORD handle);

} // extern "C"

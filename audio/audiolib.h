// Public interface of the player's audio library: network streaming,
// decoding, output, tags and syncs. Plain C linkage; every call is safe from
// any thread and reports failures through BASS_ErrorGetCode() of that thread.
#pragma once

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

// BASS_StreamCreateURL flags
#define BASS_STREAM_AUTOFREE 0x40000 // free the stream by itself once it has ended
#define BASS_STREAM_BLOCK 0x100000   // download in blocks, no seeking
#define BASS_STREAM_STATUS 0x800000  // the download callback also receives the headers

// BASS_StreamGetFilePosition modes
#define BASS_FILEPOS_DOWNLOAD 1  // bytes downloaded since the stream opened
#define BASS_FILEPOS_END 2       // capacity of the download buffer in bytes
#define BASS_FILEPOS_CONNECTED 4 // 1 while the server connection lasts
#define BASS_FILEPOS_BUFFER 5    // bytes downloaded and not yet decoded

// BASS_ChannelGetTags types
#define BASS_TAG_OGG 2  // Vorbis/Opus comments: "key=value" strings, then an empty one
#define BASS_TAG_ICY 3  // response headers of an "ICY 200 OK" answer, same layout
#define BASS_TAG_HTTP 4 // response headers of an HTTP answer, same layout
#define BASS_TAG_META 5 // latest Shoutcast metadata text, one string

// BASS_ChannelSetSync types
#define BASS_SYNC_END 2         // the stream has ended (once)
#define BASS_SYNC_META 4        // a new Shoutcast metadata text
#define BASS_SYNC_OGG_CHANGE 12 // a new logical Ogg stream (chained track)

// Channel attributes
#define BASS_ATTRIB_VOL 2 // the channel's own gain, 0.0 to 1.0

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

HSTREAM BASS_StreamCreateURL(const char *url, DWORD offset, DWORD flags, DOWNLOADPROC *proc,
                             void *user);
// Returns at once (waiting only for a callback of the stream in progress);
// the stream's threads finish on a library thread.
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

// The encoder records a channel to a file; it answers BASS_ERROR_NOTAVAIL
// until it is built.

HENCODE BASS_Encode_StartCAFile(DWORD handle, DWORD ftype, DWORD atype, DWORD flags, DWORD bitrate,
                                const char *filename);
BOOL BASS_Encode_Stop(DWORD handle);

} // extern "C"

// Reading HLS playlists (RFC 8216): a master playlist's variants and audio
// renditions, and a media playlist's segments with their keys and
// initialisation sections. URIs come out resolved against the playlist's URL.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace audio {

// True for a playlist text that is HLS rather than a plain M3U of streams.
bool isHlsPlaylist(const std::string &text);
bool isMasterPlaylist(const std::string &text);

// The media playlist to play from a master playlist: an audio-only variant
// (the one nearest 128 kbit/s, the first of equals), else the default audio
// rendition, else the variant nearest 128 kbit/s. Nothing when none is an
// http(s) URL.
struct HlsChoice
{
    std::string url;
    int64_t bandwidth = 0; // bit/s as the master declares it, 0 when it does not
};
std::optional<HlsChoice> pickAudioPlaylist(const std::string &master, const std::string &masterUrl);

struct HlsKey
{
    enum class Method
    {
        None,
        Aes128,
        Unsupported // SAMPLE-AES and others
    };
    Method method = Method::None;
    std::string uri;
    std::optional<std::array<uint8_t, 16>> iv; // else the sequence number
};

struct HlsSegment
{
    int64_t sequence = 0;
    std::string uri;
    double duration = 0;
    HlsKey key;
    std::string mapUri; // initialisation section (fragmented MP4), if any
    HlsKey mapKey;      // the key in force where the section was named
};

struct HlsMediaPlaylist
{
    double targetDuration = 0;
    int64_t mediaSequence = 0;
    bool endList = false;
    bool byteRanges = false; // uses EXT-X-BYTERANGE, which we do not fetch
    std::vector<HlsSegment> segments;
};

HlsMediaPlaylist parseMediaPlaylist(const std::string &text, const std::string &playlistUrl);

} // namespace audio

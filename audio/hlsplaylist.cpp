/*
 * Turns playlist text into plain values, without any network access. Both parsers work on trimmed
 * lines, read a tag's attributes into a map and resolve URIs against the playlist's own address; a
 * URI that gives no usable address becomes an empty string. For a master playlist the candidates
 * are collected first and ranked afterwards. A media playlist is walked once from top to bottom:
 * tags set the current key, map and duration, and each URI line copies them into a new segment.
 */
#include "audio/hlsplaylist.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "audio/url.h"

namespace audio {

namespace {

constexpr int64_t preferredBandwidth = 128000;
constexpr double longestSeconds = 86400; // a day: longer is a broken playlist

// A duration as the playlist states it, within 0 .. a day (0 for what is no
// number), so that the waits computed from it stay in range.
double seconds(const char *text)
{
    const double value = std::atof(text);
    // std::atof also reads "nan" and "inf", and a NaN would pass through the clamp, so finiteness
    // is tested first.
    return std::isfinite(value) ? std::clamp(value, 0.0, longestSeconds) : 0;
}

// A decimal-integer (never negative), capped far below where counting up
// from it could overflow.
int64_t count(const char *text)
{
    constexpr long long largest = 1LL << 62;
    // strtoll stops at the largest long long when the digits overflow, and the clamp then brings
    // that down to 2^62; "-5" gives 0.
    return std::clamp(std::strtoll(text, nullptr, 10), 0LL, largest);
}

std::vector<std::string> lines(const std::string &text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = trimLine(line);
        // Without empty lines, callers may look at a line's first character unchecked.
        if (!line.empty())
            out.push_back(line);
    }
    return out;
}

// NAME=VALUE,NAME="quoted, value",... after the tag's colon.
std::map<std::string, std::string> attributes(const std::string &line)
{
    std::map<std::string, std::string> out;
    const auto colon = line.find(':');
    if (colon == std::string::npos)
        return out;
    size_t i = colon + 1;
    // TYPE=AUDIO,NAME="a, b",DEFAULT=YES gives three entries, with the comma kept inside NAME's
    // value. When a name is repeated, its last value stays.
    while (i < line.size()) {
        const auto eq = line.find('=', i);
        if (eq == std::string::npos)
            break;
        const std::string name = trimLine(line.substr(i, eq - i));
        std::string value;
        i = eq + 1;
        // The search for the next comma starts behind the closing quote, so commas within the
        // value do not split it. An unclosed quote takes the rest of the line.
        if (i < line.size() && line[i] == '"') {
            const auto close = line.find('"', i + 1);
            value =
                line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
            const auto comma = line.find(',', i);
            i = comma == std::string::npos ? line.size() : comma + 1;
        } else {
            const auto comma = line.find(',', i);
            value = trimLine(
                line.substr(i, comma == std::string::npos ? std::string::npos : comma - i));
            i = comma == std::string::npos ? line.size() : comma + 1;
        }
        out[name] = value;
    }
    return out;
}

// The URI resolved and usable, or empty.
std::string resolve(const std::optional<Url> &base, const std::string &uri)
{
    if (uri.empty() || !base)
        return std::string();
    const std::string url = hasScheme(uri) ? uri : resolveUrl(*base, uri);
    return parseUrl(url) ? url : std::string();
}

HlsKey parseKey(const std::string &line, const std::optional<Url> &base)
{
    const auto attrs = attributes(line);
    HlsKey key;
    const auto method = attrs.find("METHOD");
    if (method == attrs.end() || method->second == "NONE")
        return key;
    // Any other method is marked Unsupported rather than None, so that the reader refuses the
    // segment instead of passing encrypted bytes on as audio.
    key.method = method->second == "AES-128" ? HlsKey::Method::Aes128 : HlsKey::Method::Unsupported;
    const auto uri = attrs.find("URI");
    if (uri != attrs.end())
        key.uri = resolve(base, uri->second);
    const auto iv = attrs.find("IV");
    if (iv != attrs.end()) {
        std::string hex = iv->second;
        if (startsWith(hex, "0x") || startsWith(hex, "0X"))
            hex.erase(0, 2);
        // Sixteen bytes as two digits each. With another length key.iv stays unset, and the reader
        // derives the IV from the sequence number.
        if (hex.size() == 32) {
            std::array<uint8_t, 16> bytes{};
            bool valid = true;
            for (size_t i = 0; i < 16 && valid; ++i) {
                char *end = nullptr;
                const std::string pair = hex.substr(2 * i, 2);
                bytes[i] = static_cast<uint8_t>(std::strtoul(pair.c_str(), &end, 16));
                // strtoul stops at the first character it cannot use: for "1g" end is one past the
                // start instead of two, and the whole IV is dropped.
                valid = end == pair.c_str() + 2;
            }
            if (valid)
                key.iv = bytes;
        }
    }
    return key;
}

bool isAudioOnly(const std::map<std::string, std::string> &attrs)
{
    if (attrs.count("RESOLUTION"))
        return false;
    const auto codecs = attrs.find("CODECS");
    if (codecs == attrs.end())
        return true;
    // Found anywhere in the list: "avc1.4d401e,mp4a.40.2" names a video codec beside the audio and
    // so is not audio-only.
    for (const char *video : {"avc", "hvc", "hev", "vp0", "av01", "dvh", "dva", "mp4v"}) {
        if (codecs->second.find(video) != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

bool isHlsPlaylist(const std::string &text)
{
    // A plain M3U can begin with the same header line; the #EXT-X- tags tell HLS from it.
    return startsWith(trimLine(text), "#EXTM3U") && text.find("#EXT-X-") != std::string::npos;
}

bool isMasterPlaylist(const std::string &text)
{
    return text.find("#EXT-X-STREAM-INF") != std::string::npos;
}

std::optional<HlsChoice> pickAudioPlaylist(const std::string &master, const std::string &masterUrl)
{
    const auto base = parseUrl(masterUrl);
    struct Variant
    {
        std::string url;
        int64_t bandwidth;
        bool audioOnly;
    };
    std::vector<Variant> variants;
    std::string rendition;
    bool renditionIsDefault = false;
    const std::vector<std::string> all = lines(master);
    for (size_t i = 0; i < all.size(); ++i) {
        if (startsWith(all[i], "#EXT-X-STREAM-INF:")) {
            const auto attrs = attributes(all[i]);
            size_t next = i + 1;
            // Other tags may stand between the variant's tag and its URI.
            while (next < all.size() && all[next][0] == '#')
                ++next;
            if (next == all.size())
                break;
            const auto bandwidth = attrs.find("BANDWIDTH");
            const std::string url = resolve(base, all[next]);
            if (!url.empty())
                variants.push_back({url,
                                    bandwidth == attrs.end() ? 0 : count(bandwidth->second.c_str()),
                                    isAudioOnly(attrs)});
            i = next;
        } else if (startsWith(all[i], "#EXT-X-MEDIA:")) {
            const auto attrs = attributes(all[i]);
            const auto type = attrs.find("TYPE");
            const auto uri = attrs.find("URI");
            if (type == attrs.end() || type->second != "AUDIO" || uri == attrs.end())
                continue;
            const bool isDefault = attrs.count("DEFAULT") && attrs.at("DEFAULT") == "YES";
            const std::string url = resolve(base, uri->second);
            // The first usable rendition holds the place until one marked as default comes; after
            // that no other replaces it.
            if (!url.empty() && (rendition.empty() || (isDefault && !renditionIsDefault))) {
                rendition = url;
                renditionIsDefault = isDefault;
            }
        }
    }
    const auto nearest = [&](bool audioOnly) -> std::optional<HlsChoice> {
        const Variant *best = nullptr;
        for (const Variant &v : variants) {
            if (audioOnly && !v.audioOnly)
                continue;
            // The strict comparison keeps the first of equals: 96000 and 160000 are both 32000
            // away, so the one listed first wins. A variant that declares no bandwidth counts as
            // 0, which is 128000 away.
            if (!best || std::llabs(v.bandwidth - preferredBandwidth) <
                             std::llabs(best->bandwidth - preferredBandwidth))
                best = &v;
        }
        return best ? std::optional<HlsChoice>(HlsChoice{best->url, best->bandwidth})
                    : std::nullopt;
    };
    if (auto audio = nearest(true))
        return audio;
    if (!rendition.empty())
        return HlsChoice{rendition, 0};
    return nearest(false);
}

HlsMediaPlaylist parseMediaPlaylist(const std::string &text, const std::string &playlistUrl)
{
    const auto base = parseUrl(playlistUrl);
    HlsMediaPlaylist playlist;
    HlsKey key;
    std::string mapUri;
    HlsKey mapKey;
    double duration = 0;
    int64_t sequence = -1;
    for (const std::string &line : lines(text)) {
        if (startsWith(line, "#EXT-X-TARGETDURATION:")) {
            playlist.targetDuration = seconds(line.c_str() + 22);
        } else if (startsWith(line, "#EXT-X-MEDIA-SEQUENCE:")) {
            playlist.mediaSequence = count(line.c_str() + 22);
        } else if (startsWith(line, "#EXT-X-ENDLIST")) {
            playlist.endList = true;
        } else if (startsWith(line, "#EXT-X-BYTERANGE")) {
            playlist.byteRanges = true;
        } else if (startsWith(line, "#EXTINF:")) {
            // The number ends at the comma: "10.5,Title" gives 10.5.
            duration = seconds(line.c_str() + 8);
        } else if (startsWith(line, "#EXT-X-KEY:")) {
            // METHOD=NONE gives a default key, which ends the encryption for the segments that
            // follow.
            key = parseKey(line, base);
        } else if (startsWith(line, "#EXT-X-MAP:")) {
            const auto attrs = attributes(line);
            const auto uri = attrs.find("URI");
            mapUri = uri == attrs.end() ? std::string() : resolve(base, uri->second);
            // Copied now, because a later key tag changes the key of the segments but not that of
            // this section.
            mapKey = key;
            if (attrs.count("BYTERANGE"))
                playlist.byteRanges = true;
        } else if (line[0] != '#') {
            // Numbering starts at the first URI line from the media sequence read so far: with
            // 100, three segments become 100, 101 and 102.
            if (sequence < 0)
                sequence = playlist.mediaSequence;
            HlsSegment segment;
            segment.sequence = sequence++;
            // A URI that cannot be used still makes a segment, so that the numbers after it do not
            // shift; the reader skips it.
            segment.uri = resolve(base, line);
            segment.duration = duration;
            segment.key = key;
            segment.mapUri = mapUri;
            segment.mapKey = mapKey;
            playlist.segments.push_back(std::move(segment));
            // The duration belongs to one segment only, while key and map stay in force until
            // another tag changes them.
            duration = 0;
        }
    }
    return playlist;
}

} // namespace audio

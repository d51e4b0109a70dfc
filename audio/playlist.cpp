#include "audio/playlist.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "audio/url.h"

namespace audio {

namespace {

std::optional<std::string> entryUrl(const std::string &entry, const std::optional<Url> &base)
{
    if (entry.empty() || std::any_of(entry.begin(), entry.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
        }))
        return std::nullopt;
    if (hasScheme(entry)) // absolute: http(s) only, never a local file
        return parseUrl(entry) ? std::optional<std::string>(entry) : std::nullopt;
    // A relative entry is a file name; a line of words is not.
    if (!base || entry.find(' ') != std::string::npos)
        return std::nullopt;
    std::string resolved = resolveUrl(*base, entry);
    return parseUrl(resolved) ? std::optional<std::string>(resolved) : std::nullopt;
}

} // namespace

bool looksLikeAudio(const std::string &head)
{
    const auto byte = [&](size_t i) {
        return static_cast<unsigned char>(head[i]);
    };
    if (head.size() >= 2 && byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0)
        return true; // MPEG audio or ADTS frame sync
    if (startsWith(head, "ID3") || startsWith(head, "OggS") || startsWith(head, "fLaC"))
        return true;
    return std::any_of(head.begin(), head.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F;
    });
}

bool looksLikePlaylist(const std::string &contentType, const std::string &head)
{
    // A text that begins like a playlist is one, even with stray bytes later:
    // it must never reach a decoder that could follow its entries.
    const std::string start = asciiLower(trimLine(head.substr(0, 64)));
    if (startsWith(start, "[playlist]") || startsWith(start, "#extm3u"))
        return true;
    if (looksLikeAudio(head))
        return false;
    const std::string type = asciiLower(trimLine(contentType.substr(0, contentType.find(';'))));
    return type == "audio/x-scpls" || type == "audio/scpls" || type == "application/pls+xml" ||
           type == "audio/x-mpegurl" || type == "audio/mpegurl" ||
           type == "application/x-mpegurl" || type == "application/vnd.apple.mpegurl";
}

std::vector<std::string> playlistEntries(const std::string &text, const std::string &baseUrl)
{
    const auto base = parseUrl(baseUrl);
    std::vector<std::string> entries;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = trimLine(line);
        if (line.empty() || line[0] == '#' || line[0] == '[')
            continue;
        std::string entry = line;
        // PLS: FileN=url
        const auto eq = line.find('=');
        if (eq != std::string::npos && asciiLower(line.substr(0, 4)) == "file")
            entry = trimLine(line.substr(eq + 1));
        else if (eq != std::string::npos && line.find("://") == std::string::npos)
            continue; // other PLS keys (TitleN=, Length=, ...)
        if (auto url = entryUrl(entry, base))
            entries.push_back(std::move(*url));
    }
    return entries;
}

} // namespace audio

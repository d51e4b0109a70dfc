#include "audio/playlist.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "audio/url.h"

namespace audio {

namespace {

std::string trim(const std::string &s)
{
    const auto b = s.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    if (b == std::string::npos)
        return std::string();
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

bool looksLikePlaylist(const std::string &contentType, const std::string &head)
{
    const std::string type = asciiLower(contentType.substr(0, contentType.find(';')));
    if (type == "audio/x-scpls" || type == "audio/scpls" || type == "application/pls+xml" ||
        type == "audio/x-mpegurl" || type == "audio/mpegurl" || type == "application/x-mpegurl" ||
        type == "application/vnd.apple.mpegurl")
        return true;
    const std::string start = asciiLower(trim(head.substr(0, 64)));
    return start.rfind("[playlist]", 0) == 0 || start.rfind("#extm3u", 0) == 0;
}

std::optional<std::string> firstPlaylistEntry(const std::string &text, const std::string &baseUrl)
{
    const auto base = parseUrl(baseUrl);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == '[')
            continue;
        std::string entry = line;
        // PLS: FileN=url
        const auto eq = line.find('=');
        if (eq != std::string::npos && asciiLower(line.substr(0, 4)) == "file")
            entry = trim(line.substr(eq + 1));
        else if (eq != std::string::npos && line.find("://") == std::string::npos)
            continue; // other PLS keys (TitleN=, Length=, ...)
        if (entry.find("://") == std::string::npos && base)
            entry = resolveUrl(*base, entry);
        if (parseUrl(entry))
            return entry;
    }
    return std::nullopt;
}

} // namespace audio

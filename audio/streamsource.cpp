/*
 * Searches the lines that a concrete source returns from headerLines(), and contentLength() reads
 * its number through the same search.
 */
#include "audio/streamsource.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace audio {

std::optional<std::string> StreamSource::header(const std::string &name) const
{
    const std::vector<std::string> &lines = headerLines();
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // The size test keeps line[name.size()] in range, and asking for the colon there stops
        // "Content" from matching "Content-Type".
        if (line.size() <= name.size() || line[name.size()] != ':')
            continue;
        bool same = true;
        for (size_t c = 0; c < name.size() && same; ++c)
            same = std::tolower(static_cast<unsigned char>(line[c])) ==
                   std::tolower(static_cast<unsigned char>(name[c]));
        if (!same)
            continue;
        const auto b = line.find_first_not_of(" \t", name.size() + 1);
        if (b == std::string::npos)
            return std::string();
        const auto e = line.find_last_not_of(" \t");
        return line.substr(b, e - b + 1);
    }
    return std::nullopt;
}

std::optional<size_t> StreamSource::contentLength() const
{
    const auto value = header("Content-Length");
    // Fifteen digits fit 64 bits with room to spare, so std::stoull cannot throw; an empty or
    // signed value gives nullopt.
    if (!value || value->empty() || value->size() > 15 ||
        !std::all_of(value->begin(), value->end(), ::isdigit))
        return std::nullopt;
    return static_cast<size_t>(std::stoull(*value));
}

} // namespace audio

// Recognises a PLS or M3U playlist answered in place of a stream and picks
// the first stream URL from it.
#pragma once

#include <optional>
#include <string>

namespace audio {

// True when the content type or the first body bytes say "playlist".
bool looksLikePlaylist(const std::string &contentType, const std::string &head);

// The first http(s) entry of a PLS or M3U text; relative entries are resolved
// against baseUrl. Entries with other schemes are skipped.
std::optional<std::string> firstPlaylistEntry(const std::string &text, const std::string &baseUrl);

} // namespace audio

// Recognises a PLS or M3U playlist answered in place of a stream and lists
// the stream URLs in it.
#pragma once

#include <string>
#include <vector>

namespace audio {

// True when the first body bytes are audio, whatever the server calls them:
// an MPEG or ADTS frame sync, an ID3 tag, an Ogg or FLAC signature, or bytes
// no text holds.
bool looksLikeAudio(const std::string &head);

// True when the first body bytes begin a playlist, or the content type says
// "playlist" and the bytes are not audio.
bool looksLikePlaylist(const std::string &contentType, const std::string &head);

// The http(s) entries of a PLS or M3U text in their order; relative entries
// are resolved against baseUrl. Lines that are not a valid URL (other
// schemes, text, control bytes) are skipped.
std::vector<std::string> playlistEntries(const std::string &text, const std::string &baseUrl);

} // namespace audio

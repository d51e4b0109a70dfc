// Plays an HLS presentation as one byte stream: follows the audio playlist a
// master playlist names, refreshes a live playlist as it grows, fetches the
// segments in order (decrypting AES-128) and hands out their bytes back to
// back: MPEG-TS, ADTS or fragmented MP4 with its initialisation section
// first. Every playlist, key and segment is fetched through HttpConnection,
// so http and https only. Titles in timed ID3 come out as metadata texts.
// Used by one thread at a time; abort() may be called from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "audio/hlsplaylist.h"
#include "audio/httpconnection.h"

namespace audio {

class HlsReader final : public StreamSource
{
public:
    // The largest media or master playlist read.
    static constexpr size_t maxPlaylistBytes = 1024 * 1024;

    // Starts on the playlist (master or media) read from conn as text, and
    // fetches the first segment, so that a presentation that cannot play
    // fails here. Null on failure, with *error a BASS error code and the
    // reason noted for BASS_ErrorGetText().
    static std::unique_ptr<HlsReader> open(std::unique_ptr<HttpConnection> conn,
                                           const std::string &text,
                                           const HttpRequestOptions &options,
                                           const std::atomic<bool> *cancel, int *error);
    ~HlsReader() override;
    HlsReader(const HlsReader &) = delete;
    HlsReader &operator=(const HlsReader &) = delete;

    int read(uint8_t *buffer, int size) override;
    void abort() override;
    bool isIcy() const override { return false; }
    const std::vector<std::string> &headerLines() const override { return headerLines_; }
    bool takeMetadata(std::string *text) override;
    // The playlist ended (EXT-X-ENDLIST) and every segment was handed out.
    bool complete() const override { return ended_; }
    // The chosen variant's bandwidth as the master declares it.
    int64_t declaredBitRate() const override { return bandwidth_; }

private:
    HlsReader(const HttpRequestOptions &options, const std::atomic<bool> *cancel);
    // Fetches a whole resource before deadlineUs; 0 or a BASS error code
    // with the reason in *reason and the HTTP status in *status.
    int fetch(const std::string &url, size_t maxBytes, int64_t deadlineUs,
              std::vector<uint8_t> *body, std::string *reason, int *status = nullptr);
    int reload(int64_t deadlineUs, std::string *reason);
    // Fetches the next segment into current_; 0, or a BASS error code.
    int nextSegment(int64_t deadlineUs, std::string *reason);
    int decrypt(const HlsKey &key, int64_t sequence, int64_t deadlineUs, std::vector<uint8_t> *data,
                std::string *reason);
    // Sleeps until the time or abort; false on abort.
    bool sleepUntil(int64_t timeUs);
    bool stopped() const;

    HttpRequestOptions options_;
    const std::atomic<bool> *cancel_; // owned by the caller, outlives us
    std::atomic<bool> aborted_{false};
    std::mutex fetchMutex_;              // guards fetching_ for abort()
    HttpConnection *fetching_ = nullptr; // the connection being read, if any

    std::vector<std::string> headerLines_; // of the first playlist's answer
    std::string playlistUrl_;              // the media playlist followed
    int64_t bandwidth_ = 0;
    HlsMediaPlaylist playlist_;                        // as last loaded
    int64_t nextSequence_ = -1;                        // the next segment to hand out
    int64_t nextReloadUs_ = 0;                         // when the playlist is due again
    std::map<std::string, std::vector<uint8_t>> keys_; // AES keys by URL
    std::string mapUri_;                               // the initialisation section handed out last
    std::vector<uint8_t> current_;                     // the segment being handed out
    size_t position_ = 0;
    int64_t lastDataUs_ = 0;           // when the last segment arrived
    std::deque<std::string> metadata_; // texts not taken yet
    bool ended_ = false;
    std::string skipReason_; // why the segments skipped since the last one handed out failed
    int skipStatus_ = 0;     // and the HTTP status they answered
};

} // namespace audio

/*
 * Turns an HLS playlist into a plain byte stream. read() copies out of current_ and, once that is
 * used up, has nextSegment() fetch, decrypt and swap in the first listed segment numbered
 * nextSequence_ or higher. When the list holds none, nextSegment() waits and calls reload(), or
 * sets ended_ if the playlist is closed. open() runs the same step once, so a reader it returns
 * already holds its first segment. Deadlines are absolute av_gettime_relative() microseconds
 * handed down to each fetch, and failures travel back as a BASS code plus a reason text.
 */
#include "audio/hlsreader.h"

#include <algorithm>
#include <cstring>
#include <thread>

extern "C" {
#include <libavutil/aes.h>
#include <libavutil/mem.h>
#include <libavutil/time.h>
}

#include "audio/audiolib.h"
#include "audio/debuglog.h"
#include "audio/errors.h"
#include "audio/timedid3.h"

namespace audio {

namespace {

// Bounds initialisation sections as well as segments. fetch() may hold up to one 16 KiB chunk more
// than this before it refuses the body.
constexpr size_t maxSegmentBytes = 16 * 1024 * 1024;
// Serves as both the fetch limit and the exact size: a longer key body fails in fetch(), a shorter
// one in decrypt().
constexpr size_t keyBytes = 16;
// Where a live presentation starts: this many segments before its end.
constexpr size_t liveStartSegments = 3;
// A failed fetch is tried again after this long, within the read time-out.
constexpr int64_t retryUs = 500 * 1000;

std::string text(const std::vector<uint8_t> &bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

HlsReader::HlsReader(const HttpRequestOptions &options, const std::atomic<bool> *cancel)
    : options_(options), cancel_(cancel)
{}

HlsReader::~HlsReader() = default;

bool HlsReader::stopped() const
{
    return aborted_ || (cancel_ && *cancel_);
}

void HlsReader::abort()
{
    // The flag is set before fetching_ is looked at, while fetch() sets fetching_ before it looks
    // at the flag, so one side sees the other whatever the timing. The lock keeps the connection
    // alive during the call, as fetch() clears the pointer under it before destroying the
    // connection.
    aborted_ = true;
    std::lock_guard<std::mutex> lock(fetchMutex_);
    if (fetching_)
        fetching_->abort();
}

bool HlsReader::sleepUntil(int64_t timeUs)
{
    // Sleeps in slices of at most 50 ms so that a stop is noticed soon. The clamp covers the time
    // passing between the two clock readings, which could make what is left negative.
    while (!stopped() && av_gettime_relative() < timeUs) {
        const int64_t left = timeUs - av_gettime_relative();
        std::this_thread::sleep_for(std::chrono::microseconds(std::clamp<int64_t>(left, 0, 50000)));
    }
    return !stopped();
}

int HlsReader::fetch(const std::string &url, size_t maxBytes, int64_t deadlineUs,
                     std::vector<uint8_t> *body, std::string *reason, int *status)
{
    if (status)
        *status = 0;
    HttpRequestOptions options = options_;
    // Whole milliseconds: with 900 us left this gives 0, which counts as timed out.
    const int64_t leftMs = (deadlineUs - av_gettime_relative()) / 1000;
    if (leftMs <= 0) {
        *reason = "timed out";
        return BASS_ERROR_TIMEOUT;
    }
    // The tighter limit wins: 3000 ms left of the deadline and a 10000 ms option give 3000.
    options.timeoutMs = static_cast<uint32_t>(std::min<int64_t>(leftMs, options.timeoutMs));
    int error = 0;
    // Cleared first, so that the status read after a failure belongs to this request and not to an
    // earlier one.
    setHttpStatus(0);
    auto conn = HttpConnection::open(url, options, &error, cancel_);
    if (!conn) {
        *reason = takeNotedFailure();
        if (status)
            *status = lastHttpStatus();
        return error;
    }
    {
        std::lock_guard<std::mutex> lock(fetchMutex_);
        fetching_ = conn.get();
    }
    // An abort() during the opening found fetching_ still null and could not reach this
    // connection, so it is passed on here.
    if (aborted_)
        conn->abort();
    body->clear();
    // A server that keeps the connection open still says how long the body is.
    const size_t length = conn->contentLength().value_or(SIZE_MAX);
    uint8_t chunk[16384];
    int n = 0;
    // Reading goes on at exactly maxBytes, so a body that just fits can be told from one that is
    // too long. When the loop stops on a size, n is still positive and does not count as an error
    // below.
    while (body->size() < length && body->size() <= maxBytes &&
           (n = conn->read(chunk, sizeof chunk, deadlineUs)) > 0)
        body->insert(body->end(), chunk, chunk + n);
    const bool timedOut = conn->timedOut();
    {
        std::lock_guard<std::mutex> lock(fetchMutex_);
        fetching_ = nullptr;
    }
    if (body->size() > maxBytes) {
        *reason = "HLS resource too large";
        return BASS_ERROR_FILEFORM;
    }
    // The caller's status stays 0 here, so nextSegment() takes a connection lost midway as a
    // reason to retry, not to skip the segment.
    if (n < 0) {
        *reason = timedOut ? "timed out" : "connection lost";
        return timedOut ? BASS_ERROR_TIMEOUT : BASS_ERROR_FILEOPEN;
    }
    return 0;
}

// Every check comes before playlist_, nextSequence_ or nextReloadUs_ is changed, so a failed
// reload leaves the old playlist in use.
int HlsReader::reload(int64_t deadlineUs, std::string *reason)
{
    std::vector<uint8_t> body;
    if (const int error = fetch(playlistUrl_, maxPlaylistBytes, deadlineUs, &body, reason))
        return error;
    HlsMediaPlaylist playlist = parseMediaPlaylist(text(body), playlistUrl_);
    if (!isHlsPlaylist(text(body)) || isMasterPlaylist(text(body))) {
        *reason = "invalid HLS playlist";
        return BASS_ERROR_FILEFORM;
    }
    if (playlist.byteRanges) {
        *reason = "HLS byte ranges are not supported";
        return BASS_ERROR_FILEFORM;
    }
    // Never under a second, whatever the playlist declares. A target duration of 6 means the next
    // reload in 6 s if the list grew, in 3 s if not.
    const int64_t target = std::max<int64_t>(1000000, int64_t(playlist.targetDuration * 1e6));
    // Judged by the last sequence number, not the count: a live list drops segments at the front
    // as it adds them at the back, and may keep its length.
    const bool grew = !playlist.segments.empty() &&
                      (playlist_.segments.empty() ||
                       playlist.segments.back().sequence > playlist_.segments.back().sequence);
    // Unchanged: ask again after half the target duration.
    nextReloadUs_ = av_gettime_relative() + (grew ? target : target / 2);
    const int64_t last = playlist.segments.empty() ? -1 : playlist.segments.back().sequence;
    // With nextSequence_ at 108, a list ending at 107 just has nothing new yet, while one ending
    // at 106 or earlier counts as begun again.
    if (nextSequence_ < 0 || last < nextSequence_ - 1) {
        // The start, or a server that began its count again: join near the end.
        const size_t count = playlist.segments.size();
        // A live list of 10 segments starts at index 7; a closed one, or one of at most 3, at
        // index 0.
        const size_t first =
            playlist.endList || count <= liveStartSegments ? 0 : count - liveStartSegments;
        nextSequence_ = count == 0 ? playlist.mediaSequence : playlist.segments[first].sequence;
    } else if (!playlist.segments.empty() && nextSequence_ < playlist.segments.front().sequence) {
        // The live window has moved past what was wanted: with 50 due and 53 the oldest listed, 50
        // to 52 are given up and play goes on at 53.
        debugLog("HLS: segments %lld to %lld are gone", static_cast<long long>(nextSequence_),
                 static_cast<long long>(playlist.segments.front().sequence - 1));
        nextSequence_ = playlist.segments.front().sequence;
    }
    playlist_ = std::move(playlist);
    return 0;
}

// Works in place, but data is replaced only once everything has succeeded. Without encryption it
// is left as it is.
int HlsReader::decrypt(const HlsKey &key, int64_t sequence, int64_t deadlineUs,
                       std::vector<uint8_t> *data, std::string *reason)
{
    if (key.method == HlsKey::Method::None)
        return 0;
    if (key.method == HlsKey::Method::Unsupported || key.uri.empty()) {
        *reason = "unsupported HLS encryption";
        return BASS_ERROR_FILEFORM;
    }
    auto found = keys_.find(key.uri);
    if (found == keys_.end()) {
        std::vector<uint8_t> bytes;
        // Only a good key is stored, so a failed fetch is made again next time. The HTTP status is
        // not passed on: a key answered with 404 leads nextSegment() to retry, not to skip.
        if (const int error = fetch(key.uri, keyBytes, deadlineUs, &bytes, reason)) {
            *reason = "HLS key: " + *reason;
            return error;
        }
        if (bytes.size() != keyBytes) {
            *reason = "invalid HLS key";
            return BASS_ERROR_FILEFORM;
        }
        found = keys_.emplace(key.uri, std::move(bytes)).first;
    }
    std::array<uint8_t, 16> iv{};
    if (key.iv) {
        iv = *key.iv;
    } else {
        // The sequence number goes big-endian into the last 8 bytes: 258 gives iv[14] = 1 and
        // iv[15] = 2, the rest 0.
        for (int i = 0; i < 8; ++i)
            iv[15 - i] = static_cast<uint8_t>(uint64_t(sequence) >> (8 * i));
    }
    // CBC works on whole 16-byte blocks; this also ensures that plain.back() below has a byte to
    // read.
    if (data->empty() || data->size() % 16 != 0) {
        *reason = "invalid HLS encrypted segment";
        return BASS_ERROR_FILEFORM;
    }
    AVAES *aes = av_aes_alloc();
    if (!aes || av_aes_init(aes, found->second.data(), 128, 1) < 0) {
        av_free(aes);
        return BASS_ERROR_MEM;
    }
    std::vector<uint8_t> plain(data->size());
    // The length is counted in blocks, so 4096 bytes are 256. The call updates the IV it is given,
    // hence the local copy.
    av_aes_crypt(aes, plain.data(), data->data(), static_cast<int>(data->size() / 16), iv.data(),
                 1);
    av_free(aes);
    // PKCS#7 padding: 1 to 16 bytes, each holding the count.
    const uint8_t pad = plain.back();
    // The limit of 16 also keeps plain.end() - pad inside the buffer, which holds at least one
    // block. 4096 bytes ending in seven 7s shrink to 4089.
    if (pad == 0 || pad > 16 ||
        !std::all_of(plain.end() - pad, plain.end(), [pad](uint8_t b) { return b == pad; })) {
        *reason = "HLS segment does not decrypt";
        return BASS_ERROR_FILEFORM;
    }
    plain.resize(plain.size() - pad);
    data->swap(plain);
    return 0;
}

// Returns 0 in two cases: current_ holds a new segment, or ended_ is set and current_ is
// unchanged. Callers must check ended_ to tell them apart.
int HlsReader::nextSegment(int64_t deadlineUs, std::string *reason)
{
    for (;;) {
        if (stopped())
            return BASS_ERROR_FILEOPEN;
        // Not an exact match, so that a gap in the numbering is stepped over.
        const auto segment =
            std::find_if(playlist_.segments.begin(), playlist_.segments.end(),
                         [this](const HlsSegment &s) { return s.sequence >= nextSequence_; });
        if (segment == playlist_.segments.end()) {
            if (playlist_.endList) {
                ended_ = true;
                return 0;
            }
            if (av_gettime_relative() >= deadlineUs) {
                *reason = "timed out";
                return BASS_ERROR_TIMEOUT;
            }
            if (!sleepUntil(std::min(nextReloadUs_, deadlineUs)))
                return BASS_ERROR_FILEOPEN;
            // Woken by the deadline rather than the reload time: the next round reports the
            // time-out.
            if (av_gettime_relative() < nextReloadUs_)
                continue;
            // A failed reload does not end the stream. The new time is needed because reload()
            // leaves nextReloadUs_ in the past when it fails, and the loop would otherwise ask
            // again without a pause.
            if (reload(deadlineUs, reason) != 0) {
                debugLog("HLS: playlist reload failed: %s", reason->c_str());
                nextReloadUs_ = av_gettime_relative() + retryUs;
            }
            continue;
        }
        const HlsSegment s = *segment;
        std::vector<uint8_t> bytes;
        int status = 0;
        int error = s.uri.empty()
                        ? BASS_ERROR_FILEOPEN
                        : fetch(s.uri, maxSegmentBytes, deadlineUs, &bytes, reason, &status);
        if (s.uri.empty())
            *reason = "not an http or https address";
        if (error == 0)
            error = decrypt(s.key, s.sequence, deadlineUs, &bytes, reason);
        // A segment that is gone or has no usable address is passed over, as asking again would
        // not bring it. Other failures to open go on to the retry below.
        if (error == BASS_ERROR_FILEOPEN && (s.uri.empty() || status == 404 || status == 410)) {
            debugLog("HLS: segment %lld skipped: %s", static_cast<long long>(s.sequence),
                     reason->c_str());
            if (status != 0) {
                skipReason_ = "HLS segment: " + *reason;
                skipStatus_ = status;
            }
            nextSequence_ = s.sequence + 1;
            continue;
        }
        // Given up at once, without the retries that network trouble gets.
        if (error == BASS_ERROR_FILEFORM || error == BASS_ERROR_MEM)
            return error;
        if (error != 0) {
            // Network trouble: try again until the time runs out.
            if (!sleepUntil(std::min(av_gettime_relative() + retryUs, deadlineUs)) ||
                av_gettime_relative() >= deadlineUs)
                return error;
            continue;
        }
        // The section goes in front of a segment only when its address differs from the last one
        // used. mapUri_ is set after both fetch and decryption succeed, so a failure leaves the
        // section still due.
        if (!s.mapUri.empty() && s.mapUri != mapUri_) {
            std::vector<uint8_t> init;
            if (const int err = fetch(s.mapUri, maxSegmentBytes, deadlineUs, &init, reason))
                return err;
            if (const int err = decrypt(s.mapKey, s.sequence, deadlineUs, &init, reason))
                return err;
            mapUri_ = s.mapUri;
            bytes.insert(bytes.begin(), init.begin(), init.end());
        }
        // Titles are queued when the segment arrives, before read() has handed out any of its
        // bytes.
        for (std::string &title : timedId3Titles(bytes.data(), bytes.size()))
            metadata_.push_back(std::move(title));
        current_.swap(bytes);
        position_ = 0;
        nextSequence_ = s.sequence + 1;
        // read() counts its time-out from here. open() returns a reader only after this has been
        // set, so the first read() has a valid start.
        lastDataUs_ = av_gettime_relative();
        skipReason_.clear();
        skipStatus_ = 0;
        return 0;
    }
}

std::unique_ptr<HlsReader> HlsReader::open(std::unique_ptr<HttpConnection> conn,
                                           const std::string &text,
                                           const HttpRequestOptions &options,
                                           const std::atomic<bool> *cancel, int *error)
{
    std::unique_ptr<HlsReader> reader(new HlsReader(options, cancel));
    // Header lines and URL are copied before the connection is released; the URL is the base for
    // relative addresses.
    reader->headerLines_ = conn->headerLines();
    reader->playlistUrl_ = conn->url();
    conn.reset();
    const auto failed = [&](int code, const std::string &reason) {
        *error = code;
        noteFailure(reason);
        debugLog("HLS: %s", reason.c_str());
        return nullptr;
    };
    // One budget for the whole opening: with 10000 ms, the playlist, key and first segment share
    // 10 s.
    const int64_t deadline = av_gettime_relative() + int64_t(options.timeoutMs) * 1000;
    std::string reason;
    if (isMasterPlaylist(text)) {
        const auto choice = pickAudioPlaylist(text, reader->playlistUrl_);
        if (!choice)
            return failed(BASS_ERROR_FILEFORM, "HLS master playlist without a usable variant");
        reader->playlistUrl_ = choice->url;
        reader->bandwidth_ = choice->bandwidth;
        // nextSequence_ is still -1, so reload() also chooses the starting segment.
        if (const int err = reader->reload(deadline, &reason))
            return failed(err, reason);
    } else {
        // The playlist is already here: parse it instead of asking again.
        reader->playlist_ = {};
        HlsMediaPlaylist playlist = parseMediaPlaylist(text, reader->playlistUrl_);
        if (playlist.byteRanges)
            return failed(BASS_ERROR_FILEFORM, "HLS byte ranges are not supported");
        const size_t count = playlist.segments.size();
        // The same starting rule as in reload(); the two must stay alike, or the start would
        // depend on whether a master playlist came first.
        const size_t first =
            playlist.endList || count <= liveStartSegments ? 0 : count - liveStartSegments;
        reader->nextSequence_ =
            count == 0 ? playlist.mediaSequence : playlist.segments[first].sequence;
        const int64_t target = std::max<int64_t>(1000000, int64_t(playlist.targetDuration * 1e6));
        reader->nextReloadUs_ = av_gettime_relative() + target;
        reader->playlist_ = std::move(playlist);
    }
    // An empty live playlist is let through: nextSegment() waits for it to grow until the
    // deadline.
    if (reader->playlist_.segments.empty() && reader->playlist_.endList)
        return failed(BASS_ERROR_FILEFORM, "HLS playlist without segments");
    // Had every segment so far gone missing, that is why nothing plays.
    const auto skipped = [&reader, &failed] {
        // Later fetches reset the thread's status, so that of the skipped segment is put back.
        setHttpStatus(reader->skipStatus_);
        return failed(BASS_ERROR_FILEOPEN, reader->skipReason_);
    };
    if (const int err = reader->nextSegment(deadline, &reason))
        return reader->skipReason_.empty() ? failed(err, reason) : skipped();
    if (reader->ended_)
        return reader->skipReason_.empty()
                   ? failed(BASS_ERROR_FILEFORM, "HLS playlist without segments")
                   : skipped();
    debugLog("HLS: following %s", reader->playlistUrl_.c_str());
    return reader;
}

int HlsReader::read(uint8_t *buffer, int size)
{
    // A loop, because a fetched segment may be empty. One call does not cross a segment's end:
    // with 5000 bytes left and a size of 4096, it gives 4096 and then 904.
    while (position_ >= current_.size()) {
        if (ended_)
            return 0;
        std::string reason;
        // Give up once no segment came for the read time-out.
        const int64_t deadline = options_.readTimeoutMs == 0
                                     ? INT64_MAX
                                     : lastDataUs_ + int64_t(options_.readTimeoutMs) * 1000;
        if (nextSegment(deadline, &reason) != 0) {
            debugLog("HLS: stream ends: %s", reason.c_str());
            return -1;
        }
    }
    const size_t n = std::min(current_.size() - position_, static_cast<size_t>(size));
    std::memcpy(buffer, current_.data() + position_, n);
    position_ += n;
    return static_cast<int>(n);
}

bool HlsReader::takeMetadata(std::string *text)
{
    // Gives one text per call, oldest first; with none waiting, *text is left untouched.
    if (metadata_.empty())
        return false;
    *text = std::move(metadata_.front());
    metadata_.pop_front();
    return true;
}

} // namespace audio

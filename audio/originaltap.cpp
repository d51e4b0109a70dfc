#include "audio/originaltap.h"

#include <algorithm>
#include <cstring>

#include "audio/debuglog.h"
#include "audio/recorder.h"

namespace audio {

namespace {

// Far more than any real stream's header pages.
constexpr size_t maxHeaderBytes = 256 * 1024;
// What a track change may lag behind the network: the download buffer at
// most, and the time the change takes to come back as a new recording.
constexpr size_t maxCarryBytes = 2 * 1024 * 1024;
constexpr auto maxCarryAge = std::chrono::seconds(20);
// The longest Ogg page (RFC 3533) and well over the longest MP3 or ADTS frame.
constexpr size_t maxPageBytes = 27 + 255 + 255 * 255;
constexpr size_t maxFrameBytes = 16 * 1024;
// A change that starts no new file (the title stayed the same) leaves the
// held bytes to the file that goes on.
constexpr auto unclaimedCarry = std::chrono::seconds(2);

// How many header packets open a logical stream of this codec.
int headerPacketsFor(const uint8_t *body, size_t size, uint64_t *preSkip)
{
    *preSkip = 0;
    if (size >= 7 && body[0] == 1 && std::memcmp(body + 1, "vorbis", 6) == 0)
        return 3;
    if (size >= 8 && std::memcmp(body, "OpusHead", 8) == 0) {
        if (size >= 12)
            *preSkip = body[10] | (body[11] << 8);
        return 2;
    }
    if (size >= 9 && body[0] == 0x7F && std::memcmp(body + 1, "FLAC", 4) == 0) {
        const int more = (body[7] << 8) | body[8];
        return 1 + (more > 0 ? more : 1);
    }
    if (size >= 8 && std::memcmp(body, "Speex   ", 8) == 0)
        return 2;
    return 1;
}

} // namespace

OriginalTap::Format OriginalTap::formatForDemuxer(const std::string &name)
{
    if (name == "mp3")
        return Format::Mp3;
    if (name == "aac")
        return Format::Adts;
    if (name == "ogg")
        return Format::Ogg;
    return Format::None;
}

const char *OriginalTap::extension(Format format)
{
    switch (format) {
    case Format::Mp3:
        return ".mp3";
    case Format::Adts:
        return ".aac";
    case Format::Ogg:
        return ".ogg";
    case Format::None:
        break;
    }
    return nullptr;
}

void OriginalTap::setFormat(Format format)
{
    std::lock_guard<std::mutex> lock(mutex_);
    format_ = format;
}

OriginalTap::Format OriginalTap::format() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return format_;
}

void OriginalTap::setBytesAhead(BytesAhead ahead)
{
    std::lock_guard<std::mutex> lock(mutex_);
    ahead_ = std::move(ahead);
}

void OriginalTap::feed(const uint8_t *data, size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (sniff_ == Sniff::Unknown) {
        // An Ogg stream starts with a page; anything else is never followed.
        const size_t take = std::min(size, sizeof(head_) - headLength_);
        std::memcpy(head_ + headLength_, data, take);
        headLength_ += take;
        if (headLength_ == sizeof(head_))
            sniff_ = std::memcmp(head_, "OggS", 4) == 0 ? Sniff::Ogg : Sniff::NotOgg;
        if (sniff_ == Sniff::NotOgg)
            reader_.reset();
    }
    if (sniff_ != Sniff::NotOgg) {
        reader_.feed(data, size);
        while (reader_.next(&page_))
            handlePage(page_);
        return;
    }
    if (!aligner_)
        return;
    frames_.clear();
    frameSizes_.clear();
    aligner_->feed(data, size, &frames_, &frameSizes_);
    pushFrames();
}

void OriginalTap::pushFrames()
{
    size_t start = 0;
    for (const size_t size : frameSizes_) {
        if (carrying_ && framesForAttached_ == 0) {
            carryBytes_ += size;
            carry_.push_back(
                KeptPage{std::vector<uint8_t>(frames_.begin() + static_cast<long>(start),
                                              frames_.begin() + static_cast<long>(start + size)),
                         false});
        } else if (recorder_) {
            recorder_->push(frames_.data() + start, size);
            framesForAttached_ -= framesForAttached_ > 0 ? 1 : 0;
        }
        start += size;
    }
    if (!carrying_)
        return;
    const auto age = std::chrono::steady_clock::now() - carryStart_;
    if (recorder_ && (age > unclaimedCarry || carryBytes_ > maxCarryBytes)) {
        // The attached file goes on with the next track.
        carrying_ = false;
        for (const KeptPage &frame : carry_)
            recorder_->push(frame.bytes.data(), frame.bytes.size());
        carry_.clear();
        carryBytes_ = 0;
    } else if (!recorder_ && (age > maxCarryAge || carryBytes_ > maxCarryBytes)) {
        // No new recording came: what was held goes.
        carrying_ = false;
        carry_.clear();
        carryBytes_ = 0;
        aligner_.reset();
    }
}

void OriginalTap::trackChanged()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (sniff_ != Sniff::NotOgg || !recorder_ || !aligner_)
        return;
    carrying_ = true;
    carry_.clear();
    carryBytes_ = 0;
    carryStart_ = std::chrono::steady_clock::now();
    // A frame begun before the change is the old track's.
    framesForAttached_ = aligner_->pending() > 0 ? 1 : 0;
}

void OriginalTap::handlePage(std::vector<uint8_t> &page)
{
    const bool beginning = ogg::isBeginning(page);
    const bool newChain = beginning && !previousWasBeginning_;
    previousWasBeginning_ = beginning;
    if (newChain) {
        headers_.clear();
        headerBytes_ = 0;
        headerPackets_ = 0;
        lastGranule_ = ogg::noGranule;
        size_t size = 0;
        const uint8_t *body = ogg::body(page, &size);
        headerPacketsNeeded_ = headerPacketsFor(body, size, &preSkip_);
    }
    const bool header = beginning || (!headers_.empty() && headerPackets_ < headerPacketsNeeded_);
    if (header && headerBytes_ + page.size() <= maxHeaderBytes) {
        headers_.push_back(page);
        headerBytes_ += page.size();
        headerPackets_ += ogg::packetsEnding(page);
    }
    const uint64_t granule = ogg::granule(page);
    if (!header && granule != ogg::noGranule)
        lastGranule_ = granule;

    if (recorder_ && !carrying_ && newChain && wroteAudio_) {
        // The next track: this file ends with its own chain.
        carrying_ = true;
        carry_.clear();
        carryBytes_ = 0;
        carryStart_ = std::chrono::steady_clock::now();
    }
    if (carrying_ && recorder_ && std::chrono::steady_clock::now() - carryStart_ > unclaimedCarry) {
        // No new file came for the chain: the attached one goes on with it.
        std::vector<KeptPage> held;
        held.swap(carry_);
        carryBytes_ = 0;
        carrying_ = false;
        for (auto &kept : held)
            forward(std::move(kept.bytes), kept.header);
    }
    if (carrying_ || (!recorder_ && !carry_.empty())) {
        keep(page, header);
        return;
    }
    if (recorder_)
        forward(page, header);
}

void OriginalTap::keep(std::vector<uint8_t> &page, bool header)
{
    carryBytes_ += page.size();
    carry_.push_back(KeptPage{page, header});
    if (carryBytes_ <= maxCarryBytes)
        return;
    // No new recording came: the attached one goes on with the next chain in
    // the same file, or (with none) the held pages are let go.
    std::vector<KeptPage> held;
    held.swap(carry_);
    carryBytes_ = 0;
    const bool stillRecording = carrying_;
    carrying_ = false;
    if (stillRecording) {
        for (auto &kept : held)
            forward(std::move(kept.bytes), kept.header);
    }
}

void OriginalTap::forward(std::vector<uint8_t> page, bool header)
{
    if (ogg::isBeginning(page)) {
        sequence_ = 0;
        rebase_ = false;
    }
    uint64_t granule = ogg::granule(page);
    if (!header && rebase_ && granule != ogg::noGranule)
        granule = (granule > granuleBase_ ? granule - granuleBase_ : 0) + granuleAdd_;
    ogg::rewrite(&page, sequence_++, granule);
    recorder_->push(page.data(), page.size());
    if (!header)
        wroteAudio_ = true;
}

void OriginalTap::startRecording()
{
    sequence_ = 0;
    wroteAudio_ = false;
    carrying_ = false;
    if (!carry_.empty() && std::chrono::steady_clock::now() - carryStart_ <= maxCarryAge) {
        // Started by a track change: the file begins where the chain began.
        std::vector<KeptPage> held;
        held.swap(carry_);
        carryBytes_ = 0;
        for (auto &kept : held)
            forward(std::move(kept.bytes), kept.header);
        return;
    }
    carry_.clear();
    carryBytes_ = 0;
    // Mid-chain: the chain's headers, then audio with positions from about 0.
    rebase_ = lastGranule_ != ogg::noGranule;
    granuleBase_ = lastGranule_;
    granuleAdd_ = preSkip_;
    const bool rebase = rebase_;
    for (const auto &header : headers_)
        forward(header, true); // the first one, a beginning page, clears rebase_
    rebase_ = rebase;
}

bool OriginalTap::recordable() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (format_ == Format::Ogg)
        return sniff_ == Sniff::Ogg && !headers_.empty();
    return format_ != Format::None;
}

bool OriginalTap::attach(const std::shared_ptr<Recorder> &recorder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (recorder_ || !recorder || format_ == Format::None)
        return false;
    if (format_ == Format::Ogg) {
        if (sniff_ != Sniff::Ogg || headers_.empty()) {
            debugLog("recording: the stream's Ogg headers were not seen");
            return false;
        }
        recorder_ = recorder;
        startRecording();
        return true;
    }
    recorder_ = recorder;
    if (carrying_ && aligner_ && std::chrono::steady_clock::now() - carryStart_ <= maxCarryAge) {
        // Started by a track change: the file begins with the track's first frame.
        carrying_ = false;
        framesForAttached_ = 0;
        for (const KeptPage &frame : carry_)
            recorder_->push(frame.bytes.data(), frame.bytes.size());
        carry_.clear();
        carryBytes_ = 0;
        return true;
    }
    carrying_ = false;
    carry_.clear();
    carryBytes_ = 0;
    aligner_ = std::make_unique<FrameAligner>(
        format_ == Format::Adts ? FrameAligner::Kind::Adts : FrameAligner::Kind::MpegAudio);
    return true;
}

void OriginalTap::detach(const Recorder *recorder)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (recorder_.get() != recorder)
        return;
    if (!carrying_)
        finishHeardUnit();
    recorder_.reset();
    framesForAttached_ = 0;
    if (sniff_ == Sniff::NotOgg && !carrying_)
        aligner_.reset();
    if (sniff_ != Sniff::NotOgg)
        carrying_ = false; // what is held waits for the next recording
}

// What is heard at a stop is part of a frame or page whose rest is still on
// its way to the output: the file takes it whole, from the bytes ahead.
void OriginalTap::finishHeardUnit()
{
    if (!ahead_)
        return;
    if (sniff_ == Sniff::Ogg) {
        if (headerPackets_ < headerPacketsNeeded_)
            return; // between a chain's headers: no audio is being heard
        OggPageReader reader = reader_;
        const std::vector<uint8_t> more = ahead_(maxPageBytes);
        reader.feed(more.data(), more.size());
        std::vector<uint8_t> page;
        if (reader.next(&page) && !ogg::isBeginning(page))
            forward(std::move(page), false);
        return;
    }
    if (!aligner_)
        return;
    FrameAligner aligner = *aligner_;
    const std::vector<uint8_t> more = ahead_(maxFrameBytes);
    std::vector<uint8_t> frames;
    std::vector<size_t> sizes;
    aligner.feed(more.data(), more.size(), &frames, &sizes);
    if (!sizes.empty())
        recorder_->push(frames.data(), sizes.front());
}

} // namespace audio

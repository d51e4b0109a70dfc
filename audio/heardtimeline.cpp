#include "audio/heardtimeline.h"

#include <algorithm>

namespace audio {

void HeardTimeline::addBytes(const uint8_t *data, size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    bytes_.insert(bytes_.end(), data, data + size);
    bytesEnd_ += size;
    received_ += size;
}

void HeardTimeline::addReceived(size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    received_ += size;
}

void HeardTimeline::addBytesAt(uint64_t position, const uint8_t *data, size_t size)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (position >= bytesStart_ && position <= bytesEnd_) {
        // Read again from there (what the reader had read ahead comes again).
        bytes_.resize(static_cast<size_t>(position - bytesStart_));
    } else {
        bytes_.clear();
        bytesStart_ = position;
    }
    bytes_.insert(bytes_.end(), data, data + size);
    bytesEnd_ = position + size;
}

void HeardTimeline::dropBytesBefore(uint64_t position)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Of the titles of what is dropped only the last is heard: it runs with
    // the first packet after the drop.
    while (byteEvents_.size() > 1 && byteEvents_[1].position <= position)
        byteEvents_.pop_front();
    position = std::min(position, bytesEnd_);
    if (position <= bytesStart_)
        return;
    const auto count = static_cast<size_t>(position - bytesStart_);
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
    bytesStart_ = position;
}

uint64_t HeardTimeline::addEventAtByte(Event event)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const uint64_t at = anyEvent_ ? received_ : 0;
    anyEvent_ = true;
    byteEvents_.push_back(Timed{at, std::move(event)});
    return at;
}

void HeardTimeline::restart(uint64_t bytePos, uint64_t ringSample,
                            std::vector<std::pair<uint64_t, Event>> later, Event current)
{
    std::lock_guard<std::mutex> lock(mutex_);
    byteEvents_.clear();
    sampleEvents_.clear();
    checkpoints_.clear();
    checkpoints_.push_back(Checkpoint{bytePos, ringSample});
    lastPacketByte_ = int64_t(bytePos);
    if (current)
        sampleEvents_.push_back(Timed{ringSample, std::move(current)});
    for (auto &event : later)
        byteEvents_.push_back(Timed{event.first, std::move(event.second)});
    // Bytes jumped over are never heard.
    if (bytePos > bytesStart_) {
        const auto count = static_cast<size_t>(std::min(bytePos, bytesEnd_) - bytesStart_);
        bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
        bytesStart_ += count;
    }
}

uint64_t HeardTimeline::heardByte() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return checkpoints_.empty() ? uint64_t(std::max<int64_t>(0, lastPacketByte_))
                                : checkpoints_.front().byte;
}

void HeardTimeline::packetAt(int64_t bytePos, uint64_t ringSample)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Demuxers that do not tell a packet's place: it follows the last one.
    if (bytePos < 0)
        bytePos = lastPacketByte_;
    lastPacketByte_ = bytePos;
    const auto byte = static_cast<uint64_t>(bytePos);
    // An event at byte N belongs to the first packet that begins at N or later.
    while (!byteEvents_.empty() && byteEvents_.front().position <= byte) {
        sampleEvents_.push_back(Timed{ringSample, std::move(byteEvents_.front().event)});
        byteEvents_.pop_front();
    }
    // Packets that gave no sound (headers) start where the next one does: the
    // last of them is what plays from this sample on.
    if (!checkpoints_.empty() && checkpoints_.back().sample == ringSample)
        checkpoints_.back().byte = std::max(checkpoints_.back().byte, byte);
    else
        checkpoints_.push_back(Checkpoint{byte, ringSample});
}

void HeardTimeline::addEventAtSample(uint64_t ringSample, Event event)
{
    std::lock_guard<std::mutex> lock(mutex_);
    sampleEvents_.push_back(Timed{ringSample, std::move(event)});
}

std::vector<uint8_t> HeardTimeline::bytesAhead(size_t max)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // A stop while heardBytes_ is being handed bytes: those come first, else
    // what it reads ahead would skip them.
    std::vector<uint8_t> ahead(delivering_.begin(),
                               delivering_.begin() +
                                   static_cast<std::ptrdiff_t>(std::min(max, delivering_.size())));
    const size_t n = std::min(max - ahead.size(), bytes_.size());
    ahead.insert(ahead.end(), bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n));
    return ahead;
}

void HeardTimeline::deliver(const std::vector<uint8_t> &pHeard)
{
    if (!pHeard.empty() && heardBytes_)
        heardBytes_(pHeard.data(), pHeard.size());
    std::lock_guard<std::mutex> lock(mutex_);
    delivering_.clear();
}

uint64_t HeardTimeline::nextEventSample()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return sampleEvents_.empty() ? UINT64_MAX : sampleEvents_.front().position;
}

void HeardTimeline::releaseBytes(uint64_t upTo, std::vector<uint8_t> *out)
{
    upTo = std::min(upTo, bytesEnd_);
    if (upTo <= bytesStart_)
        return;
    const auto count = static_cast<size_t>(upTo - bytesStart_);
    out->insert(out->end(), bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
    bytesStart_ = upTo;
    delivering_ = *out;
}

void HeardTimeline::heardUpTo(uint64_t ringSample)
{
    std::vector<uint8_t> heard;
    std::vector<Event> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The packet that plays now: its bytes and all before it are heard.
        while (checkpoints_.size() > 1 && checkpoints_[1].sample <= ringSample)
            checkpoints_.pop_front();
        if (!checkpoints_.empty() && checkpoints_.front().sample <= ringSample)
            releaseBytes(checkpoints_.front().byte, &heard);
        while (!sampleEvents_.empty() && sampleEvents_.front().position <= ringSample) {
            due.push_back(std::move(sampleEvents_.front().event));
            sampleEvents_.pop_front();
        }
    }
    // The bytes before the change go first: a recording split by it ends with them.
    deliver(heard);
    for (const Event &event : due)
        event();
}

void HeardTimeline::finish()
{
    std::vector<uint8_t> heard;
    std::vector<Event> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        releaseBytes(bytesEnd_, &heard);
        // What came after the last sound belongs to the end, which is heard now.
        for (auto *events : {&sampleEvents_, &byteEvents_}) {
            for (Timed &timed : *events)
                due.push_back(std::move(timed.event));
            events->clear();
        }
        checkpoints_.clear();
    }
    deliver(heard);
    for (const Event &event : due)
        event();
}

} // namespace audio

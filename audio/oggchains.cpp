#include "audio/oggchains.h"

namespace audio {

namespace {

// Headers are a few kilobytes; a chain that claims more is not kept, and so
// are not more chains than a long time shift holds of a station's tracks.
constexpr size_t maxHeaderBytes = 256 * 1024;
constexpr size_t maxChains = 256;

} // namespace

void OggChainHeaders::scan(uint64_t at, const uint8_t *data, size_t size)
{
    if (at != readerEnd_) {
        reader_.reset();
        readerStart_ = at;
        filling_ = false;
    }
    reader_.feed(data, size);
    readerEnd_ = at + size;
    std::vector<uint8_t> page;
    while (reader_.next(&page)) {
        const uint64_t position = readerStart_ + reader_.pageStart();
        if (ogg::isBeginning(page)) {
            // Read again after a jump back: known already.
            filling_ = chains_.empty() || chains_.back().byte < position;
            if (!filling_)
                continue;
            chains_.push_back(Chain{position, ogg::serial(page), page, false});
            if (chains_.size() > maxChains)
                chains_.pop_front();
            continue;
        }
        if (!filling_ || ogg::serial(page) != chains_.back().serial)
            continue;
        Chain &chain = chains_.back();
        const uint64_t granule = ogg::granule(page);
        if (granule != 0 && granule != ogg::noGranule) {
            chain.complete = true; // the first page with sound
            filling_ = false;
        } else if (chain.headers.size() + page.size() > maxHeaderBytes) {
            chain.headers.clear();
            filling_ = false;
        } else {
            chain.headers.insert(chain.headers.end(), page.begin(), page.end());
        }
    }
}

const OggChainHeaders::Chain *OggChainHeaders::inForce(uint64_t position) const
{
    const Chain *found = nullptr;
    for (const Chain &chain : chains_) {
        if (chain.byte > position)
            break;
        found = &chain;
    }
    return found;
}

OggChainHeaders::Landing OggChainHeaders::land(uint64_t to, uint64_t current) const
{
    Landing landing;
    landing.from = to;
    const Chain *there = inForce(to);
    if (!there || !there->complete || there == inForce(current))
        return landing;
    // Into the headers themselves: they are read from their start.
    if (to < there->byte + there->headers.size())
        landing.from = there->byte;
    else
        landing.prelude = there->headers;
    return landing;
}

void OggChainHeaders::dropBefore(uint64_t keptFrom)
{
    while (chains_.size() > 1 && chains_[1].byte <= keptFrom)
        chains_.pop_front();
}

} // namespace audio

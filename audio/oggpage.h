// Ogg pages (RFC 3533): cut out of a byte stream that may start anywhere,
// read and rewritten (sequence number, granule position, checksum), for
// recordings that keep an Ogg station's own pages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

namespace ogg {

constexpr uint64_t noGranule = ~uint64_t(0); // no packet ends on the page

bool isBeginning(const std::vector<uint8_t> &page);
uint64_t granule(const std::vector<uint8_t> &page);
uint32_t serial(const std::vector<uint8_t> &page);
// Packets that end on this page.
int packetsEnding(const std::vector<uint8_t> &page);
// The start of the page's body and its length.
const uint8_t *body(const std::vector<uint8_t> &page, size_t *size);
// Sets the sequence number and the granule position and renews the checksum.
void rewrite(std::vector<uint8_t> *page, uint32_t sequence, uint64_t granule);
uint32_t checksum(const uint8_t *data, size_t size);

} // namespace ogg

class OggPageReader
{
public:
    void feed(const uint8_t *data, size_t size);
    // The next whole page with a valid checksum, if there is one yet.
    bool next(std::vector<uint8_t> *page);
    // Where the page next() last returned began, in bytes fed since reset().
    uint64_t pageStart() const { return pageStart_; }
    void reset();

private:
    std::vector<uint8_t> buffer_;
    size_t pos_ = 0;
    uint64_t dropped_ = 0; // bytes fed and erased from buffer_'s front
    uint64_t pageStart_ = 0;
};

} // namespace audio

/*
 * Cuts whole pages out of bytes that arrive in pieces of any size, and reads or changes the fields
 * of such a page in place. After each feed(), next() is called until it returns false, since one
 * piece may complete several pages. A page still incomplete stays buffered for the next feed().
 * The reader and rewrite() share the same little-endian and CRC helpers.
 */
#include "audio/oggpage.h"

#include <array>
#include <cstring>

namespace audio {

namespace {

constexpr size_t headerSize = 27;

uint64_t readLe(const uint8_t *p, int bytes)
{
    uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

void writeLe(uint8_t *p, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i, value >>= 8)
        p[i] = static_cast<uint8_t>(value);
}

const std::array<uint32_t, 256> &crcTable()
{
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

// The page's total length once its header and lacing table are there; 0 if not yet.
size_t pageLength(const uint8_t *p, size_t available)
{
    if (available < headerSize)
        return 0;
    const size_t segments = p[26];
    if (available < headerSize + segments)
        return 0;
    size_t length = headerSize + segments;
    // Each lacing byte is the size of one segment: two segments of 255 and 10 give 27 + 2 + 265 =
    // 294 bytes.
    for (size_t i = 0; i < segments; ++i)
        length += p[headerSize + i];
    return length;
}

} // namespace

namespace ogg {

// Like the functions below, this indexes the header without a size check, so it needs a whole
// page, as next() returns it.
bool isBeginning(const std::vector<uint8_t> &page)
{
    return page[5] & 0x02;
}

uint64_t granule(const std::vector<uint8_t> &page)
{
    return readLe(page.data() + 6, 8);
}

uint32_t serial(const std::vector<uint8_t> &page)
{
    return static_cast<uint32_t>(readLe(page.data() + 14, 4));
}

int packetsEnding(const std::vector<uint8_t> &page)
{
    int count = 0;
    // A lacing value below 255 closes a packet: 255, 255, 40 ends one packet, while a page of 255s
    // alone ends none.
    for (size_t i = 0; i < page[26]; ++i)
        count += page[headerSize + i] < 255;
    return count;
}

const uint8_t *body(const std::vector<uint8_t> &page, size_t *size)
{
    const size_t start = headerSize + page[26];
    *size = page.size() - start;
    return page.data() + start;
}

uint32_t checksum(const uint8_t *data, size_t size)
{
    const auto &table = crcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

void rewrite(std::vector<uint8_t> *page, uint32_t sequence, uint64_t granulePosition)
{
    uint8_t *p = page->data();
    writeLe(p + 6, granulePosition, 8);
    writeLe(p + 18, sequence, 4);
    // The checksum is taken with its own field zeroed, and last, because it covers the two fields
    // just written.
    writeLe(p + 22, 0, 4);
    writeLe(p + 22, checksum(p, page->size()), 4);
}

} // namespace ogg

void OggPageReader::reset()
{
    buffer_.clear();
    pos_ = 0;
    dropped_ = 0;
    pageStart_ = 0;
}

void OggPageReader::feed(const uint8_t *data, size_t size)
{
    if (pos_ > 0) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(pos_));
        // Keeps dropped_ + pos_ equal to the count of bytes passed since reset(), which pageStart_
        // relies on.
        dropped_ += pos_;
        pos_ = 0;
    }
    buffer_.insert(buffer_.end(), data, data + size);
}

bool OggPageReader::next(std::vector<uint8_t> *page)
{
    while (buffer_.size() - pos_ >= headerSize) {
        const uint8_t *p = buffer_.data() + pos_;
        if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) {
            const void *found = std::memchr(p + 1, 'O', buffer_.size() - pos_ - 1);
            pos_ = found ? static_cast<size_t>(static_cast<const uint8_t *>(found) - buffer_.data())
                         : buffer_.size();
            continue;
        }
        const size_t length = pageLength(p, buffer_.size() - pos_);
        // A page is at most 65307 bytes: waiting for the rest is bounded.
        if (length == 0 || buffer_.size() - pos_ < length)
            return false;
        page->assign(p, p + length);
        uint8_t *q = page->data();
        const uint32_t stated = static_cast<uint32_t>(readLe(q + 22, 4));
        writeLe(q + 22, 0, 4);
        // A mismatch skips one byte, not the claimed length, because a real page may begin inside
        // the false one.
        if (ogg::checksum(q, length) != stated) {
            ++pos_; // not a page after all
            continue;
        }
        // Restores the field zeroed for the check, so the caller gets the page as received.
        writeLe(q + 22, stated, 4);
        pageStart_ = dropped_ + pos_;
        pos_ += length;
        return true;
    }
    return false;
}

} // namespace audio

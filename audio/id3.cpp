/*
 * Extracts title and artist from a complete ID3v2 tag in memory and formats them as a stream
 * title. readId3 first has id3TagSize check that the whole tag is there, copies its body, undoes
 * unsynchronisation as the version requires and walks the frames in order. frameText turns the
 * payload of a wanted frame into UTF-8. Nothing is kept between calls, so a tag that was cut short
 * has to be passed again from its start.
 */
#include "audio/id3.h"

#include <vector>

namespace audio {

namespace {

constexpr size_t headerSize = 10;

// Joins four bytes of 7 bits each, the top bit of each being ignored: 00 00 02 01 gives 2 * 128 +
// 1 = 257.
uint32_t syncsafe(const uint8_t *p)
{
    return (uint32_t(p[0] & 0x7F) << 21) | (uint32_t(p[1] & 0x7F) << 14) |
           (uint32_t(p[2] & 0x7F) << 7) | uint32_t(p[3] & 0x7F);
}

uint32_t bigEndian(const uint8_t *p, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Undoes the unsynchronisation scheme: every FF 00 was FF.
std::vector<uint8_t> resynchronise(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> out;
    out.reserve(size);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(data[i]);
        // The zero is skipped only directly after an FF, and an FF at the very end is kept as it
        // is.
        if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0x00)
            ++i;
    }
    return out;
}

// Picks the sequence length by the size of the code point: 0xE9 needs two bytes and becomes C3 A9.
void appendUtf8(std::string *out, uint32_t c)
{
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (c >> 18));
        *out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A byte order mark overrides bigEndianOrder and is not part of the text; without one the caller's
// order holds. An odd last byte is ignored.
std::string utf16ToUtf8(const uint8_t *p, size_t size, bool bigEndianOrder)
{
    std::string out;
    if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        bigEndianOrder = p[0] == 0xFE;
        p += 2;
        size -= 2;
    }
    for (size_t i = 0; i + 1 < size; i += 2) {
        uint32_t c = bigEndianOrder ? (p[i] << 8 | p[i + 1]) : (p[i + 1] << 8 | p[i]);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < size) {
            const uint32_t low =
                bigEndianOrder ? (p[i + 2] << 8 | p[i + 3]) : (p[i + 3] << 8 | p[i + 2]);
            if (low >= 0xDC00 && low < 0xE000) {
                // A surrogate pair gives one code point: D83C DFB5 becomes 0x10000 + 0xF000 +
                // 0x3B5 = 0x1F3B5. The extra step of i then passes over the low half.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c == 0)
            out += '\0'; // separates values; turned into " / " below
        else
            appendUtf8(&out, c);
    }
    return out;
}

// A text frame's value in UTF-8; several values are joined with " / ".
std::string frameText(const uint8_t *p, size_t size)
{
    if (size == 0)
        return std::string();
    // The first byte names the encoding: 1 is UTF-16 that is read as little-endian if it has no
    // byte order mark, 2 is big-endian UTF-16, 3 is UTF-8, and other values are read as
    // ISO-8859-1.
    const uint8_t encoding = p[0];
    ++p;
    --size;
    std::string text;
    if (encoding == 1 || encoding == 2) {
        text = utf16ToUtf8(p, size, encoding == 2);
    } else if (encoding == 3) {
        text.assign(reinterpret_cast<const char *>(p), size);
    } else {
        for (size_t i = 0; i < size; ++i)
            appendUtf8(&text, p[i]); // ISO-8859-1
    }
    // Terminators go before the values are joined, so "A", NUL, "B", NUL becomes "A / B" without a
    // separator at the end.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    std::string joined;
    for (const char c : text) {
        if (c == '\0')
            joined += " / ";
        else
            joined += c;
    }
    return joined;
}

} // namespace

// Versions that readId3 refuses still get a size here. The size field leaves out the header and
// the footer, so 257 stands for a tag of 267 bytes, or 277 with the footer flag.
size_t id3TagSize(const uint8_t *data, size_t size)
{
    if (size < headerSize || data[0] != 'I' || data[1] != 'D' || data[2] != '3' ||
        data[3] == 0xFF || data[4] == 0xFF || (data[6] | data[7] | data[8] | data[9]) & 0x80)
        return 0;
    const size_t total = headerSize + syncsafe(data + 6) + ((data[5] & 0x10) ? headerSize : 0);
    return total <= size ? total : 0;
}

std::optional<Id3Text> readId3(const uint8_t *data, size_t size)
{
    const size_t total = id3TagSize(data, size);
    if (total == 0)
        return std::nullopt;
    const int version = data[3];
    const uint8_t flags = data[5];
    if (version < 2 || version > 4)
        return std::nullopt;
    // The footer stays out of the copy, so the frame loop cannot run into it.
    std::vector<uint8_t> body(data + headerSize, data + headerSize + syncsafe(data + 6));
    // Up to 2.3 the scheme covers the whole body, and frame sizes count the restored bytes, so it
    // is undone before any frame is read. In 2.4 it is undone frame by frame below.
    if ((flags & 0x80) && version < 4)
        body = resynchronise(body.data(), body.size());
    size_t pos = 0;
    // The 2.4 size includes its own four bytes, the 2.3 size does not, hence the 4 added there.
    if ((flags & 0x40) && version >= 3 && body.size() >= 4) // extended header
        pos = version == 4 ? syncsafe(body.data()) : 4 + bigEndian(body.data(), 4);

    const size_t idSize = version == 2 ? 3 : 4;
    const size_t frameHeader = version == 2 ? 6 : 10;
    Id3Text text;
    // A zero where a frame id should start marks the padding after the last frame.
    while (pos + frameHeader <= body.size() && body[pos] != 0) {
        const std::string id(reinterpret_cast<const char *>(&body[pos]), idSize);
        const uint8_t *sizeBytes = &body[pos + idSize];
        const size_t frameSize = version == 2   ? bigEndian(sizeBytes, 3)
                                 : version == 4 ? syncsafe(sizeBytes)
                                                : bigEndian(sizeBytes, 4);
        const uint16_t frameFlags = version == 2 ? 0 : uint16_t(body[pos + 8] << 8 | body[pos + 9]);
        pos += frameHeader;
        // pos is at most body.size() here, so the subtraction cannot wrap. A frame that claims
        // more than is left ends the walk, but texts found before it are kept.
        if (frameSize > body.size() - pos)
            break;
        const uint8_t *payload = &body[pos];
        size_t payloadSize = frameSize;
        // Declared outside the block that fills it, because payload may point into it until
        // frameText has run.
        std::vector<uint8_t> plain;
        // Compressed or encrypted frames are skipped (2.3: 0x0080/0x0040, 2.4: 0x0008/0x0004).
        const bool unreadable = version == 3 ? (frameFlags & 0x00C0) : (frameFlags & 0x000C);
        if (version == 4 && (frameFlags & 0x0001) && payloadSize >= 4) { // data length indicator
            payload += 4;
            payloadSize -= 4;
        }
        if (version == 4 && ((frameFlags & 0x0002) || (flags & 0x80))) {
            plain = resynchronise(payload, payloadSize);
            payload = plain.data();
            payloadSize = plain.size();
        }
        if (!unreadable) {
            // A repeated frame replaces the earlier text.
            if (id == "TIT2" || id == "TT2")
                text.title = frameText(payload, payloadSize);
            else if (id == "TPE1" || id == "TP1")
                text.artist = frameText(payload, payloadSize);
        }
        // Advances by the stored size, not payloadSize, which may have shrunk above.
        pos += frameSize;
    }
    if (text.title.empty() && text.artist.empty())
        return std::nullopt;
    return text;
}

// The separator appears only when both texts are there; with one of them, that text stands alone
// between the quotes.
std::string streamTitleText(const Id3Text &text)
{
    std::string track = text.artist;
    if (!text.artist.empty() && !text.title.empty())
        track += " - ";
    track += text.title;
    return "StreamTitle='" + track + "';";
}

} // namespace audio

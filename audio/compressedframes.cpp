/*
 * Recognises MPEG audio and ADTS headers and cuts a byte stream into whole frames. Both parsers
 * reduce a header to a length and a key. FrameAligner::feed appends to buffer_, has findSync look
 * for two headers with equal keys one frame length apart, then copies frames out while the key
 * holds; a mismatch goes back to searching. The unfinished rest stays in buffer_ for the next
 * call, so bytes must come in stream order.
 */
#include "audio/compressedframes.h"

namespace audio {

namespace {

// Frames are a few hundred bytes; a stream that shows none in this much is not one.
constexpr size_t maxUnsynced = 64 * 1024;

// kbit/s by [table][index - 1]: MPEG-1 Layer I, II, III; MPEG-2/2.5 Layer I, II and III.
constexpr int bitRates[5][14] = {
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr int mpeg1Rates[3] = {44100, 48000, 32000};

} // namespace

bool parseMpegAudioHeader(const uint8_t *p, FrameHeader *header)
{
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0)
        return false;
    const int version = (p[1] >> 3) & 3;     // 0: 2.5, 2: 2, 3: 1
    const int layer = 4 - ((p[1] >> 1) & 3); // 1..3; 4 is reserved
    const int bitIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    // Bit rate indexes 0 and 15 and rate index 3 have no table entry, so this also keeps the
    // lookups below in bounds.
    if (version == 1 || layer == 4 || bitIndex == 0 || bitIndex == 15 || rateIndex == 3)
        return false;
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    const int bitRate = bitRates[table][bitIndex - 1] * 1000;
    // MPEG-2 halves the MPEG-1 rate and 2.5 quarters it: 44100, 22050, 11025.
    const int rate = mpeg1Rates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const int padding = (p[2] >> 1) & 1;
    if (layer == 1)
        header->length = (12 * bitRate / rate + padding) * 4;
    else if (layer == 3 && !mpeg1)
        header->length = 72 * bitRate / rate + padding;
    else
        header->length = 144 * bitRate / rate + padding;
    // Bit rate, padding and the CRC bit stay out of the key, as they may change from frame to
    // frame.
    header->key = (uint32_t(p[1] & 0xFE) << 8) | (p[2] & 0x0C);
    return true;
}

bool parseAdtsHeader(const uint8_t *p, FrameHeader *header)
{
    // The mask also wants both layer bits zero, a value parseMpegAudioHeader refuses, so no header
    // passes as both kinds.
    if (p[0] != 0xFF || (p[1] & 0xF6) != 0xF0)
        return false;
    if (((p[2] >> 2) & 0xF) >= 13)
        return false;
    // 13 bits over three bytes, header included: low bits 0, then 0x2E and 0x60, give 368 + 3 =
    // 371.
    const int length = ((p[3] & 3) << 11) | (p[4] << 3) | (p[5] >> 5);
    const int headerSize = (p[1] & 1) ? 7 : 9;
    if (length <= headerSize)
        return false;
    header->length = length;
    header->key = (uint32_t(p[1]) << 16) | (uint32_t(p[2] & 0xFD) << 8) | (p[3] & 0xC0);
    return true;
}

FrameAligner::FrameAligner(Kind kind) : kind_(kind), headerSize_(kind == Kind::Adts ? 7 : 4) {}

bool FrameAligner::parse(const uint8_t *p, FrameHeader *header) const
{
    return kind_ == Kind::Adts ? parseAdtsHeader(p, header) : parseMpegAudioHeader(p, header);
}

void FrameAligner::reset()
{
    buffer_.clear();
    pos_ = 0;
    synced_ = false;
}

// A header counts when another one of the same stream follows the frame.
// False when more bytes are needed to tell.
bool FrameAligner::findSync()
{
    FrameHeader first;
    FrameHeader second;
    for (; pos_ + headerSize_ <= buffer_.size(); ++pos_) {
        if (!parse(buffer_.data() + pos_, &first))
            continue;
        const size_t next = pos_ + static_cast<size_t>(first.length);
        // pos_ stays on this candidate, so the next feed tries it again. At pos_ 10 with length
        // 417 and a 4-byte header, 431 bytes must be buffered.
        if (next + headerSize_ > buffer_.size())
            return false;
        if (parse(buffer_.data() + next, &second) && second.key == first.key) {
            key_ = first.key;
            return synced_ = true;
        }
    }
    return false;
}

void FrameAligner::feed(const uint8_t *data, size_t size, std::vector<uint8_t> *frames,
                        std::vector<size_t> *sizes)
{
    buffer_.insert(buffer_.end(), data, data + size);
    for (;;) {
        if (!synced_ && !findSync())
            break;
        FrameHeader header;
        while (pos_ + headerSize_ <= buffer_.size()) {
            if (!parse(buffer_.data() + pos_, &header) || header.key != key_) {
                synced_ = false; // lost: look again from the next byte
                ++pos_;
                break;
            }
            // Once synced, a frame needs only its own bytes, not a successor.
            if (pos_ + static_cast<size_t>(header.length) > buffer_.size())
                break;
            frames->insert(frames->end(), buffer_.begin() + static_cast<long>(pos_),
                           buffer_.begin() + static_cast<long>(pos_ + header.length));
            if (sizes)
                sizes->push_back(static_cast<size_t>(header.length));
            pos_ += static_cast<size_t>(header.length);
        }
        if (synced_ || pos_ + headerSize_ > buffer_.size())
            break;
    }
    if (!synced_ && buffer_.size() - pos_ > maxUnsynced)
        pos_ = buffer_.size() - headerSize_;
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<long>(pos_));
    pos_ = 0;
}

} // namespace audio

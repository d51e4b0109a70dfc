/*
 * Pulls track titles out of one media segment held in memory. timedId3Titles() picks one of three
 * ways in from the first bytes: tags at the very start, a transport stream, or else MP4 boxes.
 * Each finds where the ID3 data lies and hands that range to addTags(), which appends the titles.
 * Nothing is kept between calls, so each segment is read on its own.
 */
#include "audio/timedid3.h"

#include <cstring>
#include <set>

#include "audio/id3.h"

namespace audio {

namespace {

constexpr size_t tsPacket = 188;
constexpr uint8_t tsMetadataStreamType = 0x15; // metadata carried in PES packets

uint32_t be32(const uint8_t *p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void addTags(const uint8_t *data, size_t size, std::vector<std::string> *titles)
{
    size_t pos = 0;
    // A size of 0 ends the loop, so tags must lie back to back; one that readId3() gets no text
    // from is still stepped over.
    while (const size_t tag = id3TagSize(data + pos, size - pos)) {
        if (const auto text = readId3(data + pos, tag))
            titles->push_back(streamTitleText(*text));
        pos += tag;
    }
}

bool isTransportStream(const uint8_t *d, size_t n)
{
    // Two sync bytes one packet apart are asked for, since a single 0x47 may be chance.
    return n >= 2 * tsPacket && d[0] == 0x47 && d[tsPacket] == 0x47;
}

// The PES payloads of the metadata streams the PMTs announce.
void scanTransportStream(const uint8_t *d, size_t n, std::vector<std::string> *titles)
{
    // Both sets fill as the tables go by, so metadata packets that come before their PMT are
    // passed over.
    std::set<unsigned> pmtPids;
    std::set<unsigned> id3Pids;
    std::vector<uint8_t> pes;
    // pes[8] counts the header bytes after the first nine: with 5 there, the tag data begins at
    // offset 14.
    const auto finishPes = [&] {
        // 00 00 01, stream id, length, two flag bytes, header length, header
        if (pes.size() >= 9 && pes[0] == 0 && pes[1] == 0 && pes[2] == 1 &&
            size_t(9) + pes[8] <= pes.size())
            addTags(pes.data() + 9 + pes[8], pes.size() - 9 - pes[8], titles);
        pes.clear();
    };
    for (size_t at = 0; at + tsPacket <= n && d[at] == 0x47; at += tsPacket) {
        const uint8_t *p = d + at;
        const unsigned pid = unsigned(p[1] & 0x1F) << 8 | p[2];
        const bool unitStart = p[1] & 0x40;
        const unsigned adaptation = (p[3] >> 4) & 3;
        // The adaptation field is a length byte plus that many bytes: p[4] = 183 gives 4 + 1 + 183
        // = 188, which leaves no payload.
        size_t offset = 4;
        if (adaptation & 2)
            offset += 1 + size_t(p[4]);
        if (!(adaptation & 1) || offset >= tsPacket)
            continue;
        const uint8_t *payload = p + offset;
        const size_t payloadSize = tsPacket - offset;
        if (id3Pids.count(pid)) {
            if (unitStart)
                finishPes();
            if (unitStart || !pes.empty())
                pes.insert(pes.end(), payload, payload + payloadSize);
            continue;
        }
        if (!unitStart || (pid != 0 && !pmtPids.count(pid)))
            continue;
        // A section: pointer field, table id, section length.
        const size_t start = 1 + size_t(payload[0]);
        if (start + 3 > payloadSize)
            continue;
        const uint8_t *section = payload + start;
        // The 12-bit length counts from after its own field, hence the + 3; a section that runs
        // into later packets is cut to the part in this one.
        const size_t length = std::min<size_t>((size_t(section[1] & 0x0F) << 8 | section[2]) + 3,
                                               payloadSize - start);
        if (length < 12)
            continue;
        if (pid == 0 && section[0] == 0x00) {
            // Entries follow an 8-byte header and stop before the 4-byte CRC: a length of 16 holds
            // one entry, at 8. Program number 0 names the network PID, not a PMT.
            for (size_t i = 8; i + 4 <= length - 4; i += 4) {
                if ((section[i] | section[i + 1]) != 0)
                    pmtPids.insert(unsigned(section[i + 2] & 0x1F) << 8 | section[i + 3]);
            }
        } else if (section[0] == 0x02 && length >= 16) {
            // Stream entries start after the program descriptors, whose length is in bytes 10 and
            // 11.
            size_t i = 12 + (size_t(section[10] & 0x0F) << 8 | section[11]);
            while (i + 5 <= length - 4) {
                const unsigned esPid = unsigned(section[i + 1] & 0x1F) << 8 | section[i + 2];
                if (section[i] == tsMetadataStreamType)
                    id3Pids.insert(esPid);
                i += 5 + (size_t(section[i + 3] & 0x0F) << 8 | section[i + 4]);
            }
        }
    }
    finishPes();
}

// Skips a NUL-ended string; false when it runs past end.
bool skipString(const uint8_t **p, const uint8_t *end)
{
    const void *nul = std::memchr(*p, 0, size_t(end - *p));
    if (!nul)
        return false;
    *p = static_cast<const uint8_t *>(nul) + 1;
    return true;
}

// Top-level "emsg" boxes whose message is an ID3 tag.
void scanMp4(const uint8_t *d, size_t n, std::vector<std::string> *titles)
{
    size_t pos = 0;
    while (pos + 8 <= n) {
        uint64_t size = be32(d + pos);
        size_t header = 8;
        if (size == 1 && pos + 16 <= n) {
            size = uint64_t(be32(d + pos + 8)) << 32 | be32(d + pos + 12);
            header = 16;
        } else if (size == 0) {
            size = n - pos;
        }
        // This also keeps the loop moving, as an accepted box is at least as long as its header.
        if (size < header || size > n - pos)
            return;
        if (std::memcmp(d + pos + 4, "emsg", 4) == 0 && size >= header + 4) {
            const uint8_t *p = d + pos + header;
            const uint8_t *end = d + pos + size;
            const uint8_t version = p[0];
            p += 4;
            bool ok = true;
            if (version == 0) {
                // Version 0 puts its two strings before 16 bytes of fixed fields; the other branch
                // takes 20 fixed bytes first, then the strings.
                ok = skipString(&p, end) && skipString(&p, end) && end - p >= 16;
                p += ok ? 16 : 0;
            } else {
                ok = end - p >= 20;
                p += ok ? 20 : 0;
                ok = ok && skipString(&p, end) && skipString(&p, end);
            }
            if (ok)
                addTags(p, size_t(end - p), titles);
        }
        pos += size_t(size);
    }
}

} // namespace

std::vector<std::string> timedId3Titles(const uint8_t *segment, size_t size)
{
    std::vector<std::string> titles;
    if (id3TagSize(segment, size) > 0)
        addTags(segment, size, &titles); // packed audio
    else if (isTransportStream(segment, size))
        scanTransportStream(segment, size, &titles);
    else
        scanMp4(segment, size, &titles);
    return titles;
}

} // namespace audio

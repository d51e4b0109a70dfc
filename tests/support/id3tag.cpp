/*
 * Builds a whole ID3v2 tag in memory: the frames are joined first, because the tag header has to
 * carry their total size.
 */
#include "tests/support/id3tag.h"

namespace testsupport {

namespace {

// Seven bits go into each byte, high byte first: 200 becomes 00 00 01 48.
QByteArray syncsafe(int value)
{
    QByteArray out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[3 - i] = char((value >> (7 * i)) & 0x7F);
    return out;
}

QByteArray bigEndian(int value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        out[bytes - 1 - i] = char((value >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

QByteArray id3Tag(int version, const QList<QPair<QByteArray, QByteArray>> &frames)
{
    QByteArray body;
    for (const auto &[id, payload] : frames) {
        body += id;
        // Version 2 frames have a three-byte size and no flags; later ones have four size bytes
        // and two flag bytes, syncsafe only in version 4.
        if (version == 2)
            body += bigEndian(payload.size(), 3);
        else
            body += (version == 4 ? syncsafe(payload.size()) : bigEndian(payload.size(), 4)) +
                    QByteArray(2, '\0');
        body += payload;
    }
    return "ID3" + QByteArray(1, char(version)) + QByteArray(2, '\0') + syncsafe(body.size()) +
           body;
}

} // namespace testsupport

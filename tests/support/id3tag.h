// Builds ID3v2 tags for tests of timed metadata.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace testsupport {

// An ID3v2 tag of the given version (2 to 4) with these frames: the frame id
// and its payload, which for text frames starts with the encoding byte.
QByteArray id3Tag(int version, const QList<QPair<QByteArray, QByteArray>> &frames);

} // namespace testsupport

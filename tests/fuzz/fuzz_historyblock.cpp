// The history viewer's block decoder: a history file read backwards in blocks
// of any size shows the same text as the file read whole, for valid UTF-8;
// any bytes decode without harm and without NULs.
#include <algorithm>

#include <QStringList>

#include "history/historyblockreader.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzsupport::Input in(data, size);
    const int blockSize = 1 + in.byte() % 32;
    const QByteArray file(reinterpret_cast<const char *>(in.rest()), int(in.left()));

    // Blocks come last first; they are joined once at the end (prepending each
    // made a long input with small blocks cost quadratic time).
    QStringList blocks;
    QByteArray carried;
    for (int end = file.size(); end > 0;) {
        const int start = qMax(0, end - blockSize);
        blocks.append(decodeHistoryBlock(file.mid(start, end - start), start == 0, &carried));
        end = start;
    }
    std::reverse(blocks.begin(), blocks.end());
    const QString shown = blocks.join(QString());
    FUZZ_CHECK(file.isEmpty() || carried.isEmpty());

    FUZZ_CHECK(!shown.contains(QChar(0)));
    // A NUL inside a character (a crash mid-write) breaks that character
    // whichever way the file is read; the comparison needs a NUL-free file.
    const QString whole = QString::fromUtf8(file);
    if (!file.contains('\0') && whole.toUtf8() == file)
        FUZZ_CHECK(shown == whole);
    return 0;
}

/*
 * Walks the tag string, stepping over each entry's terminator until an empty entry.
 */
#include "tests/support/tags.h"

namespace testsupport {

QList<QByteArray> tagList(const char *tags)
{
    QList<QByteArray> list;
    for (const char *p = tags; p && *p; p += qstrlen(p) + 1)
        list.append(QByteArray(p));
    return list;
}

} // namespace testsupport

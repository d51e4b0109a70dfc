// Test helper: reads the library's tag lists.
#pragma once

#include <QByteArray>
#include <QList>

namespace testsupport {

// NUL-separated strings ended by an empty one; null gives an empty list.
QList<QByteArray> tagList(const char *tags);

} // namespace testsupport

/*
 * Looks each program up in the given order and stops at the first one not found.
 */
#include "tests/support/preconditions.h"

#include <QStandardPaths>

namespace testsupport {

QString missingTool(const QStringList &pTools)
{
    for (const QString &tool : pTools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return tool;
    }
    return {};
}

} // namespace testsupport

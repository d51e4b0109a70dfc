// Runs a desktop client (playerctl, dbus-send) to its end while this process's
// event loop keeps answering the calls it makes.
#pragma once

#include <QString>
#include <QStringList>

namespace testsupport {

// The client's standard output, trimmed; *pExitCode is -1 when it did not end
// within 15 s (it is killed then).
QString runClient(const QStringList &pCommand, int *pExitCode = nullptr);

} // namespace testsupport

#include "tests/support/client.h"

#include <QProcess>

#include "tests/support/pump.h"

namespace testsupport {

QString runClient(const QStringList &pCommand, int *pExitCode)
{
    QProcess process;
    process.start(pCommand.first(), pCommand.mid(1));
    const bool ended =
        pumpUntil([&process] { return process.state() == QProcess::NotRunning; }, 15000);
    if (!ended)
        process.kill();
    process.waitForFinished(1000);
    if (pExitCode)
        *pExitCode = ended ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace testsupport

#include "tests/fuzz/fuzzsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include "app/apppath.h"

namespace fuzzsupport {

void quietTraces()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

void useScratchAppPath()
{
    // In memory where it can be: a file rewritten on a disk for every input
    // made the run wait for the disk.
    static QTemporaryDir dir(QDir("/dev/shm").exists()
                                 ? QStringLiteral("/dev/shm/wavoria-fuzz-XXXXXX")
                                 : QDir::tempPath() + "/wavoria-fuzz-XXXXXX");
    AppPath = dir.path() + QLatin1Char('/');
}

} // namespace fuzzsupport

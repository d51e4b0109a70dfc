#include "tests/fuzz/fuzzsupport.h"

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
    static QTemporaryDir dir;
    AppPath = dir.path() + QLatin1Char('/');
}

} // namespace fuzzsupport

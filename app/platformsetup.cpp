#include "app/platformsetup.h"

#include <QByteArray>
#include <QtGlobal>

namespace {
const char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";
}

bool skipOpenGlProbe()
{
    if (qEnvironmentVariableIsSet(kGlIntegration))
        return false;
    return qputenv(kGlIntegration, "none");
}

void restorePlatformEnvironment(bool pSkippedOpenGlProbe)
{
    if (pSkippedOpenGlProbe)
        qunsetenv(kGlIntegration);
}

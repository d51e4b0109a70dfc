#include "app/platformsetup.h"

#include <QByteArray>
#include <QPixmapCache>
#include <QtGlobal>

namespace {
const char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";
// Kilobytes: ample for the window's own icons and style images.
const int kImageCacheKb = 1024;
} // namespace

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

void limitImageCache()
{
    QPixmapCache::setCacheLimit(kImageCacheKb);
}

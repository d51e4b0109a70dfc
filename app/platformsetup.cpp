#include "app/platformsetup.h"

#include <QByteArray>
#include <QPixmapCache>
#include <QtGlobal>

namespace {
const char kGlIntegration[] = "QT_XCB_GL_INTEGRATION";
// The same probe on Wayland loads the EGL buffer integration; a name that
// matches none leaves it out (Qt warns once that it found no such integration).
const char kWaylandBufferIntegration[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
const char *const kOpenGlSettings[] = {kGlIntegration, kWaylandBufferIntegration};
bool openGlSettingMade[2] = {}; // by skipOpenGlProbe(), on the main thread before the application
const char kPlatform[] = "QT_QPA_PLATFORM";
// Qt tries the platforms in turn: X11 (XWayland) when Wayland does not come up.
const char kWaylandFirst[] = "wayland;xcb";
// Kilobytes: ample for the window's own icons and style images.
const int kImageCacheKb = 1024;
} // namespace

bool preferWaylandSession()
{
    if (qEnvironmentVariableIsSet(kPlatform))
        return false;
    const bool wayland =
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return wayland && qputenv(kPlatform, kWaylandFirst);
}

bool skipOpenGlProbe()
{
    bool made = false;
    for (int i = 0; i < 2; ++i) {
        openGlSettingMade[i] =
            !qEnvironmentVariableIsSet(kOpenGlSettings[i]) && qputenv(kOpenGlSettings[i], "none");
        made = made || openGlSettingMade[i];
    }
    return made;
}

void restorePlatformEnvironment(bool pSkippedOpenGlProbe, bool pPreferredWayland)
{
    for (int i = 0; i < 2 && pSkippedOpenGlProbe; ++i) {
        if (openGlSettingMade[i])
            qunsetenv(kOpenGlSettings[i]);
    }
    if (pPreferredWayland)
        qunsetenv(kPlatform);
}

void limitImageCache()
{
    QPixmapCache::setCacheLimit(kImageCacheKb);
}

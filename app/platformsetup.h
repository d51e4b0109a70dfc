// Settings of Qt's platform layer that must be in place before the
// application object exists.
#pragma once

// The player draws no OpenGL, yet Qt's X11 platform probes it at start-up,
// which loads the system's OpenGL driver (with Mesa's software renderer about
// 50 MB of resident memory). Turns the probe off unless the user chose an
// integration through QT_XCB_GL_INTEGRATION. Returns whether it did.
bool skipOpenGlProbe();

// Once the first window has been created (Qt's X11 platform reads the setting
// then, not when the application object is made): takes the setting made by
// skipOpenGlProbe() out of the environment again, so that programs the player
// starts (a browser, the file manager) keep their OpenGL.
void restorePlatformEnvironment(bool pSkippedOpenGlProbe);

// Once the application object exists: a small image cache. Every tray message
// on an old-style tray is a new balloon window whose close button and frame
// the style draws into new cache entries (its palette and icon are new each
// time), so the cache would grow with every title until it holds 10 MB.
void limitImageCache();

// Settings of Qt's platform layer that must be in place before the
// application object exists.
#pragma once

// On a Wayland session (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland) the
// player is a native Wayland client, and an X11 one where Qt's Wayland plugin
// or the compositor is missing; Qt 5 alone would take X11 even there. Leaves
// the user's choice (QT_QPA_PLATFORM) alone. Returns whether it chose.
bool preferWaylandSession();

// The player draws no OpenGL, yet Qt's X11 platform probes it at start-up,
// which loads the system's OpenGL driver (with Mesa's software renderer about
// 50 MB of resident memory), and so does its Wayland platform. Turns the probe
// off on each unless the user chose an integration there (QT_XCB_GL_INTEGRATION,
// QT_WAYLAND_CLIENT_BUFFER_INTEGRATION). Returns whether it did on either.
bool skipOpenGlProbe();

// Once the first window has been created (Qt's X11 platform reads the setting
// then, not when the application object is made): takes the settings made by
// skipOpenGlProbe() and preferWaylandSession() out of the environment again, so
// that programs the player starts (a browser, the file manager) keep their
// OpenGL and make their own choice of platform.
void restorePlatformEnvironment(bool pSkippedOpenGlProbe, bool pPreferredWayland = false);

// Once the application object exists: a small image cache. Every tray message
// on an old-style tray is a new balloon window whose close button and frame
// the style draws into new cache entries (its palette and icon are new each
// time), so the cache would grow with every title until it holds 10 MB.
void limitImageCache();

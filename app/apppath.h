// The application folder: every data file of the player lives in it.
#pragma once

#include <QByteArray>
#include <QString>

// Written once in main(), read everywhere. Always ends with "/".
extern QString AppPath;

// The folder part of argv[0] as an absolute path with a trailing "/" (argv[0] is
// decoded as Latin-1). An argv[0] without any "/" (a start through PATH) gives
// pFallbackDir instead.
QString appPathFromArgv0(const QByteArray &pArgv0, const QString &pFallbackDir);

// Where the data files go: pDir, unless it exists and cannot be written, or the
// program is installed (pDir/../share/wavoria exists); then the per-user data
// folder, created if needed.
QString writableAppPath(const QString &pDir);

// Values of an INI text as written on their lines, for hand-written files (the
// configuration file, PLS playlists) whose values may hold commas and semicolons.
#pragma once

#include <QHash>
#include <QString>

// The keys and values of one section ("General" also holds the keys before any
// section header). A value is the text after the first "=" with the blanks at both
// ends dropped, taken exactly as written: commas, semicolons, quotes and backslashes
// are part of it. A value that is enclosed in double quotes (a ";" comment may follow
// the closing one) is read as QSettings reads it: without the quotes, with "\"" for a
// quote and "\\" for a backslash inside. A key given twice keeps its last value.
QHash<QString, QString> iniSectionValues(const QString &pText, const QString &pSection);

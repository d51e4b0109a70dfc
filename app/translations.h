// The user's language: Qt's own texts (standard dialog buttons) and the
// player's, from the .qm files built beside the program or installed with it.
#pragma once

#include <QString>
#include <QStringList>

// Where the player's .qm files are looked for, in this order: the folder
// "translations" beside the program (a build folder), then
// "../share/wavoria/translations" from it (an installed copy).
QStringList translationFolders();

// Main thread, once the application object exists. Installs the player's
// translation for the first of the system's languages (QLocale::system()'s
// uiLanguages()) that has one in pFolders, and Qt's own for that language. The
// default locale follows: the system's when its language is the one shown,
// else English, so that numbers and dates agree with the texts. Returns the
// language installed ("de"), or an empty string when the texts stay English.
QString installTranslations(const QStringList &pFolders = translationFolders());

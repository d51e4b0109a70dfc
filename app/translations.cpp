/*
 * Finds the player's translation for the system's languages, installs it with Qt's own, and sets
 * the default locale to suit the texts shown. The first folder with a fitting file wins, so the
 * order of translationFolders() matters. The application object must exist before either function
 * is called.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QStringList translationFolders()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // A program in /usr/bin gives /usr/bin/translations, then /usr/share/wavoria/translations.
    return {
        programFolder.filePath(QStringLiteral("translations")),
        QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/wavoria/translations")))};
}

QString installTranslations(const QStringList &pFolders)
{
    const QLocale system = QLocale::system();
    auto *player = new QTranslator(QCoreApplication::instance());
    bool loaded = false;
    for (const QString &folder : pFolders) {
        // Tries each of the system's languages in turn, "de-AT" before "de".
        if (player->load(system, QStringLiteral("wavoria"), QStringLiteral("_"), folder)) {
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        delete player;
        qDebug() << "No translation for" << system.uiLanguages() << "in" << pFolders;
        // Without a translation the formats follow English: an en_GB system keeps its own locale,
        // a de_DE one gets the English default.
        QLocale::setDefault(system.language() == QLocale::English ? system
                                                                  : QLocale(QLocale::English));
        return QString();
    }
    QCoreApplication::installTranslator(player);

    // The file's own language ("de_DE"), not the system's first choice: with
    // LANGUAGE=fr:de and no French file the texts are German.
    const QLocale shown(player->language().isEmpty() ? system.name() : player->language());
    qDebug() << "Translation" << player->filePath() << "for" << shown.name();
    // With the same language the system's locale stays, and so does its region: German texts on a
    // de_AT system keep Austrian formats.
    QLocale::setDefault(shown.language() == system.language() ? system : shown);

    // Qt's own texts are optional: if their file is not found, the player's translation stays
    // installed.
    auto *qt = new QTranslator(QCoreApplication::instance());
    const QString qtFolder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (qt->load(shown, QStringLiteral("qtbase"), QStringLiteral("_"), qtFolder)) {
        QCoreApplication::installTranslator(qt);
    } else {
        qDebug() << "No Qt translation for" << shown.name() << "in" << qtFolder;
        delete qt;
    }
    // Only the language part is returned: "de_DE" gives "de".
    return shown.name().section(QLatin1Char('_'), 0, 0);
}

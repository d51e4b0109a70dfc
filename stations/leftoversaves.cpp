/*
 * Lists the files named like the given one plus a dot and six characters, and deletes those whose
 * six are ASCII letters or digits.
 */
#include "stations/leftoversaves.h"

#include <algorithm>

#include <QDebug>
#include <QDir>
#include <QFileInfo>

int removeLeftoverSaves(const QString &pFile)
{
    const QFileInfo list(pFile);
    QDir dir = list.absoluteDir();
    const QString prefix = list.fileName() + QLatin1Char('.');
    int removed = 0;
    const QStringList names =
        dir.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QString &name : names) {
        const QStringRef suffix = name.midRef(prefix.size());
        // The wildcard's ? matches other characters too: "stations.ini.ab-123" is listed, but its
        // hyphen keeps it from being removed.
        const bool temporary =
            suffix.size() == 6 && std::all_of(suffix.cbegin(), suffix.cend(), [](QChar pChar) {
                return pChar.unicode() < 128 && pChar.isLetterOrNumber();
            });
        if (temporary && dir.remove(name)) {
            qDebug() << "Removed the remains of an unfinished save:" << name;
            ++removed;
        }
    }
    return removed;
}

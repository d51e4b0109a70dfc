/*
 * Builds an identifier from a seeded generator, so the same seed gives the same letters.
 */
#include "app/installationid.h"

#include <QRandomGenerator>

QString makeRadioUID(unsigned pSeed)
{
    QRandomGenerator generator(pSeed);
    QString uid;
    for (int i = 0; i < 20; ++i)
        uid += QLatin1Char(char('A' + generator.generate() % 26));
    return uid;
}

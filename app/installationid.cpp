#include "app/installationid.h"

#include <QRandomGenerator>

#include "app/identity.h"

QString makeRadioUID(unsigned pSeed)
{
    QRandomGenerator generator(pSeed);
    QString uid;
    for (int i = 0; i < 20; ++i)
        uid += QLatin1Char(char('A' + generator.generate() % 26));
    return uid;
}

QString makePingURL(const QString &pRadioUID)
{
    return QString::fromLatin1(identity::kServiceHost) + QLatin1String(identity::kPingPath) +
           QLatin1String("?ID=") + pRadioUID + QLatin1String("&PLATFORM=WIN");
}

#include "stations/stationrecord.h"

#include <QStringList>

#include "stations/radiocl.h"
#include "stations/stationtext.h"

namespace {

const QLatin1Char kTab('\t');

QString rightTrimmed(QString pText)
{
    int end = pText.size();
    while (end > 0 && pText.at(end - 1).isSpace())
        --end;
    pText.truncate(end);
    return pText;
}

} // namespace

QByteArray packStation(const QString &pItemText, QString &pTitle)
{
    QStringList fields = rightTrimmed(pItemText).split(kTab);
    // Older versions wrote a station without a title as a TAB first, so an address is
    // the first field with text. Other blank fields before a title are dropped, as always.
    int first = 0;
    while (first < fields.size() - 1 && fields.at(first).trimmed().isEmpty())
        ++first;
    if (first > 0 && !fields.at(first).contains(QLatin1String("://")))
        fields = fields.mid(first);
    pTitle = fields.value(0);
    QString playlist = fields.value(1);
    QStringList urls = fields.mid(2);
    normalizeStationFields(pTitle, playlist, urls);
    pTitle.squeeze();

    QString line = playlist;
    for (const QString &url : qAsConst(urls))
        line += kTab + url;
    // toUtf8() keeps room for three bytes per character; a large list keeps many.
    QByteArray packed = line.toUtf8();
    packed.squeeze();
    return packed;
}

RadioCL *unpackStation(const QString &pTitle, const QByteArray &pPacked)
{
    const QStringList fields = QString::fromUtf8(pPacked).split(kTab);
    return new RadioCL(pTitle, fields.value(0), new QStringList(fields.mid(1)));
}

QString packedFileLine(const QString &pTitle, const QByteArray &pPacked)
{
    return pTitle + kTab + QString::fromUtf8(pPacked) + kTab;
}

#include "online/stationdirectoryanswer.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <QUrl>

#include "stations/radiocl.h"

namespace {

bool isControl(QChar pChar)
{
    return pChar.unicode() < 0x20 || pChar.unicode() == 0x7f;
}

// Directories send numbers where texts belong and the other way round: a number
// reads as its decimal text, anything else that is not a string as nothing.
QString textOf(const QJsonValue &pValue)
{
    if (pValue.isString())
        return pValue.toString();
    if (pValue.isDouble()) {
        const double number = pValue.toDouble();
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    return QString();
}

// Kilobits per second as a number or a decimal text; out of range or unreadable: 0.
int bitrateOf(const QJsonValue &pValue)
{
    double number = 0;
    if (pValue.isDouble()) {
        number = pValue.toDouble();
    } else if (pValue.isString()) {
        bool ok = false;
        number = pValue.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    if (!std::isfinite(number) || number < 1 || number > 100000)
        return 0;
    return static_cast<int>(number);
}

bool flagOf(const QJsonValue &pValue)
{
    if (pValue.isBool())
        return pValue.toBool();
    if (pValue.isDouble())
        return pValue.toDouble() != 0;
    const QString text = pValue.toString().trimmed().toLower();
    return text == QLatin1String("1") || text == QLatin1String("true");
}

QString answerError(const char *pText)
{
    return QCoreApplication::translate("StationDirectory", pText);
}

} // namespace

QString directoryText(const QString &pText)
{
    // Most texts need nothing and are passed on without a copy.
    const bool trimmed = pText.isEmpty() || (!pText.front().isSpace() && !pText.back().isSpace());
    if (trimmed && pText.size() <= kMaxDirectoryText &&
        std::none_of(pText.cbegin(), pText.cend(), isControl))
        return pText;
    QString out;
    out.reserve(pText.size());
    bool inRun = false;
    for (const QChar c : pText) {
        if (isControl(c)) {
            if (!inRun)
                out += QLatin1Char(' ');
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    out = out.trimmed();
    if (out.size() > kMaxDirectoryText) {
        int keep = kMaxDirectoryText - 1;
        // Never cut a character outside the basic plane in half.
        if (out.at(keep - 1).isHighSurrogate())
            --keep;
        out = out.left(keep).trimmed() + QChar(0x2026);
    }
    return out;
}

QString directoryStreamUrl(const QString &pAddress)
{
    const QString text = pAddress.trimmed();
    for (const QChar c : text) {
        if (isControl(c) || c.isSpace())
            return QString();
    }
    const QUrl url(text);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

DirectoryAnswer parseDirectoryAnswer(const QByteArray &pBody)
{
    DirectoryAnswer answer;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(pBody, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        answer.error = answerError("The station directory sent an answer that is not "
                                   "readable (%1 at byte %2).")
                           .arg(parseError.errorString())
                           .arg(parseError.offset);
        return answer;
    }
    if (!document.isArray()) {
        answer.error = answerError("The station directory sent something other than a "
                                   "list of stations.");
        return answer;
    }

    const QJsonArray entries = document.array();
    answer.stations.reserve(entries.size());
    QSet<QString> seenUrls;
    for (const QJsonValue &entry : entries) {
        const QJsonObject object = entry.toObject();
        FoundStation station;
        station.name = directoryText(textOf(object.value(QLatin1String("name"))));
        QString address = textOf(object.value(QLatin1String("url_resolved")));
        if (address.trimmed().isEmpty())
            address = textOf(object.value(QLatin1String("url")));
        station.url = directoryStreamUrl(address);
        if (station.name.isEmpty() || station.url.isEmpty() || seenUrls.contains(station.url)) {
            ++answer.skipped;
            continue;
        }
        seenUrls.insert(station.url);
        station.country = directoryText(textOf(object.value(QLatin1String("country"))));
        station.codec = directoryText(textOf(object.value(QLatin1String("codec"))));
        station.tags = directoryText(textOf(object.value(QLatin1String("tags"))));
        station.uuid = directoryText(textOf(object.value(QLatin1String("stationuuid"))));
        station.bitrate = bitrateOf(object.value(QLatin1String("bitrate")));
        station.hls = flagOf(object.value(QLatin1String("hls")));
        answer.stations.append(station);
    }
    return answer;
}

RadioCL *newRadioFromFoundStation(const FoundStation &pStation)
{
    return new RadioCL(pStation.name, QString(), new QStringList{pStation.url});
}

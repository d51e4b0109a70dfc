/*
 * Turns one JSON entry of a directory's answer into a FoundStation. readFoundStation() picks the
 * fields, the small converters accept numbers, texts and flags in either form, and directoryText()
 * and directoryStreamUrl() clean what will be shown or played. An entry without a name or a usable
 * stream address is refused; other odd fields just end up empty, 0 or false. Nothing is kept
 * between calls.
 */
#include "online/stationdirectoryanswer.h"

#include <algorithm>
#include <cmath>

#include <QJsonObject>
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
        // Whole numbers go through qint64 because the default format keeps six digits: 1234567
        // would read "1.23457e+06". The limit of 1e15 keeps the conversion exact and in range;
        // 98.5 takes the other way and stays "98.5".
        if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number);
    }
    return QString();
}

// Kilobits per second as a number or a decimal text; out of range or unreadable: 0.
int bitrateOf(const QJsonValue &pValue)
{
    // Stays 0 for a value that is neither number nor string, which the range check below then
    // refuses.
    double number = 0;
    if (pValue.isDouble()) {
        number = pValue.toDouble();
    } else if (pValue.isString()) {
        bool ok = false;
        number = pValue.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    }
    // A text such as "nan" converts without an error and compares false with both limits, so it
    // needs its own test. The range also keeps the cast to int defined.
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

} // namespace

QString directoryText(const QString &pText)
{
    // Most texts need nothing and are passed on without a copy.
    const bool trimmed = pText.isEmpty() || (!pText.front().isSpace() && !pText.back().isSpace());
    // Lengths here are UTF-16 units, as QString counts them.
    if (trimmed && pText.size() <= kMaxDirectoryText &&
        std::none_of(pText.cbegin(), pText.cend(), isControl))
        return pText;
    QString out;
    out.reserve(pText.size());
    bool inRun = false;
    for (const QChar c : pText) {
        if (isControl(c)) {
            // One space for the whole run: "A\r\nB" becomes "A B". Ordinary spaces beside a run
            // are kept as they are.
            if (!inRun)
                out += QLatin1Char(' ');
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    // Trimmed only now, since control characters at the ends have just become spaces.
    out = out.trimmed();
    if (out.size() > kMaxDirectoryText) {
        // One place is left for the ellipsis: 199 units and the ellipsis make 200. If unit 199 is
        // the first half of a pair, 198 are kept.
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
    // Checked before QUrl sees the text, because its tolerant parsing would encode a space inside
    // the address as "%20" and accept it.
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

bool readFoundStation(const QJsonValue &pEntry, FoundStation *pStation)
{
    // An entry that is not an object gives an empty one here and fails for want of a name.
    const QJsonObject object = pEntry.toObject();
    pStation->name = directoryText(textOf(object.value(QLatin1String("name"))));
    QString address = textOf(object.value(QLatin1String("url_resolved")));
    // The plain address stands in only when the resolved one is missing or blank.
    if (address.trimmed().isEmpty())
        address = textOf(object.value(QLatin1String("url")));
    pStation->url = directoryStreamUrl(address);
    // On false the station is only partly filled and must not be used.
    if (pStation->name.isEmpty() || pStation->url.isEmpty())
        return false;
    pStation->country = directoryText(textOf(object.value(QLatin1String("country"))));
    pStation->codec = directoryText(textOf(object.value(QLatin1String("codec"))));
    pStation->tags = directoryText(textOf(object.value(QLatin1String("tags"))));
    pStation->uuid = directoryText(textOf(object.value(QLatin1String("stationuuid"))));
    pStation->bitrate = bitrateOf(object.value(QLatin1String("bitrate")));
    pStation->hls = flagOf(object.value(QLatin1String("hls")));
    // These two are only trimmed, not checked like the stream address, so code that opens them has
    // to check them itself.
    pStation->favicon = textOf(object.value(QLatin1String("favicon"))).trimmed();
    pStation->homepage = textOf(object.value(QLatin1String("homepage"))).trimmed();
    return true;
}

RadioCL *newRadioFromFoundStation(const FoundStation &pStation)
{
    // Only the name and the address go into the record. The uuid stays behind, so a click report
    // needs the FoundStation itself.
    return new RadioCL(pStation.name, QString(), new QStringList{pStation.url});
}

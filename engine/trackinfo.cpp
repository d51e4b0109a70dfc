/*
 * Turns what a stream sends about itself into texts to show. radioInfoFromHeaders() sorts the icy
 * headers into a RadioInfo, with websiteLink() for the address and the quality table for a bit
 * rate given as a quality. trackText() takes the Shoutcast block through streamTitle() when there
 * is one, else the Ogg comments, and splits or joins artist and song. What carries over from track
 * to track, the previous title and the counter, belongs to the caller.
 */
#include "engine/trackinfo.h"

#include <iterator>

#include <QCoreApplication>
#include <QDebug>
#include <QUrl>

#include "app/displaytext.h"
#include "engine/tagtext.h"

QMap<int, QString> OggQualityMap;

QString websiteLink(const QString &pAddress)
{
    const QString text = escapedText(pAddress.trimmed());
    const QUrl url(pAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only a web page becomes a link; anything else stays text, and no part of the
    // header becomes markup.
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return text;
    // Both texts go in with one arg() call: a chained second call could take an escape in the
    // address, such as %2F, for a place marker. toHtmlEscaped() keeps an & or a quote from
    // changing the markup.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), text);
}

void fillOggQualityMap(QMap<int, QString> &pMap)
{
    static const char *const kRates[] = {"64",  "80",  "96",  "112", "128", "160",
                                         "192", "224", "256", "320", "500"};
    pMap.clear();
    // The place in the list is the quality: 0 gives "64", 5 gives "160", 10 gives "500".
    for (int quality = 0; quality < int(std::size(kRates)); ++quality)
        pMap.insert(quality, QString::fromLatin1(kRates[quality]));
}

RadioInfo radioInfoFromHeaders(const QStringList &pHeaders, const QMap<int, QString> &pQuality)
{
    RadioInfo info;
    auto valueOf = [](const QString &pHeader, const char *pPrefix, QString *pValue) {
        const QLatin1String prefix(pPrefix);
        // The name matches in any case and the value keeps its blanks. Of two headers with the
        // same name the later one wins.
        if (!pHeader.startsWith(prefix, Qt::CaseInsensitive))
            return false;
        *pValue = pHeader.mid(prefix.size());
        return true;
    };
    for (const QString &header : pHeaders) {
        QString value;
        if (valueOf(header, "icy-name:", &value)) {
            info.name = value;
            qDebug() << "RadioName:" << value;
        } else if (valueOf(header, "icy-url:", &value)) {
            info.web = websiteLink(value);
            info.website = value.trimmed();
            qDebug() << "RadioURL:" << info.web;
        } else if (valueOf(header, "icy-br:", &value)) {
            info.bitRate = value;
            qDebug() << "RadioBPB:" << value;
        } else if (valueOf(header, "icy-genre:", &value)) {
            info.genre = value;
            qDebug() << "RadioGenre:" << value;
        }
    }
    const QLatin1String marker("Quality ");
    const int at = info.bitRate.indexOf(marker);
    if (at >= 0) {
        // The station's number, which may be anything: one no quality has
        // (never cast beyond an int's range) shows no bit rate.
        bool isNumber = false;
        // With the table above, 6.7 is cut to 6 and gives "192". "Quality 42" finds no entry and
        // gives an empty bit rate, as does text that is no number.
        const double number = info.bitRate.mid(at + marker.size()).toDouble(&isNumber);
        const bool inRange = isNumber && number > -1000.0 && number < 1000.0;
        info.bitRate = inRange ? pQuality.value(int(number)) : QString();
    }
    return info;
}

QString streamTitle(const QByteArray &pMeta, bool *pFound, const QByteArray &pEncoding)
{
    const QByteArray marker("StreamTitle='");
    const int at = pMeta.indexOf(marker);
    *pFound = at >= 0;
    if (at < 0)
        return QString();
    // For StreamTitle='A; B';StreamUrl=''; the rest starts at A and the first "';" stands after B,
    // so the title is "A; B".
    const QByteArray rest = pMeta.mid(at + marker.size());
    // The title ends at the closing quote before a ";": titles may hold ";" themselves.
    int end = rest.indexOf("';");
    if (end < 0) {
        const int semicolon = rest.indexOf(';');
        end = semicolon < 0 ? rest.size() : qMax(0, semicolon - 1);
    }
    return oneLine(decodeTagText(rest.left(end), pEncoding));
}

TrackText trackText(const char *pMeta, const char *pOggComments, const QString &pPreviousTitle,
                    int &pRecNum, const QByteArray &pEncoding)
{
    TrackText track;
    if (pMeta) {
        qDebug() << "Shoutcast meta=" << pMeta;
        bool found = false;
        track.title = streamTitle(QByteArray(pMeta), &found, pEncoding);
        // A block with no title of its own leaves the old title standing; artist and song come
        // back empty.
        if (!found)
            return TrackText{pPreviousTitle, QString(), QString()};
        // The first " - " divides: "A - B - C" is artist "A" and song "B - C".
        const int dash = track.title.indexOf(QLatin1String(" - "));
        if (dash >= 0) {
            track.artist = track.title.left(dash);
            track.song = track.title.mid(dash + 3);
        } else {
            track.song = track.title;
        }
        return track;
    }

    const QStringList comments = tagStrings(pOggComments);
    qDebug() << "Meta=" << comments;
    bool hasArtist = false;
    bool hasTitle = false;
    for (const QString &comment : comments) {
        if (comment.startsWith(QLatin1String("artist="), Qt::CaseInsensitive)) {
            track.artist = oneLine(comment.mid(7));
            hasArtist = true;
        } else if (comment.startsWith(QLatin1String("title="), Qt::CaseInsensitive)) {
            track.song = oneLine(comment.mid(6));
            hasTitle = true;
        }
    }
    if (hasArtist) {
        track.title = track.artist + QLatin1String(" - ") + track.song;
    } else if (hasTitle) {
        track.title = track.song;
    } else {
        // Counted up first, so a counter of 0 gives "Track 1"; artist and song stay empty.
        track.title = QCoreApplication::translate("MainWindow", "Track %1").arg(++pRecNum);
    }
    return track;
}

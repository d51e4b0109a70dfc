/*
 * Turns PLS or M3U bytes into a title and a list of URLs, reading no more than kMaxPlaylistEntries
 * of them. For a downloaded body, parsePlaylistBody() first strips a header block and writes a
 * copy to a temporary file, then passes the text to one of the two parsers. Neither parser judges
 * whether an entry is a usable address.
 */
#include "stations/playlistparse.h"

#include <QDebug>
#include <QFile>

#include "app/apppath.h"
#include "app/inivalues.h"
#include "stations/stationlisttext.h"

namespace {

QString tempPlaylistPath()
{
    return AppPath + QStringLiteral("~playlist.tmp");
}

// The highest n of the "File<n>" keys, 0 when there is none.
int highestFileIndex(const QHash<QString, QString> &pValues)
{
    int highest = 0;
    for (auto it = pValues.cbegin(); it != pValues.cend(); ++it) {
        if (!it.key().startsWith(QLatin1String("File")))
            continue;
        bool ok = false;
        // "File12" gives 12; "File" or "Filename" does not convert and leaves ok false.
        const int index = it.key().midRef(4).toInt(&ok);
        if (ok && index > highest)
            highest = index;
    }
    return highest;
}

// A header block ending in a blank line may precede the playlist ("filename=...").
QString stripHeaderBlock(const QString &pBody)
{
    const int namePos = pBody.indexOf(QLatin1String("filename="), 0, Qt::CaseInsensitive);
    if (namePos < 0)
        return pBody;
    const int lineEnd = pBody.indexOf(QLatin1Char('\n'), namePos);
    // The search starts on the newline that ends the name line, so a blank line right after it
    // counts. In "filename=a.pls\n\n[playlist]" both positions are 14, and the playlist starts at
    // 16.
    const int blankLine = lineEnd < 0 ? -1 : pBody.indexOf(QLatin1String("\n\n"), lineEnd);
    if (blankLine < 0) {
        qDebug() << "Error in playlist";
        return QString();
    }
    const int nameStart = namePos + int(qstrlen("filename="));
    qDebug() << "Playlist filename=" << pBody.mid(nameStart, lineEnd - nameStart);
    return pBody.mid(blankLine + 2);
}

} // namespace

ParsedPlaylist parsePls(const QByteArray &pBytes)
{
    // A PLS that declares more entries than it holds gets empty URLs for the missing
    // ones; the highest index bounds that padding, the cap an absurdly high index.
    const QHash<QString, QString> values = iniSectionValues(
        stationListLines(pBytes).join(QLatin1Char('\n')), QStringLiteral("playlist"));
    // A missing or non-numeric count converts to 0, and then no entry is read.
    const int declared = values.value(QStringLiteral("NumberOfEntries")).toInt();
    // Declaring 5 with only File1 and File3 present reads three entries, the second with an empty
    // URL. Declaring 2 with File1 to File3 present reads two.
    const int entries = qMin(qMin(declared, highestFileIndex(values)), kMaxPlaylistEntries);
    if (entries < declared)
        qDebug() << "Playlist declares" << declared << "entries, reading" << entries;

    ParsedPlaylist parsed;
    for (int i = 1; i <= entries; ++i) {
        const QString number = QString::number(i);
        // The first title that is not empty wins: without a Title1, Title2 names the station.
        if (parsed.title.isEmpty())
            parsed.title = values.value(QStringLiteral("Title") + number);
        parsed.urls << values.value(QStringLiteral("File") + number);
    }
    qDebug() << "Number of entries:" << declared;
    qDebug() << "Title=" << parsed.title;
    qDebug() << "URLs=" << parsed.urls;
    return parsed;
}

ParsedPlaylist parseM3U(const QByteArray &pBytes)
{
    ParsedPlaylist parsed;
    for (const QString &line : stationListLines(pBytes)) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // Tested before appending, so a list of exactly the maximum passes without the message.
        if (parsed.urls.size() == kMaxPlaylistEntries) {
            qDebug() << "Playlist has more than" << kMaxPlaylistEntries << "entries";
            break;
        }
        parsed.urls << line;
    }
    qDebug() << parsed.urls.size() << "entries" << parsed.urls.mid(0, 10);
    return parsed;
}

ParsedPlaylist parsePlaylistBody(const QByteArray &pBody)
{
    const QString body = stationListLines(pBody).join(QLatin1Char('\n'));
    qDebug() << "Got playlist as:" << body.left(4096);
    const QString fileBody = stripHeaderBlock(body);
    // Encoded again because both parsers take bytes and split them into lines themselves.
    const QByteArray bytes = fileBody.toUtf8();

    // Kept for whoever wants to look at the last download; parsed from memory.
    QFile temp(tempPlaylistPath());
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate) || temp.write(bytes) != bytes.size())
        qDebug() << "Unable to write" << temp.fileName() << temp.errorString();
    temp.close();

    // The content decides, not a type or an extension. Text without this section name goes to the
    // M3U parser, even a web page; PlaylistFetch later sorts out the lines that are no stream
    // addresses.
    if (fileBody.contains(QLatin1String("[playlist]")))
        return parsePls(bytes);
    return parseM3U(bytes);
}

#include "stations/playlistparse.h"

#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include "app/apppath.h"
#include "stations/radiocl.h"
#include "stations/stationlisttext.h"

namespace {

const char kNewRadioTitle[] = "New radio";

// A PLS that declares more entries than it holds gets empty URLs for the missing ones;
// this bounds that padding even for a file with one absurdly high index.
const int kMaxPlsEntries = 10000;

QString tempPlaylistPath()
{
    return AppPath + QStringLiteral("~playlist.tmp");
}

// QSettings reads an unquoted value with commas as a list; titles such as
// "Groove Salad, ambient" are common, so the parts are put back together.
QString iniText(const QVariant &pValue, const QString &pSeparator)
{
    if (pValue.type() == QVariant::StringList)
        return pValue.toStringList().join(pSeparator);
    return pValue.toString();
}

// The highest n of the "File<n>" keys in the current group, 0 when there is none.
int highestFileIndex(const QSettings &pSettings)
{
    int highest = 0;
    for (const QString &key : pSettings.childKeys()) {
        if (!key.startsWith(QLatin1String("File")))
            continue;
        bool ok = false;
        const int index = key.midRef(4).toInt(&ok);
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

RadioCL *parsePlsFile(const QString &pPath)
{
    QSettings pls(pPath, QSettings::IniFormat);
    pls.setIniCodec("UTF-8");
    pls.beginGroup(QStringLiteral("playlist"));
    const int declared = pls.value(QStringLiteral("NumberOfEntries")).toInt();
    const int entries = qMin(qMin(declared, highestFileIndex(pls)), kMaxPlsEntries);
    if (entries < declared)
        qDebug() << "Playlist declares" << declared << "entries, reading" << entries;

    QString title;
    auto *urls = new QStringList;
    for (int i = 1; i <= entries; ++i) {
        const QString number = QString::number(i);
        if (title.isEmpty())
            title = iniText(pls.value(QStringLiteral("Title") + number), QStringLiteral(", "));
        urls->append(iniText(pls.value(QStringLiteral("File") + number), QStringLiteral(",")));
    }
    qDebug() << "Number of entries:" << declared;
    qDebug() << "Title=" << title;
    qDebug() << "URLs=" << *urls;
    return new RadioCL(title, pPath, urls);
}

RadioCL *parseM3UFile(const QString &pPath)
{
    QFile file(pPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open " << pPath;
        return nullptr;
    }
    auto *urls = new QStringList;
    for (const QString &line : stationListLines(file.readAll())) {
        if (!line.startsWith(QLatin1Char('#')))
            urls->append(line);
    }
    qDebug() << *urls;
    return new RadioCL(QString::fromLatin1(kNewRadioTitle), pPath, urls);
}

RadioCL *parsePlaylistBody(const QByteArray &pBody)
{
    const QString body = stationListLines(pBody).join(QLatin1Char('\n'));
    qDebug() << "Got playlist as:" << body;
    if (body.isEmpty())
        return nullptr;

    const QString tempPath = tempPlaylistPath();
    QFile temp(tempPath);
    if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qDebug() << "Unable to open" << tempPath;
    const QString fileBody = stripHeaderBlock(body);
    qDebug() << "FileBody:" << fileBody;
    // UTF-8, the encoding both readers decode.
    temp.write(fileBody.toUtf8());
    temp.close();

    if (fileBody.contains(QLatin1String("[playlist]")))
        return parsePlsFile(tempPath);
    RadioCL *radio = parseM3UFile(tempPath);
    if (radio && radio->URLs) {
        // Servers often end lines with CRLF; the CR is no part of the address.
        for (QString &url : *radio->URLs)
            url = url.trimmed();
    }
    return radio;
}

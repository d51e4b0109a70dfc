#include "stations/stationtext.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include "stations/radiocl.h"

namespace {
bool isControl(QChar pChar)
{
    return pChar.unicode() < 0x20 || pChar.unicode() == 0x7f;
}
} // namespace

QString stationText(const QString &pText)
{
    QString out;
    out.reserve(pText.size());
    bool inRun = false;
    for (const QChar ch : pText) {
        if (isControl(ch)) {
            if (!inRun)
                out += QLatin1Char(' ');
            inRun = true;
        } else {
            out += ch;
            inRun = false;
        }
    }
    return out.trimmed();
}

QString titleFromAddress(const QString &pAddress)
{
    const QUrl url(pAddress, QUrl::TolerantMode);
    const QString fileName = QFileInfo(url.path()).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = stationText(dot > 0 ? fileName.left(dot) : fileName);
    return name.isEmpty() ? stationText(url.host()) : name;
}

QString fallbackTitle(const QString &pPlaylist, const QString &pFirstUrl)
{
    QString title = titleFromAddress(pPlaylist);
    if (title.isEmpty())
        title = titleFromAddress(pFirstUrl);
    return title.isEmpty() ? QStringLiteral("New radio") : title;
}

void normalizeStation(RadioCL &pRadio)
{
    pRadio.Playlist = stationText(pRadio.Playlist);
    if (pRadio.URLs) {
        for (QString &url : *pRadio.URLs)
            url = stationText(url);
        // The file cannot hold them: its reader drops the TABs at the end of a line.
        while (!pRadio.URLs->isEmpty() && pRadio.URLs->last().isEmpty())
            pRadio.URLs->removeLast();
    }
    pRadio.StationTitle = stationText(pRadio.StationTitle);
    if (pRadio.StationTitle.isEmpty())
        pRadio.StationTitle = fallbackTitle(pRadio.Playlist, pRadio.GetURL(0));
}

bool isStreamAddress(const QString &pText)
{
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://\\S+$"));
    return address.match(pText).hasMatch();
}

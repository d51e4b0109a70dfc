/*
 * Cleans titles and addresses so that each fits in one field of a line split at TABs, and finds a
 * title where there is none. stationText() does the cleaning; the normalize functions apply it to
 * a whole record in place and fall back to a title made from its addresses.
 */
#include "stations/stationtext.h"

#include <QCoreApplication>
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
    for (int i = 0; i < pText.size(); ++i) {
        const QChar ch = pText.at(i);
        // Only the first of a run adds a blank: "A", TAB, CR, LF, "B" becomes "A B".
        if (isControl(ch)) {
            if (!inRun)
                out += QLatin1Char(' ');
            inRun = true;
            continue;
        }
        inRun = false;
        if (ch.unicode() == 0xFEFF) // a byte-order mark inside a text: invisible, nothing
            continue;
        // A proper pair is copied whole, and ++i steps over its second half so that it is not
        // taken for a lone one.
        if (ch.isHighSurrogate() && i + 1 < pText.size() && pText.at(i + 1).isLowSurrogate()) {
            out += ch;
            out += pText.at(++i);
        } else if (ch.isSurrogate()) {
            out += QChar(QChar::ReplacementCharacter); // UTF-8 cannot hold it alone
        } else {
            out += ch;
        }
    }
    return out.trimmed();
}

QString titleFromAddress(const QString &pAddress)
{
    const QUrl url(pAddress, QUrl::TolerantMode);
    const QString fileName = QFileInfo(url.path()).fileName();
    // The last dot counts: "radio.live.pls" gives "radio.live". A name whose only dot comes first,
    // such as ".pls", is kept whole.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString name = stationText(dot > 0 ? fileName.left(dot) : fileName);
    return name.isEmpty() ? stationText(url.host()) : name;
}

QString fallbackTitle(const QString &pPlaylist, const QString &pFirstUrl)
{
    QString title = titleFromAddress(pPlaylist);
    if (title.isEmpty())
        title = titleFromAddress(pFirstUrl);
    return title.isEmpty() ? QCoreApplication::translate("MainWindow", "New radio") : title;
}

void normalizeStationFields(QString &pTitle, QString &pPlaylist, QStringList &pURLs)
{
    pPlaylist = stationText(pPlaylist);
    for (QString &url : pURLs)
        url = stationText(url);
    // The file cannot hold them: its reader drops the TABs at the end of a line.
    while (!pURLs.isEmpty() && pURLs.last().isEmpty())
        pURLs.removeLast();
    // The title comes last, because the fallback needs the cleaned addresses.
    pTitle = stationText(pTitle);
    if (pTitle.isEmpty())
        pTitle = fallbackTitle(pPlaylist, pURLs.value(0));
}

void normalizeStation(RadioCL &pRadio)
{
    QStringList none;
    // A record without a URL list is given an empty local one, and its null pointer stays as it
    // is.
    normalizeStationFields(pRadio.StationTitle, pRadio.Playlist, pRadio.URLs ? *pRadio.URLs : none);
}

bool isStreamAddress(const QString &pText)
{
    static const QRegularExpression address(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://\\S+$"));
    return address.match(pText).hasMatch();
}

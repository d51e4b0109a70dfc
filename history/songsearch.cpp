/*
 * Turns configured texts into search pages and builds the address that looks up a track.
 * searchPages() tries each address with a sample text in place of "%s" and drops the entries that
 * fail; searchUrl() later puts the real track text into the same place.
 */
#include "history/songsearch.h"

#include <QCoreApplication>

namespace {
const QLatin1String kPlace("%s");
}

QVector<SearchPage> defaultSearchPages()
{
    return {
        {QStringLiteral("Web"), QStringLiteral("https://duckduckgo.com/?q=%s")},
        {QStringLiteral("MusicBrainz"),
         QStringLiteral("https://musicbrainz.org/search?type=recording&query=%s")},
        {QStringLiteral("YouTube"),
         QStringLiteral("https://www.youtube.com/results?search_query=%s")},
    };
}

QVector<SearchPage> searchPages(const QStringList &pConfigured, QStringList *pProblems)
{
    QVector<SearchPage> pages;
    for (const QString &value : pConfigured) {
        const int bar = value.indexOf(QLatin1Char('|'));
        // Only the first bar splits: "A|b|c" gives the name "A" and the address "b|c".
        const SearchPage page{value.left(bar).trimmed(), value.mid(bar + 1).trimmed()};
        // A bare "%s" is no valid percent escape and would fail the strict parse, so "x" takes its
        // place for the test.
        const QUrl url(QString(page.address).replace(kPlace, QLatin1String("x")), QUrl::StrictMode);
        QString problem;
        if (bar <= 0 || page.name.isEmpty())
            problem = QCoreApplication::translate("SongSearch", "no name before \"|\"");
        else if (!page.address.contains(kPlace))
            problem = QCoreApplication::translate("SongSearch", "no %s in the address");
        else if (!url.isValid() || url.host().isEmpty() ||
                 (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
            problem = QCoreApplication::translate("SongSearch", "not an http or https address");
        if (problem.isEmpty())
            pages << page;
        else if (pProblems)
            *pProblems << QStringLiteral("%1: %2").arg(value, problem);
    }
    // The defaults stand in only for an empty configuration; if every configured value is refused,
    // the result is empty.
    return pConfigured.isEmpty() ? defaultSearchPages() : pages;
}

QUrl searchUrl(const SearchPage &pPage, const QString &pTrack)
{
    // Runs of blanks shrink to one before encoding: "A  & B" becomes "A%20%26%20B", so the "&"
    // cannot start another parameter.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(pTrack.simplified()));
    return QUrl(QString(pPage.address).replace(kPlace, encoded), QUrl::StrictMode);
}

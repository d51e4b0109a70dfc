// The pages that look a song up: "Search for this song" opens one of them in
// the desktop's browser with the track text in its address.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVector>

struct SearchPage
{
    QString name;
    QString address; // http or https, "%s" where the track text goes
};

// A general web search, MusicBrainz and a video site.
QVector<SearchPage> defaultSearchPages();
// The configured pages ("Name|URL" each, as the configuration's search keys
// hold them), in order; none configured: the defaults. A value that is not a
// name, a "|" and an http or https address holding "%s" is passed over, and
// *pProblems says why.
QVector<SearchPage> searchPages(const QStringList &pConfigured, QStringList *pProblems = nullptr);
// The page's address for pTrack: each "%s" becomes the percent-encoded text,
// so nothing in a title changes where the address leads.
QUrl searchUrl(const SearchPage &pPage, const QString &pTrack);

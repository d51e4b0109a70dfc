// Station information from the stream's headers and the track text from its
// metadata.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "engine/tagtext.h" // oneLine

// Ogg Vorbis quality level to nominal bit rate text; filled once at start-up,
// main thread only.
extern QMap<int, QString> OggQualityMap;
void fillOggQualityMap(QMap<int, QString> &pMap);

struct RadioInfo
{
    QString name;
    QString web;     // markup: a link to the station's web page, or its text
    QString website; // the address itself, as the stream gave it
    QString genre;
    QString bitRate;
};

// The station's web address as markup for the window's link label: a link only
// for an http or https address, the address as text otherwise.
QString websiteLink(const QString &pAddress);

// From "icy-name:", "icy-url:", "icy-br:" and "icy-genre:" headers.
RadioInfo radioInfoFromHeaders(const QStringList &pHeaders, const QMap<int, QString> &pQuality);

// The track text of a Shoutcast metadata block, in the station's title encoding
// (empty: Automatic); *pFound is false when it carries no StreamTitle.
QString streamTitle(const QByteArray &pMeta, bool *pFound,
                    const QByteArray &pEncoding = QByteArray());

struct TrackText
{
    QString title;
    QString artist;
    QString song;
};

// The track text of a metadata block, or of the Ogg comments when the stream has no
// Shoutcast metadata; pRecNum numbers the tracks that carry no title. The title
// encoding is that of the Shoutcast block (Ogg comments are UTF-8).
TrackText trackText(const char *pMeta, const char *pOggComments, const QString &pPreviousTitle,
                    int &pRecNum, const QByteArray &pEncoding = QByteArray());

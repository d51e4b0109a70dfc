// What the desktop's media controls show for the station and track being played.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

struct MprisTrack
{
    QString station;   // the station's title from the list; empty when none was picked
    QString trackText; // the stream's track text; empty while none is known
    QString streamUrl;
    QUrl artUrl;
    QString trackId; // a D-Bus object path that changes with each track
};

// The Metadata map: a track text "Artist - Song" gives title Song and artist
// [Artist]; any other text is the title; without a track the station is the title.
// Empty when no station was picked.
QVariantMap mprisMetadata(const MprisTrack &pTrack);

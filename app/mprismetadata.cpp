/*
 * Turns a track into the metadata map that MPRIS clients read. The title is the song, the whole
 * track text or the station name, whichever is found first in that order.
 */
#include "app/mprismetadata.h"

#include <QDBusObjectPath>
#include <QStringList>

QVariantMap mprisMetadata(const MprisTrack &pTrack)
{
    QVariantMap map;
    // Without station and text the map stays empty, even without a track id.
    if (pTrack.station.isEmpty() && pTrack.trackText.isEmpty())
        return map;
    // Sent as an object path, not as a plain string.
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(pTrack.trackId)));

    QString title = pTrack.trackText.isEmpty() ? pTrack.station : pTrack.trackText;
    // Only a text with something on both sides of the first " - " names an artist.
    const int dash = pTrack.trackText.indexOf(QLatin1String(" - "));
    // "A - B - C" gives artist "A" and song "B - C"; the 3 skips the separator.
    const QString artist = dash > 0 ? pTrack.trackText.left(dash).trimmed() : QString();
    const QString song = dash > 0 ? pTrack.trackText.mid(dash + 3).trimmed() : QString();
    if (!artist.isEmpty() && !song.isEmpty()) {
        // A list, because xesam:artist may hold several names.
        map.insert(QStringLiteral("xesam:artist"), QStringList{artist});
        title = song;
    }
    map.insert(QStringLiteral("xesam:title"), title);
    if (!pTrack.station.isEmpty())
        map.insert(QStringLiteral("xesam:album"), pTrack.station);
    if (!pTrack.streamUrl.isEmpty())
        map.insert(QStringLiteral("xesam:url"), pTrack.streamUrl);
    if (pTrack.artUrl.isValid())
        map.insert(QStringLiteral("mpris:artUrl"), pTrack.artUrl.toString());
    return map;
}

/*
 * Turns the tags of the current stream into station and track texts and sends them out through the
 * signals of mgh. The track fields are shared between threads, so they are read and written under
 * TrackMutex, while signals are emitted after it is released.
 */
#include "engine/metadata.h"

#include <QDebug>
#include <QMutexLocker>

#include "engine/enginestate.h"
#include "engine/tagtext.h"
#include "engine/trackinfo.h"
#include "recording/recordingstate.h"

void PublishStationInfo()
{
    const HSTREAM stream = chan;
    for (const QString &comment : tagStrings(BASS_ChannelGetTags(stream, BASS_TAG_OGG)))
        qDebug() << "OGG tags:" << comment;

    // HTTP headers are preferred and ICY ones are the fallback; with neither, no station signal is
    // sent but DoMeta() still runs.
    const char *headers = BASS_ChannelGetTags(stream, BASS_TAG_HTTP);
    if (!headers)
        headers = BASS_ChannelGetTags(stream, BASS_TAG_ICY);
    if (!headers) {
        qDebug() << "No tags";
    } else {
        const QStringList lines = tagStrings(headers);
        for (const QString &line : lines)
            qDebug() << "Broadcast tags:" << line;
        const RadioInfo info = radioInfoFromHeaders(lines, OggQualityMap);
        emit mgh.SendUpdRadioInfo(info.name, info.web, info.genre, info.bitRate);
    }
    DoMeta();
}

void DoMeta()
{
    const HSTREAM stream = chan;
    // Decided once, before Title changes, so that the two record clicks below come as a pair or
    // not at all.
    bool splitRecording = false;
    {
        QMutexLocker lock(&TrackMutex);
        splitRecording = m_Encoder != 0 && !Title.isEmpty();
    }
    if (splitRecording)
        emit mgh.SendClickRecord();

    // Tag memory stays valid until the tag changes again, so copy it at once.
    const char *metaTag = BASS_ChannelGetTags(stream, BASS_TAG_META);
    const QByteArray meta = metaTag ? QByteArray(metaTag) : QByteArray();
    const char *oggTag = metaTag ? nullptr : BASS_ChannelGetTags(stream, BASS_TAG_OGG);
    QByteArray ogg;
    if (oggTag) {
        // Ogg comments are NUL-terminated strings closed by an empty one. For "a=b", "c=d" the
        // pointer moves 4 bytes, then 4 more, and the copy takes 8 + 1 bytes to keep the final
        // NUL.
        const char *end = oggTag;
        while (*end)
            end += qstrlen(end) + 1;
        ogg = QByteArray(oggTag, int(end - oggTag) + 1);
    }

    // A local copy lets the signal go out without holding the lock.
    QString title;
    {
        QMutexLocker lock(&TrackMutex);
        const TrackText track = trackText(metaTag ? meta.constData() : nullptr,
                                          oggTag ? ogg.constData() : nullptr, Title, m_iRecNum);
        Title = track.title;
        Song = track.song;
        Artist = track.artist;
        title = Title;
    }
    emit mgh.SendUpdTrackInfo(title);
    if (splitRecording)
        emit mgh.SendClickRecord();
}

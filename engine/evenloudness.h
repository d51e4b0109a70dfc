// Even loudness between stations: what the player learned of each station's
// loudness, kept across restarts, and handed to each stream that starts.
//
// loudness.txt, a line a station: its key (as stationextras.txt keys it), a
// TAB, its loudness in LUFS, a TAB, the seconds of sound that figure stands
// for:
//   http://host/stream<TAB>-14.2<TAB>1830
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "engine/playbackengine.h"

class PlaybackController;

// Each station's figure, and the file it is kept in. Main thread only.
class LoudnessMemory
{
public:
    struct Figure
    {
        float lufs = 0.0f;
        float seconds = 0.0f;
    };
    // Learned figures count for at most this much time, so that a station
    // that changed its sound is followed within a few hours of listening.
    static constexpr float maxSeconds = 3600.0f;

    // A missing file holds nothing; lines that cannot be read are left out.
    void load(const QString &pFileName);
    // 0 LUFS when nothing is known.
    Figure figure(const QString &pKey) const { return figures_.value(pKey); }
    // Adds what one play measured to what was known (energies weighted by
    // time) and writes the file, whole or not at all; false when it could not.
    bool add(const QString &pKey, float pLufs, float pSeconds);

private:
    QString fileName_;
    QHash<QString, Figure> figures_;
    QStringList order_; // keys in the file's order, new ones last
};

// Hands the station's figure to every stream the controller starts, and what
// each stream measured back to the memory when it closes. Main thread only.
class EvenLoudness : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(EvenLoudness)
public:
    // What every station is brought towards.
    static constexpr float targetLufs = -18.0f;
    // Shorter plays say too little of a station to be kept.
    static constexpr float minSeconds = 10.0f;

    // pEngine and pControl must outlive it.
    EvenLoudness(PlaybackEngine *pEngine, PlaybackController *pControl, QObject *pParent = nullptr);

    LoudnessMemory &memory() { return memory_; }
    bool isEnabled() const { return enabled_; }
    // Applies to the stream playing now too: off brings back its own level at once.
    void setEnabled(bool pEnabled);

private:
    void apply(StreamHandle pStream);
    void closing(StreamHandle pStream);

    PlaybackEngine *engine_;
    PlaybackController *control_;
    LoudnessMemory memory_;
    bool enabled_ = true;
    QHash<StreamHandle, QString> keys_; // the station of each stream handed a figure
};

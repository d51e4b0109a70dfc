// An alarm going off: its station plays with the volume rising from silence
// over the ramp; a station that does not play within 20 s gives way to the
// next one of its folder, and when none plays a soft chime sounds: an alarm is
// never silent. Stop, or another station picked, ends it.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "engine/playbackcontroller.h"

class RadioCL;

// Main thread only; the engine and the playback controller outlive it.
class AlarmRunner : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AlarmRunner)
public:
    static constexpr int defaultPatienceMs = 20000;

    AlarmRunner(PlaybackEngine *pEngine, PlaybackController *pPlayback, QObject *pParent = nullptr);
    ~AlarmRunner() override;

    void setPatienceMs(int pMs) { patience_.setInterval(pMs); }
    // The alarm's station first, then the others to try in turn (none: the
    // chime at once). The stations are retained while the alarm runs.
    void start(const QList<RadioCL *> &pStations, qint64 pRampMs);
    // The user stopped it: the chime ends, nothing more is tried.
    void stop();
    bool running() const { return running_; }
    bool chiming() const { return chime_ != 0; }

signals:
    void chimeStarted();
    void finished();

private:
    void tryNext();
    void followState(PlaybackController::State pState);
    void rampTick();
    void releaseStations();

    PlaybackEngine *engine_;
    PlaybackController *playback_;
    QList<RadioCL *> stations_; // retained
    int next_ = 0;
    RadioCL *current_ = nullptr; // the one being tried or playing
    qint64 rampMs_ = 0;
    bool running_ = false;
    bool ramping_ = false;
    StreamHandle chime_ = 0;
    QElapsedTimer rampClock_;
    QTimer patience_; // single shot: the station tried did not play
    QTimer ramp_;     // 100 ms while the volume rises
};

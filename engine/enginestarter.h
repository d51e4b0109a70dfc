// Bringing the playback engine up at start. A sound server that is not there
// yet (autostart at login races it) is waited for: the start is tried again
// every quarter second until it is there or the patience runs out.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "engine/playbackengine.h"

// Main thread only; the engine must outlive it.
class EngineStarter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(EngineStarter)
public:
    static constexpr int retryMs = 250;
    static constexpr int defaultPatienceMs = 20000;

    EngineStarter(PlaybackEngine *pEngine, const EngineNetwork &pNetwork,
                  QObject *pParent = nullptr);

    void setPatienceMs(int pMs) { patienceMs_ = pMs; }
    // True when the engine started at once. Otherwise it keeps trying and
    // tells started() or, once the patience is spent, gaveUp().
    bool start();
    bool waiting() const { return retry_.isActive(); }

signals:
    void started();
    // The library's error code of the last try.
    void gaveUp(int pError);

private:
    bool tryStart();
    void retry();

    PlaybackEngine *engine_;
    const EngineNetwork network_;
    int patienceMs_ = defaultPatienceMs;
    int lastError_ = 0;
    QElapsedTimer waited_;
    QTimer retry_;
};

// The window's spectrum display: the 50 ms drawing tick while a station plays,
// the level metering of the status tick and the mode change on a click. The
// picture is SpectrumRenderer's, the readings the playback engine's.
#pragma once

#include <QObject>
#include <QTimer>

#include "engine/levelmeter.h"
#include "engine/playbackengine.h"
#include "ui/spectrumrenderer.h"

class PlaybackController;
class graphicsButton;

// Main thread only. The button shows the picture; the presenter outlives it or
// is destroyed first (it takes the picture back).
class SpectrumPresenter : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SpectrumPresenter)
public:
    SpectrumPresenter(const PlaybackEngine *pEngine, const PlaybackController *pPlayback,
                      graphicsButton *pButton, QObject *pParent = nullptr);
    ~SpectrumPresenter() override;

    // The drawing tick runs while a station plays.
    void start();
    // The tick ends and the picture rests (all grey).
    void stop();
    // One drawing tick: nothing is read or drawn while nobody can see the
    // button (a window hidden in the tray, minimised or on another workspace);
    // only the quiet count goes on.
    void tick();
    // Every status tick while a stream is open.
    void updateLevels();
    void nextMode();

    bool running() const { return timer_.isActive(); }
    const SpectrumRenderer &renderer() const { return renderer_; }
    const LevelMeter &levels() const { return levels_; }

private:
    bool seen() const;
    void draw(StreamHandle pStream);

    const PlaybackEngine *engine_;
    const PlaybackController *playback_;
    graphicsButton *button_;
    SpectrumRenderer renderer_;
    LevelMeter levels_;
    QTimer timer_; // 50 ms while playing
};

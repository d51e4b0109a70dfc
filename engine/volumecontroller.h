// The device volume in whole percent steps, and the mute toggle.
#pragma once

#include <QObject>

class PlaybackEngine;

// What the volume slider shows and sets. A volume read from the device is only
// shown, never written back, so a change made elsewhere stays exactly as it
// was made. Main thread only.
class VolumeController : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(VolumeController)
public:
    // pEngine must outlive the controller.
    explicit VolumeController(PlaybackEngine *pEngine, QObject *pParent = nullptr);

    int percent() const { return shown_; }
    // Muted here, or the stream muted on the sound server (a desktop mixer).
    bool muted() const { return muted_ || serverMuted_; }

    // Reads the device volume and the server's mute (at start-up and on
    // every status tick) and emits volumeShown() when its whole percent
    // differs from what is shown, mutedChanged() when the mute does.
    void sync();
    // The user moved the slider.
    void setPercent(int pPercent);
    // Mute saves the volume in force and sets 0; unmute restores the saved one.
    // A mute set on the server is cleared by the same toggle.
    void toggleMute();

signals:
    void volumeShown(int pPercent);
    void mutedChanged(bool pMuted);

private:
    PlaybackEngine *engine_;
    int shown_ = -1;
    float saved_ = 0.5f; // the volume in force when mute was switched on
    bool muted_ = false;
    bool serverMuted_ = false; // as last read
};

/*
 * Keeps the shown percent and two mutes, its own and the server's, in step with the engine. sync()
 * turns outside changes into signals; setPercent() and toggleMute() write to the engine.
 */
#include "engine/volumecontroller.h"

#include <cmath>

#include <QDebug>

#include "engine/playbackengine.h"

VolumeController::VolumeController(PlaybackEngine *pEngine, QObject *pParent)
    : QObject(pParent), engine_(pEngine)
{}

void VolumeController::sync()
{
    const bool serverMuted = engine_->outputMuted();
    if (serverMuted != serverMuted_) {
        // While muted_ is set, a change of the server's mute alters nothing to see and sends no
        // signal.
        const bool was = muted();
        serverMuted_ = serverMuted;
        if (muted() != was)
            emit mutedChanged(muted());
    }
    // A negative reading counts as no volume: what is shown stays.
    const float volume = engine_->volume();
    if (volume < 0.0f)
        return;
    // Rounded: 0.61 read as 0.6099999 is still 61.
    const int percent = int(std::lround(double(volume) * 100.0));
    if (percent == shown_)
        return;
    shown_ = percent;
    emit volumeShown(percent);
}

void VolumeController::setPercent(int pPercent)
{
    // Remembered here, so a sync() that reads the same percent back emits nothing.
    shown_ = pPercent;
    engine_->setVolume(float(pPercent) / 100.0f);
}

void VolumeController::toggleMute()
{
    qDebug() << "MainWindow::on_muteAction_triggered";
    if (serverMuted_) {
        // Muted from outside: the button brings the sound back, whatever else.
        serverMuted_ = false;
        engine_->setOutputMuted(false);
        if (muted_) {
            muted_ = false;
            engine_->setVolume(saved_);
        }
        emit mutedChanged(false);
        return;
    }
    if (muted_) {
        muted_ = false;
        engine_->setVolume(saved_);
    } else {
        muted_ = true;
        // A negative reading leaves the earlier saved_, 0.5 at first.
        const float volume = engine_->volume();
        if (volume >= 0.0f)
            saved_ = volume;
        engine_->setVolume(0.0f);
    }
    emit mutedChanged(muted_);
}

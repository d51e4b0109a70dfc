/*
 * Plays an alarm's stations one after another until one plays, and falls back to a chime when the
 * list runs out. start() retains the stations and calls tryNext(), which hands one to the playback
 * controller; the controller's state changes come back through followState(), which moves on,
 * begins the ramp or ends the alarm. The patience timer also leads to tryNext(), for a station
 * that neither plays nor gives up.
 */
#include "engine/alarmrunner.h"

#include <algorithm>

#include <QDebug>

#include "stations/radiocl.h"

namespace {
constexpr int kRampTickMs = 100;
}

AlarmRunner::AlarmRunner(PlaybackEngine *pEngine, PlaybackController *pPlayback, QObject *pParent)
    : QObject(pParent), engine_(pEngine), playback_(pPlayback)
{
    patience_.setSingleShot(true);
    patience_.setInterval(defaultPatienceMs);
    connect(&patience_, &QTimer::timeout, this, [this] {
        qDebug() << "Alarm: the station did not play in time";
        tryNext();
    });
    ramp_.setInterval(kRampTickMs);
    connect(&ramp_, &QTimer::timeout, this, &AlarmRunner::rampTick);
    connect(playback_, &PlaybackController::stateChanged, this, &AlarmRunner::followState);
}

AlarmRunner::~AlarmRunner()
{
    if (chime_)
        engine_->free(chime_);
    releaseStations();
}

void AlarmRunner::start(const QList<RadioCL *> &pStations, qint64 pRampMs)
{
    // Ends an alarm still running, which releases its stations and emits finished() for it before
    // the new one begins.
    stop();
    for (RadioCL *station : pStations)
        station->retain();
    stations_ = pStations;
    next_ = 0;
    rampMs_ = std::max<qint64>(pRampMs, 0);
    running_ = true;
    tryNext();
}

void AlarmRunner::tryNext()
{
    if (next_ >= stations_.size()) {
        qDebug() << "Alarm: no station plays; the chime sounds";
        current_ = nullptr;
        // Set before playback stops: followState() ignores state changes while chime_ is non-zero,
        // so this stop is not taken for another station being picked.
        chime_ = engine_->startChime();
        playback_->stop();
        emit chimeStarted();
        return;
    }
    current_ = stations_.at(next_++);
    qDebug() << "Alarm:" << current_->StationTitle;
    ramping_ = false;
    playback_->setStartGain(rampMs_ > 0 ? 0.0f : 1.0f);
    patience_.start();
    playback_->play(current_);
}

void AlarmRunner::followState(PlaybackController::State pState)
{
    if (!running_ || chime_)
        return;
    if (playback_->station() != current_) {
        qDebug() << "Alarm: another station was picked";
        stop();
        return;
    }
    if (pState == PlaybackController::State::Idle) {
        // Nothing left to try for this station (the user's Stop ends the
        // alarm before it stops playback).
        patience_.stop();
        tryNext();
        return;
    }
    // A second Playing during the ramp must not restart the clock, or the volume would drop back
    // to silence.
    if (pState != PlaybackController::State::Playing || ramping_)
        return;
    patience_.stop();
    if (rampMs_ <= 0) {
        running_ = false;
        releaseStations();
        emit finished();
        return;
    }
    ramping_ = true;
    rampClock_.start();
    ramp_.start();
}

void AlarmRunner::rampTick()
{
    // Taken from the clock, not from a count of ticks, so a late tick does not lengthen the ramp:
    // 15 s into a 60 s ramp gives 0.25.
    const float gain = float(std::min<double>(1.0, double(rampClock_.elapsed()) / double(rampMs_)));
    engine_->setStreamGain(playback_->stream(), gain);
    if (gain < 1.0f)
        return;
    ramp_.stop();
    ramping_ = false;
    running_ = false;
    releaseStations();
    emit finished();
}

void AlarmRunner::stop()
{
    if (!running_)
        return;
    patience_.stop();
    // Stopped while the volume rose: the next play is at full volume.
    if (ramp_.isActive())
        engine_->setStreamGain(playback_->stream(), 1.0f);
    ramp_.stop();
    ramping_ = false;
    playback_->setStartGain(1.0f);
    if (chime_)
        engine_->free(chime_);
    chime_ = 0;
    running_ = false;
    releaseStations();
    emit finished();
}

void AlarmRunner::releaseStations()
{
    for (RadioCL *station : qAsConst(stations_))
        station->release();
    // Emptied so that a later call, such as the destructor's, does not release a station twice.
    stations_.clear();
    current_ = nullptr;
}

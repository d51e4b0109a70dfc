/*
 * Tries to start the engine once, then again from a timer until it succeeds or the waiting time is
 * used up. Immediate success is told by the return value alone, later outcomes by signals.
 */
#include "engine/enginestarter.h"

#include <QDebug>

EngineStarter::EngineStarter(PlaybackEngine *pEngine, const EngineNetwork &pNetwork,
                             QObject *pParent)
    : QObject(pParent), engine_(pEngine), network_(pNetwork)
{
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, &EngineStarter::retry);
}

bool EngineStarter::start()
{
    if (tryStart())
        return true;
    qDebug() << "No sound output yet, error" << lastError_ << ": waiting for the sound server";
    waited_.start();
    retry_.start();
    return false;
}

bool EngineStarter::tryStart()
{
    lastError_ = 0;
    return engine_->start(network_, &lastError_);
}

void EngineStarter::retry()
{
    if (tryStart()) {
        retry_.stop();
        qDebug() << "The sound server is there after" << waited_.elapsed() << "ms";
        emit started();
        return;
    }
    // Checked only after a failed try, so a late success still counts, even past the limit.
    if (waited_.elapsed() < patienceMs_)
        return;
    retry_.stop();
    qDebug() << "No sound server after" << waited_.elapsed() << "ms";
    emit gaveUp(lastError_);
}

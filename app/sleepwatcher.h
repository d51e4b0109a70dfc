// Suspend and resume as logind tells them on the system bus (PrepareForSleep):
// the player closes its station before the machine sleeps and connects again
// at once when it wakes, rather than finding out through a time-out.
#pragma once

#include <QObject>

// Main thread only.
class SleepWatcher : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SleepWatcher)
public:
    using QObject::QObject;

    // Listens on the system bus; false, with one trace line, without one.
    bool start();

signals:
    void sleeping();
    void woken();

private slots:
    void prepareForSleep(bool pStart);
};

/*
 * Subscribes to logind's PrepareForSleep signal and splits its one flag into two signals,
 * sleeping() and woken(). Nothing is emitted until start() has succeeded.
 */
#include "app/sleepwatcher.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDebug>

// The slot is connected by name and signature, which are looked up at run time: after a rename of
// prepareForSleep(bool) this still compiles, but the connection fails and start() returns false.
bool SleepWatcher::start()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qDebug() << "No system bus: suspend and resume are not followed";
        return false;
    }
    // Any sender: logind may start after us, and the signal names it.
    if (!bus.connect(QStringLiteral("org.freedesktop.login1"),
                     QStringLiteral("/org/freedesktop/login1"),
                     QStringLiteral("org.freedesktop.login1.Manager"),
                     QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)))) {
        qDebug() << "Suspend and resume are not followed:" << bus.lastError().message();
        return false;
    }
    return true;
}

// logind sends true before the suspend and false after the resume.
void SleepWatcher::prepareForSleep(bool pStart)
{
    qDebug() << (pStart ? "The machine goes to sleep" : "The machine woke up");
    if (pStart)
        emit sleeping();
    else
        emit woken();
}

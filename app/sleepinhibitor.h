// Keeps the machine awake while something must not be cut short (a timed
// recording): a "block" sleep inhibitor from logind, held as the file
// descriptor it hands out and released by closing it.
#pragma once

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// Main thread only.
class SleepInhibitor : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(SleepInhibitor)
public:
    using QObject::QObject;
    ~SleepInhibitor() override;

    // Asks logind on the system bus; without it, one trace line and nothing held.
    void take(const QString &pWhy);
    void release();
    bool held() const { return lock_.isValid(); }

signals:
    void heldChanged(bool pHeld);

private:
    void answered(QDBusPendingCallWatcher *pCall);

    QDBusUnixFileDescriptor lock_;
    QDBusPendingCallWatcher *pending_ = nullptr; // child of this while logind answers
};

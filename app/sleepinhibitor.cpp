/*
 * Holds a logind sleep lock, requested without blocking the main thread. take() sends the request
 * and answered() stores the descriptor that comes back, so held() turns true only some time after
 * take() has returned. release() ends either stage, the waiting or the holding, and heldChanged()
 * is emitted only when the lock itself comes or goes.
 */
#include "app/sleepinhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

#include "app/identity.h"

SleepInhibitor::~SleepInhibitor()
{
    release();
}

void SleepInhibitor::take(const QString &pWhy)
{
    // One lock at most: a second take() while one is held or asked for does nothing, and its pWhy
    // is not sent.
    if (held() || pending_)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        qDebug() << "No system bus: the machine may sleep meanwhile";
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // Inhibit takes what, who, why and mode, in this order.
    call << QStringLiteral("sleep") << QString::fromLatin1(identity::kApplicationName) << pWhy
         << QStringLiteral("block");
    pending_ = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(pending_, &QDBusPendingCallWatcher::finished, this, &SleepInhibitor::answered);
}

void SleepInhibitor::answered(QDBusPendingCallWatcher *pCall)
{
    pCall->deleteLater();
    const bool wanted = pending_ == pCall;
    pending_ = nullptr;
    const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *pCall;
    if (reply.isError()) {
        qDebug() << "No sleep inhibitor:" << reply.error().message();
        return;
    }
    if (!wanted)
        return; // released before logind answered: the descriptor closes with the reply
    // Stored before the signal, so that held() is already true in the connected slots.
    lock_ = reply.value();
    qDebug() << "The machine stays awake";
    emit heldChanged(true);
}

void SleepInhibitor::release()
{
    // A request still unanswered ends without heldChanged(false), as no heldChanged(true) went
    // before it.
    if (pending_) {
        pending_->deleteLater();
        pending_ = nullptr;
    }
    if (!held())
        return;
    lock_ = QDBusUnixFileDescriptor(); // closes our descriptor: logind lets go
    qDebug() << "The machine may sleep again";
    emit heldChanged(false);
}

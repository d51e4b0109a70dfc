// A desktop's tray host and notification server, as far as a tray icon sees them
// over the session bus: a StatusNotifierWatcher with a registered host and an
// org.freedesktop.Notifications server. Prints one line per call it receives:
//   ITEM <service/path>                 a tray icon registered itself
//   NOTIFY <app>|<summary>|<body>|<ms>  a notification was asked for
// "--no-watcher" leaves the tray host out.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QTextStream>

namespace {
// Flushed per line, so a program reading through a pipe sees each call as it happens.
void say(const QString &pLine)
{
    QTextStream(stdout) << pLine << '\n' << Qt::flush;
}
} // namespace

// The tray host's side: it remembers the items and announces them, and reports a registered host
// from the start.
class WatcherAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
public:
    explicit WatcherAdaptor(QObject *pParent) : QDBusAbstractAdaptor(pParent) {}
    QStringList items() const { return registered; }
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString &pItem, const QDBusMessage &pMessage)
    {
        // An item may give just an object path; the caller's bus name then goes in front, so
        // "/StatusNotifierItem" from ":1.42" becomes ":1.42/StatusNotifierItem". Anything else is
        // kept as it came.
        const QString item = pItem.startsWith('/') ? pMessage.service() + pItem : pItem;
        registered << item;
        say("ITEM " + item);
        emit StatusNotifierItemRegistered(item);
    }
    void RegisterStatusNotifierHost(const QString &) {}

signals:
    void StatusNotifierItemRegistered(const QString &pItem);
    void StatusNotifierItemUnregistered(const QString &pItem);
    void StatusNotifierHostRegistered();

private:
    QStringList registered;
};

class NotificationsAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    explicit NotificationsAdaptor(QObject *pParent) : QDBusAbstractAdaptor(pParent) {}

public slots:
    // The unnamed parameters, the id to replace among them, are ignored: each call counts as a new
    // notification.
    uint Notify(const QString &pApp, uint, const QString &, const QString &pSummary,
                const QString &pBody, const QStringList &, const QVariantMap &, int pTimeout)
    {
        say(QStringLiteral("NOTIFY %1|%2|%3|%4").arg(pApp, pSummary, pBody).arg(pTimeout));
        // Ids run from 1, as 0 is not a valid notification id.
        return ++lastId;
    }
    QStringList GetCapabilities() { return {"body"}; }
    // Qt D-Bus sends the return value first and then the reference parameters, so the reply is
    // "fake", "test", "1", "1.2".
    QString GetServerInformation(QString &pVendor, QString &pVersion, QString &pSpecVersion)
    {
        pVendor = "test";
        pVersion = "1";
        pSpecVersion = "1.2";
        return "fake";
    }
    void CloseNotification(uint) {}

signals:
    void NotificationClosed(uint pId, uint pReason);
    void ActionInvoked(uint pId, const QString &pAction);

private:
    uint lastId = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Plain objects that carry the adaptors: each adaptor is a child of its object, which deletes
    // it when main ends.
    QObject watcher;
    QObject notifications;
    if (!app.arguments().contains("--no-watcher")) {
        new WatcherAdaptor(&watcher);
        // The object is exported before the name is claimed, so a client that sees the name finds
        // the object there. If either step fails, as when another program owns the name, the
        // program ends with 1.
        if (!bus.registerObject("/StatusNotifierWatcher", &watcher,
                                QDBusConnection::ExportAdaptors) ||
            !bus.registerService("org.kde.StatusNotifierWatcher"))
            return 1;
    }
    new NotificationsAdaptor(&notifications);
    if (!bus.registerObject("/org/freedesktop/Notifications", &notifications,
                            QDBusConnection::ExportAdaptors) ||
        !bus.registerService("org.freedesktop.Notifications"))
        return 1;
    // Printed once the names are owned, so a starter can wait for this line before it makes calls.
    say("READY");
    return app.exec();
}

#include "fakedesktop.moc"

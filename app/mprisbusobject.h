// The MPRIS player object as the session bus sees it: calls and property requests
// are answered from the adaptors' own properties and slots, and a property value
// of another type than the property's is refused as invalid arguments. (Qt's own
// dispatch converts such a value where it can, and reports an internal error where
// it cannot.)
#pragma once

#include <QDBusVirtualObject>
#include <QList>

class QDBusAbstractAdaptor;

// Main thread only; the adaptors belong to the service, which outlives this object.
class MprisBusObject : public QDBusVirtualObject
{
    Q_OBJECT
    Q_DISABLE_COPY(MprisBusObject)
public:
    MprisBusObject(const QList<QDBusAbstractAdaptor *> &pAdaptors, QObject *pParent);

    // The adaptors' interfaces as introspection data.
    QString introspect(const QString &pPath) const override;
    bool handleMessage(const QDBusMessage &pMessage, const QDBusConnection &pConnection) override;

private:
    QDBusAbstractAdaptor *adaptorFor(const QString &pInterface) const;
    bool properties(const QDBusMessage &pMessage, QDBusConnection &pConnection) const;
    bool call(QDBusAbstractAdaptor *pAdaptor, const QDBusMessage &pMessage,
              QDBusConnection &pConnection) const;

    QList<QDBusAbstractAdaptor *> adaptors;
};

/*
 * Answers D-Bus calls for a list of adaptors by looking up their meta-objects at run time.
 * handleMessage sends requests on the standard properties interface to properties() and the rest
 * to call(), which runs the matching slot. Both send their own replies, errors included, and then
 * return true; false means that nothing was sent and Qt may answer. introspect describes the same
 * properties and slots as XML, so its filters and those of the two helpers have to agree.
 */
#include "app/mprisbusobject.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QVariantMap>

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// Every adaptor needs the "D-Bus Interface" class info: without it the name is empty, and
// adaptorFor would match it to calls that name no interface.
QString interfaceOf(const QDBusAbstractAdaptor *pAdaptor)
{
    const QMetaObject *meta = pAdaptor->metaObject();
    return QString::fromLatin1(meta->classInfo(meta->indexOfClassInfo("D-Bus Interface")).value());
}

// The D-Bus code of a Qt type, such as "s" for QString, "d" for double or "a{sv}" for QVariantMap.
QString signature(int pType)
{
    return QString::fromLatin1(QDBusMetaType::typeToSignature(pType));
}

// The adaptor's own properties, without those of its base classes.
QMetaProperty propertyOf(const QDBusAbstractAdaptor *pAdaptor, const QString &pName)
{
    const QMetaObject *meta = pAdaptor->metaObject();
    const int index = meta->indexOfProperty(pName.toLatin1().constData());
    // indexOfProperty also searches base classes, so "objectName" of QObject is found, but below
    // the offset. An unknown name gives -1, which is below it as well. Both end as an invalid
    // property.
    return index >= meta->propertyOffset() ? meta->property(index) : QMetaProperty();
}

// A value as a D-Bus call delivers it: basic types as they are, others still marshalled.
QVariant demarshalled(const QVariant &pValue, int pType)
{
    // A basic value is returned even if it has the wrong type; the callers compare the types
    // themselves.
    if (pValue.userType() != qMetaTypeId<QDBusArgument>())
        return pValue;
    // An empty value of the wanted type, which demarshall fills in place.
    QVariant out(pType, nullptr);
    // The invalid QVariant has no type that matches, so the callers refuse it as a wrong argument.
    if (!QDBusMetaType::demarshall(qvariant_cast<QDBusArgument>(pValue), pType, out.data()))
        return QVariant();
    return out;
}

} // namespace

// Copies the list of pointers only; the adaptors are not owned here.
MprisBusObject::MprisBusObject(const QList<QDBusAbstractAdaptor *> &pAdaptors, QObject *pParent)
    : QDBusVirtualObject(pParent), adaptors(pAdaptors)
{}

QDBusAbstractAdaptor *MprisBusObject::adaptorFor(const QString &pInterface) const
{
    for (QDBusAbstractAdaptor *adaptor : adaptors) {
        if (interfaceOf(adaptor) == pInterface)
            return adaptor;
    }
    return nullptr;
}

// The path is ignored, so the description is the same for each one. Only the interface elements
// are returned, as Qt puts the surrounding node element around them.
QString MprisBusObject::introspect(const QString &) const
{
    QString xml;
    for (const QDBusAbstractAdaptor *adaptor : adaptors) {
        const QMetaObject *meta = adaptor->metaObject();
        xml += QStringLiteral("  <interface name=\"%1\">\n").arg(interfaceOf(adaptor));
        // Starting at the offset leaves out the properties inherited from QObject.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            // A property with a WRITE function, such as Volume, is shown as "readwrite", matching
            // the isWritable test for Set.
            xml += QStringLiteral("    <property name=\"%1\" type=\"%2\" access=\"%3\"/>\n")
                       .arg(QLatin1String(property.name()), signature(property.userType()),
                            property.isWritable() ? QStringLiteral("readwrite")
                                                  : QStringLiteral("read"));
        }
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            const bool isSignal = method.methodType() == QMetaMethod::Signal;
            // Private slots and Q_INVOKABLE methods are left out, just as call() does not run
            // them.
            if (method.access() != QMetaMethod::Public ||
                (!isSignal && method.methodType() != QMetaMethod::Slot))
                continue;
            const QString kind = isSignal ? QStringLiteral("signal") : QStringLiteral("method");
            xml += QStringLiteral("    <%1 name=\"%2\">\n").arg(kind, QLatin1String(method.name()));
            for (int p = 0; p < method.parameterCount(); ++p) {
                // Only method arguments carry a direction. Return values are not described, and
                // call() replies without one, so the slots should return void.
                xml += QStringLiteral("      <arg type=\"%1\"%2/>\n")
                           .arg(signature(method.parameterType(p)),
                                isSignal ? QString() : QStringLiteral(" direction=\"in\""));
            }
            xml += QStringLiteral("    </%1>\n").arg(kind);
        }
        xml += QStringLiteral("  </interface>\n");
    }
    return xml;
}

bool MprisBusObject::handleMessage(const QDBusMessage &pMessage, const QDBusConnection &pConnection)
{
    if (pMessage.type() != QDBusMessage::MethodCallMessage)
        return false;
    // The copy refers to the same connection; the helpers take a non-const reference.
    QDBusConnection connection = pConnection;
    if (pMessage.interface() == kPropertiesInterface)
        return properties(pMessage, connection);
    // With an interface named, call() always returns true, because it reports a missing method as
    // an error itself.
    if (QDBusAbstractAdaptor *adaptor = adaptorFor(pMessage.interface()))
        return call(adaptor, pMessage, connection);
    // No interface named: the first adaptor with such a method answers.
    if (pMessage.interface().isEmpty()) {
        // An adaptor without such a slot returns false and has sent nothing, so the next one can
        // be tried. qAsConst keeps the loop from detaching the member list.
        for (QDBusAbstractAdaptor *adaptor : qAsConst(adaptors)) {
            if (call(adaptor, pMessage, connection))
                return true;
        }
    }
    return false; // Introspection and unknown interfaces: Qt answers
}

bool MprisBusObject::properties(const QDBusMessage &pMessage, QDBusConnection &pConnection) const
{
    const QVariantList args = pMessage.arguments();
    const QString member = pMessage.member();
    // This local name hides the function signature(), which is why the error text below uses
    // ::signature.
    const QString signature = pMessage.signature();
    // Returns true so that "return fail(...)" both answers the call and marks it as handled.
    const auto fail = [&](QDBusError::ErrorType pType, const QString &pText) {
        pConnection.send(pMessage.createErrorReply(pType, pText));
        return true;
    };
    // Checking name and signature together guarantees the number and types of the arguments, so
    // the at() calls below stay in range: "ssv" means interface, property name and value.
    if (!(member == QLatin1String("Get") && signature == QLatin1String("ss")) &&
        !(member == QLatin1String("Set") && signature == QLatin1String("ssv")) &&
        !(member == QLatin1String("GetAll") && signature == QLatin1String("s")))
        return fail(
            QDBusError::UnknownMethod,
            QStringLiteral("No method %1(%2) in %3").arg(member, signature, kPropertiesInterface));
    const QString interface = args.at(0).toString();
    const QDBusAbstractAdaptor *adaptor = adaptorFor(interface);
    if (!adaptor)
        return fail(QDBusError::UnknownInterface, QStringLiteral("No interface %1").arg(interface));

    if (member == QLatin1String("GetAll")) {
        QVariantMap all;
        const QMetaObject *meta = adaptor->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            all.insert(QLatin1String(meta->property(i).name()), meta->property(i).read(adaptor));
        // The whole map is one reply argument, of type "a{sv}".
        pConnection.send(pMessage.createReply(QVariant(all)));
        return true;
    }
    const QString name = args.at(1).toString();
    const QMetaProperty property = propertyOf(adaptor, name);
    if (!property.isValid())
        return fail(QDBusError::UnknownProperty,
                    QStringLiteral("No property %1 in %2").arg(name, interface));
    if (member == QLatin1String("Get")) {
        // The QDBusVariant wrapper makes the reply type "v", which Get has to return. Without it a
        // volume would go out as a bare "d".
        pConnection.send(
            pMessage.createReply(QVariant::fromValue(QDBusVariant(property.read(adaptor)))));
        return true;
    }
    if (!property.isWritable())
        return fail(QDBusError::PropertyReadOnly,
                    QStringLiteral("Property %1 of %2 is read-only").arg(name, interface));
    // Takes the value out of its D-Bus variant, then unpacks it if it is still marshalled.
    const QVariant value =
        demarshalled(qvariant_cast<QDBusVariant>(args.at(2)).variant(), property.userType());
    // Nothing is converted: an integer 1 for Volume is refused because the property is a double. A
    // value that could not be unpacked fails here too.
    if (value.userType() != property.userType())
        return fail(QDBusError::InvalidArgs,
                    QStringLiteral("Property %1 of %2 takes type %3")
                        .arg(name, interface, ::signature(property.userType())));
    // Runs the property's WRITE function, for example setVolume, before the reply is sent. The
    // cast is needed because the pointer above is const, while writing needs a changeable object.
    property.write(const_cast<QDBusAbstractAdaptor *>(adaptor), value);
    pConnection.send(pMessage.createReply());
    return true;
}

bool MprisBusObject::call(QDBusAbstractAdaptor *pAdaptor, const QDBusMessage &pMessage,
                          QDBusConnection &pConnection) const
{
    const QVariantList args = pMessage.arguments();
    const QMetaObject *meta = pAdaptor->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // The argument count is part of the match, so Seek with two arguments counts as an unknown
        // method and not as one with wrong arguments.
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Public ||
            method.name() != pMessage.member().toLatin1() || method.parameterCount() != args.size())
            continue;
        // Up to two arguments, each of the slot's own type.
        QVariantList values;
        for (int p = 0; p < args.size(); ++p)
            values << demarshalled(args.at(p), method.parameterType(p));
        // invoke() below is given two arguments, so a slot with more cannot be served.
        bool typesMatch = values.size() <= 2;
        for (int p = 0; p < values.size() && typesMatch; ++p)
            typesMatch = values.at(p).userType() == method.parameterType(p);
        // The error is the final answer: in a call without an interface, no further adaptor is
        // tried after it.
        if (!typesMatch) {
            pConnection.send(pMessage.createErrorReply(
                QDBusError::InvalidArgs,
                QStringLiteral("Wrong arguments for %1").arg(pMessage.member())));
            return true;
        }
        // Positions past the last value get an empty argument, which invoke() takes as not given:
        // Play leaves both empty, Seek only the second.
        const auto argument = [&values, &method](int pIndex) {
            return pIndex < values.size()
                       ? QGenericArgument(method.parameterTypes().at(pIndex).constData(),
                                          values.at(pIndex).constData())
                       : QGenericArgument();
        };
        // A direct connection runs the slot here and now, so the reply goes out after the slot has
        // finished.
        method.invoke(pAdaptor, Qt::DirectConnection, argument(0), argument(1));
        pConnection.send(pMessage.createReply());
        return true;
    }
    // A named interface belongs to this adaptor alone, so the search ends with an error. Without a
    // name the false below lets handleMessage go on.
    if (!pMessage.interface().isEmpty()) {
        pConnection.send(pMessage.createErrorReply(
            QDBusError::UnknownMethod,
            QStringLiteral("No method %1 in %2").arg(pMessage.member(), pMessage.interface())));
        return true;
    }
    return false;
}

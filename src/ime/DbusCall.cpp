// SPDX-License-Identifier: GPL-3.0-or-later
#include "ime/DbusCall.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QDBusSignature>
#include <QDBusVariant>

namespace wubi::dbus {

namespace {

// Walks a QDBusArgument recursively into plain Qt values: arrays and structures become
// QVariantList, and dictionaries become QVariantMap keyed by the key's string form.
QVariant readArgument(const QDBusArgument &arg) {
    switch (arg.currentType()) {
    case QDBusArgument::BasicType:
        return toPlain(arg.asVariant());
    case QDBusArgument::VariantType: {
        QDBusVariant inner;
        arg >> inner;
        return toPlain(inner.variant());
    }
    case QDBusArgument::ArrayType: {
        QVariantList list;
        arg.beginArray();
        while (!arg.atEnd())
            list << readArgument(arg);
        arg.endArray();
        return list;
    }
    case QDBusArgument::StructureType: {
        QVariantList fields;
        arg.beginStructure();
        while (!arg.atEnd())
            fields << readArgument(arg);
        arg.endStructure();
        return fields;
    }
    case QDBusArgument::MapType: {
        QVariantMap map;
        arg.beginMap();
        while (!arg.atEnd()) {
            arg.beginMapEntry();
            // The key must be read before the value, because each read moves the argument's
            // position forward.
            const QString key = readArgument(arg).toString();
            map.insert(key, readArgument(arg));
            arg.endMapEntry();
        }
        arg.endMap();
        return map;
    }
    default:
        // asVariant() steps past an element of any type, so a container holding
        // one this reader does not know still ends.
        return toPlain(arg.asVariant());
    }
}

} // namespace

// Strips every D-Bus wrapper type, including those inside lists, so callers compare ordinary
// strings, numbers and containers. Any other type is returned unchanged.
QVariant toPlain(const QVariant &value) {
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return readArgument(value.value<QDBusArgument>());
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return toPlain(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    if (value.metaType() == QMetaType::fromType<QDBusSignature>())
        return value.value<QDBusSignature>().signature();
    if (value.metaType() == QMetaType::fromType<QVariantList>()) {
        QVariantList list;
        for (const QVariant &v : value.toList())
            list << toPlain(v);
        return list;
    }
    return value;
}

// Returns a Disconnected error without sending when the bus is down. The wait never exceeds
// kTimeoutMs, whatever the caller asks for.
QDBusMessage call(const QDBusConnection &bus, const QString &service, const QString &path,
                  const QString &interface, const QString &method, const QVariantList &args,
                  int timeoutMs) {
    if (!bus.isConnected())
        return QDBusMessage::createError(QDBusError::Disconnected, QStringLiteral("not connected"));
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(args);
    // A service that is not running is not started by the bus; the call fails instead.
    message.setAutoStartService(false);
    return bus.call(message, QDBus::Block, std::min(timeoutMs, kTimeoutMs));
}

QDBusMessage getProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                         const QString &interface, const QString &name, int timeoutMs) {
    return call(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("Get"), {interface, name}, timeoutMs);
}

// True when the service itself handled the call, even if it rejected it. For example, InvalidArgs
// gives true, while Timeout or ServiceUnknown gives false, since there nothing was there to
// answer.
bool serviceAnswered(const QDBusMessage &reply) {
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    if (reply.type() != QDBusMessage::ErrorMessage)
        return false;
    switch (QDBusError(reply).type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownProperty:
    case QDBusError::AccessDenied:
        return false;
    default:
        break;
    }
    // QDBusError has no enum for this one.
    return reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

// An empty QVariant for an error reply or a reply without arguments.
QVariant firstArgument(const QDBusMessage &reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return toPlain(reply.arguments().constFirst());
}

DaemonObject::DaemonObject(QDBusConnection bus, QString service, QString path, QString interface,
                           const Clock &clock)
    : bus_(std::move(bus)), service_(std::move(service)), path_(std::move(path)),
      interface_(std::move(interface)), clock_(clock) {}

// Once a call that is quiet on timeout times out, every call is refused until quietUntil_, so a
// hung daemon costs one timeout per quiet period rather than one per call. The made-up NoReply
// returned during that period does not extend it, because it never reaches the check below.
QDBusMessage DaemonObject::guarded(const std::function<QDBusMessage()> &send, bool quietOnTimeout) {
    if (clock_.now() < quietUntil_)
        return QDBusMessage::createError(QDBusError::NoReply,
                                         QStringLiteral("daemon did not answer recently"));
    QDBusMessage reply = send();
    const QDBusError::ErrorType error = QDBusError(reply).type();
    if (quietOnTimeout && (error == QDBusError::NoReply || error == QDBusError::Timeout ||
                           error == QDBusError::TimedOut))
        quietUntil_ = clock_.now() + kQuietAfterTimeout;
    return reply;
}

QDBusMessage DaemonObject::call(const QString &method, const QVariantList &args) {
    return guarded([&] { return dbus::call(bus_, service_, path_, interface_, method, args); },
                   true);
}

// A timeout here does not start a quiet period, but a period already running still refuses this
// call.
QDBusMessage DaemonObject::slowCall(const QString &method, const QVariantList &args) {
    return guarded([&] { return dbus::call(bus_, service_, path_, interface_, method, args); },
                   false);
}

// Property reads are quiet on timeout, like call().
QDBusMessage DaemonObject::getProperty(const QString &name) {
    return guarded([&] { return dbus::getProperty(bus_, service_, path_, interface_, name); },
                   true);
}

} // namespace wubi::dbus

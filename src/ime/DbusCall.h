#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

namespace wubi::dbus {

// The longest the program waits for any input-method daemon, so a daemon that
// hangs never freezes the window for longer.
inline constexpr int kTimeoutMs = 300;

// A blocking method call that never starts a daemon through D-Bus activation
// (both frameworks install activatable services) and gives up after
// `timeoutMs`. Returns the reply or an error message; never throws.
QDBusMessage call(const QDBusConnection &bus, const QString &service, const QString &path,
                  const QString &interface, const QString &method, const QVariantList &args = {},
                  int timeoutMs = kTimeoutMs);

// org.freedesktop.DBus.Properties.Get, same rules as call().
QDBusMessage getProperty(const QDBusConnection &bus, const QString &service, const QString &path,
                         const QString &interface, const QString &name, int timeoutMs = kTimeoutMs);

// Whether the service itself answered: a reply, or an error it sent (such as
// IBus's "No global engine."), as opposed to no owner, no reply, a lost
// connection, or an object or method it does not have.
bool serviceAnswered(const QDBusMessage &reply);

// The first argument of a reply as plain Qt values: structures and arrays
// become QVariantList, dictionaries QVariantMap, variants are unwrapped.
// Invalid for an error or an empty reply.
QVariant firstArgument(const QDBusMessage &reply);

// Converts one D-Bus value (possibly a QDBusArgument or QDBusVariant) as above.
QVariant toPlain(const QVariant &value);

} // namespace wubi::dbus

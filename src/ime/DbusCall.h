// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/Clock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>

#include <chrono>
#include <functional>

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

// One daemon's object on a bus. After a call that got no answer in time, calls
// fail at once for a while, so a hung daemon costs one timeout per catalogue
// Build rather than one per call. `clock` tells when that while is over.
class DaemonObject {
public:
    DaemonObject(QDBusConnection bus, QString service, QString path, QString interface,
                 const Clock &clock);

    QDBusMessage call(const QString &method, const QVariantList &args = {});
    // A call that may legitimately take long (a switch that starts an engine
    // process): its timeout does not make later calls fail at once.
    QDBusMessage slowCall(const QString &method, const QVariantList &args = {});
    QDBusMessage getProperty(const QString &name);

    const QDBusConnection &bus() const { return bus_; }

    // How long calls fail at once after a timeout.
    static constexpr std::chrono::milliseconds kQuietAfterTimeout{2000};

private:
    QDBusMessage guarded(const std::function<QDBusMessage()> &send, bool quietOnTimeout);

    QDBusConnection bus_;
    QString service_;
    QString path_;
    QString interface_;
    const Clock &clock_;
    Clock::time_point quietUntil_{};
};

} // namespace wubi::dbus

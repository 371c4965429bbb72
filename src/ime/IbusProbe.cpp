#include "ime/IbusProbe.h"

// GLib headers only: gio's headers use "signals" as an identifier, which Qt's
// keyword macro would break.
#include <gio/gio.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace wubi {

namespace {

bool probe(const std::string &address, int timeoutMs) {
    GError *error = nullptr;
    GDBusConnection *bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    GVariant *reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.IBus", "/org/freedesktop/IBus", "org.freedesktop.DBus.Properties",
        "Get", g_variant_new("(ss)", "org.freedesktop.IBus", "GlobalEngine"), nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, nullptr, &error);
    // IBus answers "No global engine." with an error of its own; only silence
    // or a missing service means it does not answer.
    bool answered = reply != nullptr;
    if (reply)
        g_variant_unref(reply);
    if (error) {
        answered = !g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT) &&
                   !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) &&
                   !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) &&
                   !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD) &&
                   !g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY);
        g_clear_error(&error);
    }
    g_dbus_connection_close_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    return answered;
}

} // namespace

bool ibusAnswersWithin(const std::string &address, std::chrono::milliseconds limit) {
    struct Result {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool answered = false;
    };
    auto result = std::make_shared<Result>();
    std::thread([result, address, ms = static_cast<int>(limit.count())] {
        const bool answered = probe(address, ms);
        const std::lock_guard lock(result->mutex);
        result->finished = true;
        result->answered = answered;
        result->done.notify_all();
    }).detach();
    std::unique_lock lock(result->mutex);
    result->done.wait_for(lock, limit, [&] { return result->finished; });
    return result->finished && result->answered;
}

} // namespace wubi

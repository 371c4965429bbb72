// SPDX-License-Identifier: GPL-3.0-or-later
#include "ime/IbusProbe.h"

#include "ime/Gio.h"
#include "ime/GioApi.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace wubi {

namespace {

// Set while a probe runs; cleared by the probe thread as it ends.
std::atomic<bool> probeRunning{false};

// How long a cancelled probe may take to notice; GDBus checks its
// cancellable while it connects, authenticates and calls, so this is slack.
constexpr std::chrono::seconds kCancelGrace{2};

// Shared by the caller and the probe thread, which may outlive the caller.
struct ProbeState {
    explicit ProbeState(std::shared_ptr<const GioApi> table)
        : gio(std::move(table)), cancel(gio->cancellable_new()) {}
    ~ProbeState() { gio->object_unref(cancel); }
    ProbeState(const ProbeState &) = delete;
    ProbeState &operator=(const ProbeState &) = delete;

    const std::shared_ptr<const GioApi> gio;
    GCancellable *cancel;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool answered = false;
};

bool probe(const GioApi &g, const std::string &address, int timeoutMs, GCancellable *cancel) {
    GError *error = nullptr;
    GDBusConnection *bus = g.dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, cancel, &error);
    if (!bus) {
        g.clear_error(&error);
        return false;
    }
    GVariant *reply = g.dbus_connection_call_sync(
        bus, "org.freedesktop.IBus", "/org/freedesktop/IBus", "org.freedesktop.DBus.Properties",
        "Get", g.variant_new("(ss)", "org.freedesktop.IBus", "GlobalEngine"), nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, cancel, &error);
    // IBus answers "No global engine." with an error of its own; only silence
    // or a missing service means it does not answer.
    bool answered = reply != nullptr;
    if (reply)
        g.variant_unref(reply);
    if (error) {
        const GQuark io = g.io_error_quark();
        const GQuark dbus = g.dbus_error_quark();
        answered = !g.error_matches(error, io, G_IO_ERROR_TIMED_OUT) &&
                   !g.error_matches(error, io, G_IO_ERROR_CANCELLED) &&
                   !g.error_matches(error, dbus, G_DBUS_ERROR_SERVICE_UNKNOWN) &&
                   !g.error_matches(error, dbus, G_DBUS_ERROR_NAME_HAS_NO_OWNER) &&
                   !g.error_matches(error, dbus, G_DBUS_ERROR_UNKNOWN_METHOD) &&
                   !g.error_matches(error, dbus, G_DBUS_ERROR_NO_REPLY);
        g.clear_error(&error);
    }
    // Not the blocking close: it would flush to a daemon that may not read.
    g.dbus_connection_close(bus, nullptr, nullptr, nullptr);
    g.object_unref(bus);
    return answered;
}

} // namespace

bool ibusAnswersWithin(const std::string &address, std::chrono::milliseconds limit) {
    return ibusAnswersWithin(address, limit, gio(), kCancelGrace);
}

bool ibusAnswersWithin(const std::string &address, std::chrono::milliseconds limit,
                       std::shared_ptr<const GioApi> gio, std::chrono::milliseconds cancelGrace) {
    if (!gio)
        return false;
    bool expected = false;
    if (!probeRunning.compare_exchange_strong(expected, true))
        return false;
    auto state = std::make_shared<ProbeState>(std::move(gio));
    std::thread thread([state, address, ms = static_cast<int>(limit.count())] {
        const bool answered = probe(*state->gio, address, ms, state->cancel);
        const std::lock_guard lock(state->mutex);
        state->finished = true;
        state->answered = answered;
        state->done.notify_all();
        probeRunning = false;
    });
    std::unique_lock lock(state->mutex);
    const auto finished = [&] { return state->finished; };
    if (!state->done.wait_for(lock, limit, finished)) {
        state->gio->cancellable_cancel(state->cancel);
        state->done.wait_for(lock, cancelGrace, finished);
    }
    const bool answered = state->finished && state->answered;
    lock.unlock();
    // Never seen: a probe that ignores its cancellation keeps its share of the
    // state, and no other probe starts until it is back.
    if (state->finished)
        thread.join();
    else
        thread.detach();
    return answered;
}

} // namespace wubi

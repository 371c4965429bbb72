// SPDX-License-Identifier: GPL-3.0-or-later
#include "StuckGio.h"

#include "ime/GioApi.h"

#include <condition_variable>
#include <mutex>

namespace wubi::fake {

namespace {

// stuckGio closes a gate shared by every table it makes and returns one whose connection call
// blocks on that gate, then yields null; releaseStuckGio opens it and wakes every waiter.
std::mutex mutex;
std::condition_variable released;
bool open = false;

} // namespace

std::shared_ptr<const GioApi> stuckGio() {
    {
        const std::lock_guard lock(mutex);
        // Closing here undoes any earlier release, so each new table starts blocked.
        open = false;
    }
    auto g = std::make_shared<GioApi>();
    g->cancellable_new = [] { return static_cast<GCancellable *>(nullptr); };
    g->cancellable_cancel = [](GCancellable *) {};
    g->object_unref = [](gpointer) {};
    g->clear_error = [](GError **) {};
    g->dbus_connection_new_for_address_sync = [](const gchar *, GDBusConnectionFlags,
                                                 GDBusAuthObserver *, GCancellable *,
                                                 GError **) -> GDBusConnection * {
        std::unique_lock lock(mutex);
        // The predicate lets a call made after the release return at once.
        released.wait(lock, [] { return open; });
        return nullptr;
    };
    return g;
}

void releaseStuckGio() {
    const std::lock_guard lock(mutex);
    open = true;
    released.notify_all();
}

} // namespace wubi::fake

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ime/Gio.h"
#include "ime/GioApi.h"

#include <dlfcn.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace wubi {

namespace {

// Resolves `name` in `library` into `to`, cast to the function-pointer type F. When the symbol is
// missing, `to` is left null and the result is false.
template <class F> bool take(void *library, const char *name, F &to) {
    to = reinterpret_cast<F>(dlsym(library, name));
    return to != nullptr;
}

// Maps the library and fills a fresh table. The table is returned only when every entry was found;
// otherwise the handle is closed and null is returned.
std::shared_ptr<const GioApi> open(const char *name) {
    // RTLD_NODELETE: GObject registers types that must outlive any handle.
    void *library = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library)
        return nullptr;
    auto api = std::make_shared<GioApi>();
    GioApi &a = *api;
    // The && chain stops at the first missing symbol, so later entries stay unset. That is
    // harmless only because an incomplete table is never handed out.
    const bool complete =
        take(library, "g_cancellable_new", a.cancellable_new) &&
        take(library, "g_cancellable_cancel", a.cancellable_cancel) &&
        take(library, "g_object_unref", a.object_unref) &&
        take(library, "g_dbus_connection_new_for_address_sync",
             a.dbus_connection_new_for_address_sync) &&
        take(library, "g_dbus_connection_call_sync", a.dbus_connection_call_sync) &&
        take(library, "g_dbus_connection_close", a.dbus_connection_close) &&
        take(library, "g_variant_new", a.variant_new) &&
        take(library, "g_variant_unref", a.variant_unref) &&
        take(library, "g_error_matches", a.error_matches) &&
        take(library, "g_clear_error", a.clear_error) &&
        take(library, "g_io_error_quark", a.io_error_quark) &&
        take(library, "g_dbus_error_quark", a.dbus_error_quark) &&
        take(library, "g_settings_schema_source_get_default",
             a.settings_schema_source_get_default) &&
        take(library, "g_settings_schema_source_lookup", a.settings_schema_source_lookup) &&
        take(library, "g_settings_schema_has_key", a.settings_schema_has_key) &&
        take(library, "g_settings_schema_unref", a.settings_schema_unref) &&
        take(library, "g_settings_new_full", a.settings_new_full) &&
        take(library, "g_settings_get_strv", a.settings_get_strv) &&
        take(library, "g_settings_is_writable", a.settings_is_writable) &&
        take(library, "g_settings_set_strv", a.settings_set_strv) &&
        take(library, "g_settings_sync", a.settings_sync) &&
        take(library, "g_strfreev", a.strfreev);
    if (!complete) {
        dlclose(library);
        return nullptr;
    }
    return api;
}

} // namespace

std::shared_ptr<const GioApi> loadGio(const char *library) {
    // The probe runs on the platform's worker thread, the settings reads and
    // writes on the user-interface thread.
    static std::mutex mutex;
    // Holds one entry per library name, null entries included, so a name that failed to load is
    // not tried again on later calls.
    static std::map<std::string, std::shared_ptr<const GioApi>> loaded;
    const std::lock_guard lock(mutex);
    // try_emplace inserts an empty pointer for a new name, and open() then runs while the mutex is
    // held. So two threads asking for the same name at once load it once and share one table.
    const auto [at, added] = loaded.try_emplace(library);
    if (added)
        at->second = open(library);
    return at->second;
}

std::shared_ptr<const GioApi> gio() {
    return loadGio("libgio-2.0.so.0");
}

} // namespace wubi

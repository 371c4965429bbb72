// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GLib headers only: gio's headers use "signals" as an identifier, which Qt's
// keyword macro would break. The declarations give the table its types; no
// GIO symbol is linked.
#include <gio/gio.h>

namespace wubi {

// The few GIO calls the IBus probe and the IBus settings make, taken
// from libgio-2.0 when IBus is first asked about, not linked: a desktop
// that runs Fcitx 5 or no input method never maps GIO and the libraries it
// pulls in (about a megabyte of resident pages).
struct GioApi {
    decltype(&g_cancellable_new) cancellable_new;
    decltype(&g_cancellable_cancel) cancellable_cancel;
    decltype(&g_object_unref) object_unref;
    decltype(&g_dbus_connection_new_for_address_sync) dbus_connection_new_for_address_sync;
    decltype(&g_dbus_connection_call_sync) dbus_connection_call_sync;
    decltype(&g_dbus_connection_close) dbus_connection_close;
    decltype(&g_variant_new) variant_new;
    decltype(&g_variant_unref) variant_unref;
    decltype(&g_error_matches) error_matches;
    decltype(&g_clear_error) clear_error;
    decltype(&g_io_error_quark) io_error_quark;
    decltype(&g_dbus_error_quark) dbus_error_quark;
    decltype(&g_settings_schema_source_get_default) settings_schema_source_get_default;
    decltype(&g_settings_schema_source_lookup) settings_schema_source_lookup;
    decltype(&g_settings_schema_has_key) settings_schema_has_key;
    decltype(&g_settings_schema_unref) settings_schema_unref;
    decltype(&g_settings_new_full) settings_new_full;
    decltype(&g_settings_get_strv) settings_get_strv;
    decltype(&g_settings_is_writable) settings_is_writable;
    decltype(&g_settings_set_strv) settings_set_strv;
    decltype(&g_settings_sync) settings_sync;
    decltype(&g_strfreev) strfreev;
};

} // namespace wubi

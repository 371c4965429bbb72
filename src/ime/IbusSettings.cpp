// SPDX-License-Identifier: GPL-3.0-or-later
#include "ime/IbusSettings.h"

#include "ime/Gio.h"
#include "ime/GioApi.h"

namespace wubi {

namespace {

constexpr const char *kPreloadKey = "preload-engines";

// Runs `use` on IBus's general settings; false when they are not there.
template <class Use> bool withIbusSettings(Use use) {
    // Without GIO nothing runs: reads stay empty and writes report false.
    const std::shared_ptr<const GioApi> g = gio();
    if (!g)
        return false;
    GSettingsSchemaSource *source = g->settings_schema_source_get_default();
    if (!source)
        return false;
    // g_settings_new() aborts the program on an unknown schema: look it up first.
    GSettingsSchema *schema =
        g->settings_schema_source_lookup(source, "org.freedesktop.ibus.general", TRUE);
    if (!schema)
        return false;
    bool done = false;
    // When the key is missing, `use` never runs and false is returned, but the schema is still
    // released.
    if (g->settings_schema_has_key(schema, kPreloadKey)) {
        GSettings *settings = g->settings_new_full(schema, nullptr, nullptr);
        done = use(*g, settings);
        g->object_unref(settings);
    }
    g->settings_schema_unref(schema);
    return done;
}

} // namespace

std::vector<std::string> readIbusPreloadEngines() {
    std::vector<std::string> engines;
    // The lambda's result is ignored here; an unreadable setting simply leaves `engines` empty.
    withIbusSettings([&engines](const GioApi &g, GSettings *settings) {
        gchar **values = g.settings_get_strv(settings, kPreloadKey);
        for (gchar **v = values; v && *v; ++v)
            engines.emplace_back(*v);
        g.strfreev(values);
        return true;
    });
    return engines;
}

bool writeIbusPreloadEngines(const std::vector<std::string> &engines) {
    return withIbusSettings([&engines](const GioApi &g, GSettings *settings) {
        if (!g.settings_is_writable(settings, kPreloadKey))
            return false;
        // The array borrows the strings of `engines`, which outlive the call, and ends with the
        // null that a GStrv requires.
        std::vector<const gchar *> values;
        for (const std::string &engine : engines)
            values.push_back(engine.c_str());
        values.push_back(nullptr);
        const bool written = g.settings_set_strv(settings, kPreloadKey, values.data());
        // g_settings_sync() blocks until pending writes reach the backend, so other programs can
        // read the new list once this returns.
        g.settings_sync();
        return written != FALSE;
    });
}

} // namespace wubi

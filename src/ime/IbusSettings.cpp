#include "ime/IbusSettings.h"

// GLib headers only: gio's headers use "signals" as an identifier, which Qt's
// keyword macro would break.
#include <gio/gio.h>

namespace wubi {

std::vector<std::string> readIbusPreloadEngines() {
    std::vector<std::string> engines;
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    if (!source)
        return engines;
    // g_settings_new() aborts the program on an unknown schema: look it up first.
    GSettingsSchema *schema =
        g_settings_schema_source_lookup(source, "org.freedesktop.ibus.general", TRUE);
    if (!schema)
        return engines;
    if (g_settings_schema_has_key(schema, "preload-engines")) {
        GSettings *settings = g_settings_new_full(schema, nullptr, nullptr);
        gchar **values = g_settings_get_strv(settings, "preload-engines");
        for (gchar **v = values; v && *v; ++v)
            engines.emplace_back(*v);
        g_strfreev(values);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return engines;
}

} // namespace wubi

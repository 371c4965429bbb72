#include "ime/IbusSettings.h"

#include "ime/Gio.h"
#include "ime/GioApi.h"

namespace wubi {

std::vector<std::string> readIbusPreloadEngines() {
    std::vector<std::string> engines;
    const std::shared_ptr<const GioApi> g = gio();
    if (!g)
        return engines;
    GSettingsSchemaSource *source = g->settings_schema_source_get_default();
    if (!source)
        return engines;
    // g_settings_new() aborts the program on an unknown schema: look it up first.
    GSettingsSchema *schema =
        g->settings_schema_source_lookup(source, "org.freedesktop.ibus.general", TRUE);
    if (!schema)
        return engines;
    if (g->settings_schema_has_key(schema, "preload-engines")) {
        GSettings *settings = g->settings_new_full(schema, nullptr, nullptr);
        gchar **values = g->settings_get_strv(settings, "preload-engines");
        for (gchar **v = values; v && *v; ++v)
            engines.emplace_back(*v);
        g->strfreev(values);
        g->object_unref(settings);
    }
    g->settings_schema_unref(schema);
    return engines;
}

} // namespace wubi

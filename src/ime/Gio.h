// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace wubi {

// The GIO calls the IBus backend makes, in GioApi.h (which needs GIO's headers).
struct GioApi;

// The table from `library`, loaded once per name; the library stays mapped for
// the life of the process (GLib's types cannot be unloaded). Null when the
// library or one of its calls is missing, which callers take as "IBus does not
// answer". Shared: a probe thread left behind keeps its table past the end of
// main(), when this module's own copy is destroyed.
std::shared_ptr<const GioApi> loadGio(const char *library);

// loadGio() of the system's libgio-2.0.
std::shared_ptr<const GioApi> gio();

} // namespace wubi

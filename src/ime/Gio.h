#pragma once

namespace wubi {

// The GIO calls the IBus backend makes, in GioApi.h (which needs GIO's headers).
struct GioApi;

// The table from `library`, loaded once per name and kept for the life of the
// process (GLib's types cannot be unloaded); null when the library or one of
// its calls is missing, which callers take as "IBus does not answer".
const GioApi *loadGio(const char *library);

// loadGio() of the system's libgio-2.0.
const GioApi *gio();

} // namespace wubi

#pragma once

#include <string>
#include <vector>

namespace wubi {

// The learner's enabled IBus engines: the GSettings key
// org.freedesktop.ibus.general preload-engines. Empty when the key is empty or
// its schema is not installed (IBus absent), or GIO cannot be loaded.
std::vector<std::string> readIbusPreloadEngines();

} // namespace wubi

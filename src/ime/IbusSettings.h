// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace wubi {

// The learner's enabled IBus engines: the GSettings key
// org.freedesktop.ibus.general preload-engines. Empty when the key is empty or
// its schema is not installed (IBus absent), or GIO cannot be loaded.
std::vector<std::string> readIbusPreloadEngines();

// Replaces that key's value and waits until it is stored, so that IBus's
// panel and other programs see it. False when the key cannot be written
// (schema missing, locked by the administrator, GIO not loaded).
bool writeIbusPreloadEngines(const std::vector<std::string> &engines);

} // namespace wubi

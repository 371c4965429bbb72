// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <cstdint>

namespace wubi {

// Stored colours are 0x00BBGGRR values or system colours 0x800000nn; the system
// colours come from the application palette.
QColor vbColor(std::uint32_t value);

} // namespace wubi

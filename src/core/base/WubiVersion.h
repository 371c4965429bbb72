// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wubi {

// The Wubi edition the learner works with. Stored in option.txt as "0" or "1".
enum class WubiVersion { V86, V98 };

} // namespace wubi

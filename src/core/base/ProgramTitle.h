// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace wubi {

// The program's title: the splash, the frame and every message box carry it.
inline constexpr std::string_view kProgramTitle = "翎川五笔高手速成5.0";

} // namespace wubi

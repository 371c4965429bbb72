// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace wubi {

// What a failed file operation's error number means, in the program's own
// Chinese words: the interface is Chinese whatever the locale, and the C
// library's texts follow the locale (English under C.UTF-8). Numbers without
// words of their own are named by their number.
std::string systemErrorText(int error);

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

// The four-key code of a Wubi phrase, made from the full codes of its
// characters (the same rules in the 86 and 98 editions):
//   two characters:   the first two keys of each;
//   three characters: the first key of the first and of the second, then the
//                     first two keys of the third;
//   four or more:     the first key of the first three and of the last.
// `fullCodes` holds one full code per character, in order. No code for a
// one-character "phrase", or when a code is too short for the keys it must give.
std::optional<std::string> phraseCode(const std::vector<std::string_view> &fullCodes);

} // namespace wubi

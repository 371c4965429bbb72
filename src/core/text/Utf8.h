#pragma once

#include <string>
#include <string_view>

namespace wubi::utf8 {

// Texts in the core are UTF-8. Where the logic counts characters (positions in a
// pool, the characters after a match in a code file) it works on code points.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
std::string encode(char32_t c);

} // namespace wubi::utf8

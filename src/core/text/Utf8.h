// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace wubi::utf8 {

// Texts in the core are UTF-8. Where the logic counts characters (positions in a
// pool, the characters after a match in a code file) it works on code points.
//
// Decoding is strict: overlong forms, surrogates (U+D800..U+DFFF) and code
// points past U+10FFFF are not UTF-8. Every byte that does not belong to a
// valid sequence becomes one U+FFFD, and decoding goes on at the next byte, so
// a damaged text never stops the read and each bad byte counts as one character.
std::u32string decode(std::string_view text);
// Whether every byte of `text` belongs to a valid sequence.
bool isValid(std::string_view text);

// Code points that UTF-8 cannot hold (surrogates, past U+10FFFF) are written as U+FFFD.
std::string encode(std::u32string_view text);
std::string encode(char32_t c);

} // namespace wubi::utf8

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: a check that stops the run with a message (an
// assert would vanish in a release-type build), and a strict UTF-8 test, since
// every parser promises UTF-8 text to the windows.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace wubi::fuzz {

[[noreturn]] inline void fail(const char *what, const char *file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
    std::abort();
}

#define FUZZ_CHECK(cond)                                                                         \
    do {                                                                                         \
        if (!(cond))                                                                             \
            ::wubi::fuzz::fail(#cond, __FILE__, __LINE__);                                       \
    } while (0)

// Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
inline bool isStrictUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t extra;
        char32_t c;
        char32_t min;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (s.size() - i <= extra)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (cont & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += 1 + extra;
    }
    return true;
}

// Code points in valid UTF-8.
inline std::size_t charCount(std::string_view s) {
    std::size_t n = 0;
    for (const char ch : s)
        n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    return n;
}

} // namespace wubi::fuzz

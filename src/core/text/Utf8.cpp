// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Utf8.h"

namespace wubi::utf8 {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';

// The length of the valid sequence at `i` and its code point; length 0 when
// none starts there.
struct Sequence {
    std::size_t length;
    char32_t c;
};

// Needs i < text.size(). The lead byte sets the length and its payload bits, and each continuation
// byte shifts in six more; for example E4 B8 AD gives 0x4, then 0x138, then 0x4E2D, with length 3.
Sequence sequenceAt(std::string_view text, std::size_t i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80)
        return {1, b};
    std::size_t length;
    char32_t c;
    char32_t min; // anything below is an overlong form
    if ((b & 0xE0) == 0xC0) {
        length = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        length = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        length = 4, c = b & 0x07, min = 0x10000;
    } else {
        // A continuation byte (10xxxxxx) or a byte F8..FF cannot start a sequence.
        return {0, 0};
    }
    // A sequence cut off by the end of the text counts as invalid, not as short.
    if (text.size() - i < length)
        return {0, 0};
    for (std::size_t k = 1; k < length; ++k) {
        const auto cont = static_cast<unsigned char>(text[i + k]);
        if ((cont & 0xC0) != 0x80)
            return {0, 0};
        c = (c << 6) | (cont & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below the minimum 0x80), values past U+10FFFF,
    // and encoded surrogates (ED A0 80 decodes to 0xD800).
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return {0, 0};
    return {length, c};
}

} // namespace

std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Sequence s = sequenceAt(text, i);
        out.push_back(s.length ? s.c : kReplacement);
        // On failure only one byte is consumed, so each stray continuation byte after a bad lead
        // byte becomes its own U+FFFD.
        i += s.length ? s.length : 1;
    }
    return out;
}

bool isValid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceAt(text, i).length;
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// The branch is chosen by the smallest form that holds the code point, which keeps the output free
// of overlong forms.
std::string encode(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    std::string out;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char32_t c : text)
        out += encode(c);
    return out;
}

} // namespace wubi::utf8

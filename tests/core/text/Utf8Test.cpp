// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Utf8.h"

#include <gtest/gtest.h>

using namespace wubi;

namespace {

// bytes is a string_view so a case can carry an embedded NUL, as the overlong-nul case does by
// giving an explicit length of 2.
struct DecodeCase {
    const char *name;
    std::string_view bytes;
    std::u32string_view text;
};

// Every byte outside a valid sequence is one U+FFFD; the next byte starts afresh.
const DecodeCase kCases[] = {
    {"ascii and cjk", "好A", U"好A"},
    {"two, three and four bytes at their limits", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"
                                                  "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
     U"\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
    {"overlong slash in two bytes", "\xC0\xAF" "a", U"\uFFFD\uFFFDa"},
    {"overlong nul in two bytes", std::string_view("\xC1\x80", 2), U"\uFFFD\uFFFD"},
    {"overlong in three bytes", "\xE0\x9F\xBF", U"\uFFFD\uFFFD\uFFFD"},
    {"overlong in four bytes", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"first high surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
    {"last low surrogate", "\xED\xBF\xBF" "b", U"\uFFFD\uFFFD\uFFFDb"},
    {"just below the surrogates", "\xED\x9F\xBF", U"\uD7FF"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"0xFF then ascii", "\xFF" "b", U"\uFFFDb"},
    {"lone continuation bytes", "\x80\xBF", U"\uFFFD\uFFFD"},
    {"three-byte cut at the end", "a\xE5\xA5", U"a\uFFFD\uFFFD"},
    {"four-byte cut at the end", "\xF0\x9F\x98", U"\uFFFD\uFFFD\uFFFD"},
    {"cut by the next character", "\xE5" "好", U"\uFFFD好"},
    {"lead followed by ascii", "\xC3" "A", U"\uFFFDA"},
};

} // namespace

TEST(Utf8, DecodesStrictlyWithOneReplacementPerBadByte) {
    for (const DecodeCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // decode returns code points. For example, the overlong "\xE0\x9F\xBF" gives three
        // replacements, one per byte, not one for the whole sequence.
        const std::u32string text = utf8::decode(c.bytes);
        EXPECT_EQ(text, c.text);
        // isValid must agree with decode: input is valid exactly when decoding produced no U+FFFD.
        // This pairing holds only while no case contains a correctly encoded U+FFFD.
        EXPECT_EQ(utf8::isValid(c.bytes), text.find(U'\uFFFD') == std::u32string::npos);
    }
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatUtf8CannotHold) {
    // Each code point is written in its shortest form, from one byte for ASCII up to four for
    // U+10FFFF.
    EXPECT_EQ(utf8::encode(U"翎川😀\u0080\U0010FFFF"), "翎川😀\xC2\x80\xF4\x8F\xBF\xBF");
    // A lone surrogate (0xD800) and a value past U+10FFFF (0x110000) cannot be held in UTF-8, so
    // each is encoded as U+FFFD instead of failing.
    EXPECT_EQ(utf8::encode(std::u32string{0xD800, U'a', 0x110000}), "\uFFFDa\uFFFD");
    // Replacements survive a round trip, so decoding twice changes nothing.
    const std::string once = utf8::encode(utf8::decode("x\xED\xA0\x80y"));
    // The first round trip turns the bad bytes into encoded U+FFFD, which is valid UTF-8, so a
    // second round trip leaves the string unchanged.
    EXPECT_EQ(utf8::encode(utf8::decode(once)), once);
}

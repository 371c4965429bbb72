// SPDX-License-Identifier: GPL-3.0-or-later
// The line lookup on small tables: which characters are looked up, where the
// phrases of a line are, loading on first use, and the book's codes. The
// shipped tables are checked by the tools' tests.

#include "lookup/CodeLookup.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace wubi;

namespace {

// Hand-made excerpts of both editions' tables.
const char kTable86[] = "fwi\t夫\n"
                        "ghab\t𠀀\n"
                        "k\t中\n"
                        "khk\t中\n"
                        "khlg\t䟧\n"
                        "l\t国\n"
                        "lgyi\t国\n"
                        "rh\t年\n"
                        "rhfk\t年\n";
const char kTable98[] = "gggy\t夫\n"
                        "k\t中\n"
                        "khk\t中\n"
                        "khlg\t䟧\n"
                        "l\t国\n"
                        "lgyi\t国\n"
                        "tg\t年\n"
                        "tgj\t年\n";

CodeLookup fixture() {
    return CodeLookup(CodeTable(kTable86), CodeTable(kTable98));
}

std::string text(const LineLookup &line, const PhraseLookup &phrase) {
    std::u32string chars;
    for (std::size_t i = phrase.first; i < phrase.first + phrase.length; ++i)
        chars += line.characters[i].character;
    return utf8::encode(chars);
}

} // namespace

TEST(CodeLookup, CharactersSideBySide) {
    CodeLookup lookup = fixture();
    const LineLookup line = lookup.lookUp("年");
    ASSERT_EQ(line.characters.size(), 1u);
    const CharacterLookup &c = line.characters[0];
    EXPECT_TRUE(c.han);
    ASSERT_TRUE(c.v86 && c.v98);
    EXPECT_EQ(c.v86->full.keys, "rhfk");
    EXPECT_EQ(c.v98->full.keys, "tgj");
    ASSERT_EQ(c.v98->shortCodes.size(), 1u);
    EXPECT_EQ(c.v98->shortCodes[0].keys, "tg");
    EXPECT_EQ(c.v98->shortCodes[0].candidates, U"年");
    EXPECT_EQ(&c.in(WubiVersion::V98), &c.v98);
    EXPECT_TRUE(line.phrases.empty()); // one character is no phrase
}

// Each case: a line, then for every code point whether it is a Chinese
// character and which editions hold it, then the phrases found.
TEST(CodeLookup, WhatALineIsMadeOf) {
    struct Case {
        const char *line;
        const char *kinds; // per code point: b both, 6 86 only, 8 98 only, m missing Han, - not Han
        std::vector<std::string> phrases;
    };
    const Case cases[] = {
        {"中国", "bb", {"中国"}},
        {"中国年", "bbb", {"中国年"}},
        {"中 国", "b-b", {}},
        {"中国，年夫", "bb-bb", {"中国", "年夫"}},
        {"Wubi 中国!", "-----bb-", {"中国"}},
        {"１２３ａ。", "-----", {}},
        {"𠀀中", "6b", {"𠀀中"}},                      // beyond U+FFFF: one character
        {"中\U00030EDE国", "bmb", {"中\U00030EDE国"}}, // missing, yet part of the phrase
        {"\xe4\xb8", "--", {}},                        // a cut UTF-8 sequence
        {"", "", {}},
    };
    CodeLookup lookup = fixture();
    for (const auto &c : cases) {
        const LineLookup line = lookup.lookUp(c.line);
        std::string kinds;
        for (const CharacterLookup &ch : line.characters)
            kinds += !ch.han ? '-' : ch.v86 && ch.v98 ? 'b' : ch.v86 ? '6' : ch.v98 ? '8' : 'm';
        EXPECT_EQ(kinds, c.kinds) << c.line;
        std::vector<std::string> phrases;
        for (const PhraseLookup &p : line.phrases)
            phrases.push_back(text(line, p));
        EXPECT_EQ(phrases, c.phrases) << c.line;
        EXPECT_FALSE(line.cut);
    }
}

TEST(CodeLookup, PhraseCodesPerEdition) {
    CodeLookup lookup = fixture();
    struct Case {
        const char *phrase;
        std::optional<std::string> code86, code98;
        std::u32string candidates86; // single characters sharing the 86 code
    };
    const Case cases[] = {
        {"中国", "khlg", "khlg", U"䟧"},
        {"国年", "lgrh", "lgtg", U""},
        {"年中国夫", "rklf", "tklg", U""},
        {"𠀀中", "ghkh", std::nullopt, U""}, // no 98 code for its first character
    };
    for (const auto &c : cases) {
        const LineLookup line = lookup.lookUp(c.phrase);
        ASSERT_EQ(line.phrases.size(), 1u) << c.phrase;
        const PhraseLookup &p = line.phrases[0];
        EXPECT_EQ(p.v86 ? std::optional(p.v86->keys) : std::nullopt, c.code86) << c.phrase;
        EXPECT_EQ(p.v98 ? std::optional(p.v98->keys) : std::nullopt, c.code98) << c.phrase;
        if (p.v86) {
            EXPECT_EQ(p.v86->candidates, c.candidates86) << c.phrase;
        }
        EXPECT_EQ(lookup.phraseCodeOf(WubiVersion::V86, c.phrase), c.code86) << c.phrase;
        EXPECT_EQ(lookup.phraseCodeOf(WubiVersion::V98, c.phrase), c.code98) << c.phrase;
    }
    EXPECT_EQ(lookup.phraseCodeOf(WubiVersion::V86, "中"), std::nullopt);
}

TEST(CodeLookup, LongLinesAreCutByCharacter) {
    CodeLookup lookup = fixture();
    std::string line;
    for (std::size_t i = 0; i < kLookupLineLimit + 5; ++i)
        line += "𠀀"; // four bytes each: the limit counts characters
    const LineLookup result = lookup.lookUp(line);
    EXPECT_TRUE(result.cut);
    EXPECT_EQ(result.characters.size(), kLookupLineLimit);
    ASSERT_EQ(result.phrases.size(), 1u);
    EXPECT_EQ(result.phrases[0].length, kLookupLineLimit);
}

TEST(CodeLookup, BookCodesForCharactersAndPhrases) {
    CodeLookup lookup = fixture();
    struct Case {
        WubiVersion edition;
        const char *text;
        const char *code;
        std::vector<std::string> shortCodes;
        std::string_view radicals;
    };
    const Case cases[] = {
        {WubiVersion::V86, "中", "khk", {"k"}, ""},
        {WubiVersion::V98, "年", "tgj", {"tg"}, ""},
        {WubiVersion::V86, "中国", "khlg", {}, ""},
        {WubiVersion::V98,
         "爱国主义",
         "",
         {},
         "彡囗丶丶"}, // radicals known, codes not in the fixture
        {WubiVersion::V98, "𠀀", "", {}, ""},
        {WubiVersion::V86, "", "", {}, ""},
    };
    for (const auto &c : cases) {
        const BookCodes book = lookup.bookCodes(c.edition, c.text);
        EXPECT_EQ(book.code, c.code) << c.text;
        EXPECT_EQ(book.shortCodes, c.shortCodes) << c.text;
        EXPECT_EQ(book.radicals, c.radicals) << c.text;
    }
}

// Nothing is read until the first query; a missing table is reported, and the
// other edition still answers.
TEST(CodeLookup, ReadsEachTableOnFirstUse) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("codelookup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    CodeLookup lookup(folder.string());
    { std::ofstream(folder / std::string(CodeLookup::tableFile(WubiVersion::V86))) << kTable86; }
    EXPECT_TRUE(lookup.available(WubiVersion::V86));
    EXPECT_FALSE(lookup.available(WubiVersion::V98));
    const LineLookup line = lookup.lookUp("年");
    ASSERT_TRUE(line.characters[0].v86);
    EXPECT_EQ(line.characters[0].v86->full.keys, "rhfk");
    EXPECT_FALSE(line.characters[0].v98);
    EXPECT_TRUE(line.characters[0].han);

    // Read once: a table written later is not picked up.
    std::ofstream(folder / std::string(CodeLookup::tableFile(WubiVersion::V98))) << kTable98;
    EXPECT_FALSE(lookup.available(WubiVersion::V98));
    std::filesystem::remove_all(folder);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The code lookup on the lookup tables the build makes, in both editions:
// codes of every length, codes that differ between the editions, phrases, and
// characters the tables do not hold.

#include "lookup/CodeLookup.h"
#include "text/TextFile.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace wubi;

namespace {

CodeLookup &shipped() {
    static CodeLookup lookup(WUBI_APP_DIR);
    return lookup;
}

std::string keysOf(const std::vector<KeyedCode> &codes) {
    std::string out;
    for (const KeyedCode &c : codes)
        out += (out.empty() ? "" : " ") + c.keys;
    return out;
}

struct Side {
    const char *full; // "" when the edition's table lacks the character
    const char *shortCodes;
};

} // namespace

TEST(LookupTables, BothEditionsLoad) {
    EXPECT_TRUE(shipped().available(WubiVersion::V86));
    EXPECT_TRUE(shipped().available(WubiVersion::V98));
}

TEST(LookupTables, CharactersSideBySide) {
    struct Case {
        const char *character;
        Side v86, v98;
    };
    const Case cases[] = {
        {"工", {"aaaa", "a aaa"}, {"aaaa", "a aaa"}}, // key-name character, one key
        {"了", {"bnh", "b"}, {"bnh", "b"}},           // one key, three-key full code
        {"好", {"vbg", "vb"}, {"vbg", "vb"}},         // two keys
        {"起", {"fhnv", "fhn"}, {"fhnv", "fh fhn"}},  // three keys; 98 has two too
        {"命", {"wgkb", ""}, {"wgkb", ""}},           // four keys only
        {"年", {"rhfk", "rh"}, {"tgj", "tg"}},        // the editions differ
        {"机", {"smn", "sm"}, {"swn", "sw"}},
        {"夫", {"fwi", "fw"}, {"gggy", ""}},
        {"𪚥", {"uegd", ""}, {"", ""}},     // beyond U+FFFF, only in the 86 table
        {"\U00030EDE", {"", ""}, {"", ""}}, // in neither
    };
    for (const auto &c : cases) {
        const LineLookup line = shipped().lookUp(c.character);
        ASSERT_EQ(line.characters.size(), 1u) << c.character;
        const CharacterLookup &ch = line.characters[0];
        EXPECT_TRUE(ch.han) << c.character;
        for (const auto &[edition, side] :
             {std::pair{WubiVersion::V86, c.v86}, std::pair{WubiVersion::V98, c.v98}}) {
            const auto &codes = ch.in(edition);
            const char *name = edition == WubiVersion::V86 ? "86" : "98";
            EXPECT_EQ(codes ? codes->full.keys : "", side.full) << c.character << " " << name;
            EXPECT_EQ(codes ? keysOf(codes->shortCodes) : "", side.shortCodes)
                << c.character << " " << name;
            // Each code types the character.
            if (codes) {
                EXPECT_NE(codes->full.candidates.find(ch.character), std::u32string::npos);
                for (const KeyedCode &s : codes->shortCodes)
                    EXPECT_NE(s.candidates.find(ch.character), std::u32string::npos) << s.keys;
            }
            // The book sees the same codes.
            const BookCodes book = shipped().bookCodes(edition, c.character);
            EXPECT_EQ(book.code, side.full) << c.character << " " << name;
        }
    }
}

// The characters a code types, in candidate order, the looked-up one among them.
TEST(LookupTables, CharactersSharingACode) {
    struct Case {
        WubiVersion edition;
        const char *character;
        std::size_t shortCode; // index in shortCodes; -1 for the full code
        std::u32string candidates;
    };
    const Case cases[] = {
        {WubiVersion::V98, "藏", 0, U"式藏"}, // second candidate of aa
        {WubiVersion::V86, "式", 0, U"式"},
        {WubiVersion::V98, "工", 0, U"工戈"},
        {WubiVersion::V98, "经", std::size_t(-1), U"经弪"}, // a four-key code two characters share
    };
    for (const auto &c : cases) {
        const LineLookup line = shipped().lookUp(c.character);
        const auto &codes = line.characters.at(0).in(c.edition);
        ASSERT_TRUE(codes) << c.character;
        const KeyedCode &code =
            c.shortCode == std::size_t(-1) ? codes->full : codes->shortCodes.at(c.shortCode);
        EXPECT_EQ(code.candidates, c.candidates) << c.character << " " << code.keys;
    }
}

TEST(LookupTables, Phrases) {
    struct Case {
        const char *phrase;
        const char *v86, *v98; // "" when it has no code in that edition
        std::u32string sharing86;
    };
    const Case cases[] = {
        {"中国", "khlg", "khlg", U"䟧\U00028208"}, // single characters of the same code
        {"计算机", "ytsm", "ytsw", U""},
        {"计算机网络", "ytsx", "ytsx", U""}, // the last character's key, not the fourth's
        {"五笔字型", "gtpg", "gtpg", U""},
        {"𪚥𪚥", "ueue", "", U""}, // no 98 code for its characters
    };
    for (const auto &c : cases) {
        const LineLookup line = shipped().lookUp(c.phrase);
        ASSERT_EQ(line.phrases.size(), 1u) << c.phrase;
        const PhraseLookup &p = line.phrases[0];
        EXPECT_EQ(p.length, line.characters.size());
        EXPECT_EQ(p.v86 ? p.v86->keys : "", c.v86) << c.phrase;
        EXPECT_EQ(p.v98 ? p.v98->keys : "", c.v98) << c.phrase;
        EXPECT_EQ(p.v86 ? p.v86->candidates : U"", c.sharing86) << c.phrase;
    }
}

// Letters, digits, punctuation and spaces are shown as they are and part phrases.
TEST(LookupTables, TextAroundTheCharacters) {
    const LineLookup line = shipped().lookUp("Wubi 五笔, 98版：好！");
    std::string kinds;
    for (const CharacterLookup &c : line.characters)
        kinds += !c.han ? '-' : c.v86 && c.v98 ? 'b' : '?';
    EXPECT_EQ(kinds, "-----bb----b-b-");
    ASSERT_EQ(line.phrases.size(), 1u);
    EXPECT_EQ(line.phrases[0].first, 5u);
    ASSERT_TRUE(line.phrases[0].v86 && line.phrases[0].v98);
    EXPECT_EQ(line.phrases[0].v86->keys, "ggtt");
    EXPECT_EQ(line.phrases[0].v98->keys, "ggte");
}

// Every character of the hint tables is in the lookup table with the same full
// code, so the article test's hint and the lookup never disagree.
TEST(LookupTables, AgreeWithTheHintTables) {
    for (const auto &[edition, file] :
         {std::pair{WubiVersion::V86, "iden86.txt"}, std::pair{WubiVersion::V98, "iden98.txt"}}) {
        const auto text = readTextFile(std::string(WUBI_APP_DIR) + "/" + file);
        ASSERT_TRUE(text) << file;
        std::istringstream lines(*text);
        std::size_t checked = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::u32string chars = utf8::decode(line);
            ASSERT_EQ(chars.size(), 5u) << file << ": " << line;
            std::string hint = utf8::encode(chars.substr(1));
            hint.erase(hint.find_last_not_of(' ') + 1);
            const auto codes = shipped().codesOf(edition, chars[0]);
            ASSERT_TRUE(codes) << file << ": " << line;
            EXPECT_EQ(codes->full, hint) << file << ": " << line;
            ++checked;
        }
        EXPECT_GT(checked, 20000u) << file;
    }
}

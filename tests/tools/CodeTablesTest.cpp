// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextFile.h"
#include "text/Utf8.h"
#include "practice/drills/CodePools.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace wubi;

namespace {

// Reads the table from WUBI_APP_DIR and decodes it to code points. A missing file only records a
// non-fatal failure and returns an empty table, so each later lookup yields "<missing>" and fails
// with the file named.
std::u32string load(const char *name) {
    const auto text = readTextFile(std::string(WUBI_APP_DIR) + "/" + name);
    EXPECT_TRUE(text) << name << " is missing";
    return text ? utf8::decode(*text) : std::u32string();
}

// The lessons' lookup: the `width` characters after the first occurrence.
std::string hintOf(const std::u32string &table, char32_t c, std::size_t width) {
    // Only the first occurrence counts. If the character appears earlier inside another entry,
    // that entry's neighbours become the hint. Example: in "好vb  \n", 好 is at 0, so width 4 gives
    // substr(1, 4) = "vb  ".
    const auto at = table.find(c);
    if (at == std::u32string::npos)
        return "<missing>";
    return utf8::encode(table.substr(at + 1, width));
}

// Uses the first code point of the UTF-8 text; at(0) throws on an empty string.
std::string hintOf(const std::u32string &table, std::string_view c, std::size_t width) {
    return hintOf(table, utf8::decode(c).at(0), width);
}

// Letters a-y, then only spaces, exactly `width` characters.
bool isCleanCode(const std::string &hint, std::size_t width) {
    // The size is counted in bytes, so any multi-byte character makes the width differ. This also
    // covers "<missing>", which is too long for width 3 or 4.
    if (hint.size() != width || hint[0] < 'a' || hint[0] > 'y')
        return false;
    const auto end = hint.find(' ');
    // Letters must fill exactly the positions before the first space, and none may follow it. "vb
    // " gives end 2 and passes; "vb a" fails at index 3. With no space, end is npos and every
    // position must be a letter.
    for (std::size_t i = 0; i < hint.size(); ++i) {
        const bool letter = hint[i] >= 'a' && hint[i] <= 'y';
        if (letter != (i < end))
            return false;
    }
    return true;
}

struct PoolFile {
    const char *file;
    std::string pool;
    std::size_t width;
    bool edition98;
};

// Pairs each lesson pool with the table whose hint the lessons show for it. co864.txt is checked
// against both level-4 pools, and level 3 against both editions' three-key tables.
const PoolFile kPoolFiles[] = {
    {"co862.txt", std::string(pools::kLevel2First86) + std::string(pools::kLevel2Second86), 4,
     false},
    {"co982.txt", std::string(pools::kLevel2First98) + std::string(pools::kLevel2Second98), 4,
     true},
    {"co863.txt", std::string(pools::kLevel3), 3, false},
    {"co864.txt", std::string(pools::kLevel4_86), 4, false},
    {"co864.txt", std::string(pools::kLevel4_98), 4, false},
    {"co983.txt", std::string(pools::kLevel3), 3, true},
    {"co984.txt", std::string(pools::kLevel4_98), 4, true},
};

} // namespace

TEST(CodeTables, EveryPoolCharacterHasACleanHint) {
    for (const auto &f : kPoolFiles) {
        const std::u32string table = load(f.file);
        // The lessons search with a signed 16-bit position.
        EXPECT_LE(table.size(), 32767u) << f.file;
        for (char32_t c : utf8::decode(f.pool)) {
            const std::string hint = hintOf(table, c, f.width);
            EXPECT_TRUE(isCleanCode(hint, f.width))
                << f.file << ": " << utf8::encode(c) << " -> '" << hint << "'";
        }
    }
}

// Each case reloads its file, so a missing file fails every case that uses it.
TEST(CodeTables, KnownCodes) {
    struct Known {
        const char *file;
        const char *character;
        std::size_t width;
        std::string hint;
        bool edition98;
    };
    const Known known[] = {
        {"co862.txt", "好", 4, "vb  ", false},
        {"co862.txt", "噗", 4, "kogy", false}, // no two-key code: full code
        {"co863.txt", "起", 3, "fhn", false},
        {"co864.txt", "命", 4, "wgkb", false},
        {"co864.txt", "声", 4, "fnr ", false}, // no four-key code: full code
        {"iden86.txt", "经", 4, "xcag", false},
        {"iden86.txt", "好", 4, "vbg ", false},
        {"iden86.txt", "工", 4, "aaaa", false},
        {"co982.txt", "好", 4, "vb  ", true},
        {"co982.txt", "崧", 4, "mswc", true},
        // 余 is wtu in 86 and wgs in 98, where wtu types 佟.
        {"co863.txt", "余", 3, "wtu", false},
        {"co983.txt", "余", 3, "wgs", true},
        {"co984.txt", "命", 4, "wgkb", true},
        {"iden98.txt", "好", 4, "vbg ", true},
    };
    for (const auto &k : known) {
        EXPECT_EQ(hintOf(load(k.file), k.character, k.width), k.hint)
            << k.file << " " << k.character;
    }
}

// Each line is one character and its padded code, and no character comes
// twice, so the first occurrence is always the character's own entry.
TEST(CodeTables, HintTablesHoldEachCharacterOnceWithItsFullCode) {
    for (const char *file : {"iden86.txt", "iden98.txt"}) {
        const std::u32string table = load(file);
        // Each row is six code points: the character, a four-key code padded with spaces, and a
        // newline. 6 × 6000 is the lower bound on the size.
        ASSERT_GT(table.size(), 6u * 6000) << file; // at least the common characters
        std::set<char32_t> seen;
        std::size_t line = 0;
        // Rows are read at fixed offsets 0, 6, 12 and so on. ASSERT stops at the first bad row,
        // because one misaligned row would shift every later one.
        for (std::size_t at = 0; at < table.size(); at += 6, ++line) {
            ASSERT_LE(at + 6, table.size()) << file << " line " << line;
            const char32_t c = table[at];
            // An ASCII code point where a character should be shows that the rows have shifted.
            ASSERT_GE(c, 0x80u) << file << " line " << line;
            ASSERT_TRUE(seen.insert(c).second) << file << ": twice " << utf8::encode(c);
            ASSERT_TRUE(isCleanCode(utf8::encode(table.substr(at + 1, 4)), 4))
                << file << " line " << line;
            ASSERT_EQ(table[at + 5], U'\n') << file << " line " << line;
        }
    }
}

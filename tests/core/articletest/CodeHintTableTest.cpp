// SPDX-License-Identifier: GPL-3.0-or-later
// LookUpCode: five characters from a character's first occurrence in the table.

#include "articletest/CodeHintTable.h"

#include <gtest/gtest.h>

using namespace wubi;

namespace {

struct LookUpCase {
    const char *table;
    const char *character;
    const char *hint;
};

TEST(CodeHintTable, HintIsFiveCharactersFromTheFirstOccurrence) {
    const LookUpCase cases[] = {
        {"工aaaa了bnh", "工", "工aaaa"},
        {"工aaaa了bnh", "了", "了bnh"}, // cut at the table's end
        {"工aaaa了bnh", "a", "aaaa了"},
        {"工aaaa了bnh", "h", "h"},
        {"工aaaa了bnh", "人", ""},
        {"工aaaa了bnh", "", ""},     // an empty cell
        {"工aaaa了bnh", "工了", ""}, // not a single character
        {"工a   \n好vbg \n工xyz \n", "工", "工a   "},
        {"好vbg \n工a   \n", " ", " \n工a "},
        {"𠀀abcd\n", "𠀀", "𠀀abcd"}, // beyond U+FFFF: one character
        {"", "工", ""},
        {"", "a", ""},
    };
    for (const LookUpCase &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " / " + c.character);
        EXPECT_EQ(CodeHintTable(c.table).lookUp(std::string_view(c.character)), c.hint);
    }
}

} // namespace

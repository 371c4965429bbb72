// SPDX-License-Identifier: GPL-3.0-or-later
// The lookup table's reader on small tables written in its file format.

#include "lookup/CodeTable.h"

#include <gtest/gtest.h>

using namespace wubi;

namespace {

// A few 98 codes, including a character beyond U+FFFF and one typed by a
// second form ('*').
const char kTable[] = "a\t工戈\n"
                      "aa\t式藏\n"
                      "aaa\t工\n"
                      "aaaa\t工㠭\n"
                      "aauh\t藏\n"
                      "aay\t式\n"
                      "aayi\t式\n"
                      "hbaj\t齰\n"
                      "hwwj\t*齰\n"
                      "hb\t齰𪚥\n"
                      "uegd\t𪚥\n";

std::vector<std::string> list(std::initializer_list<const char *> items) {
    return {items.begin(), items.end()};
}

} // namespace

TEST(CodeTable, CharactersGetTheirFullShortAndOtherCodes) {
    const CodeTable table(kTable);
    struct Case {
        char32_t character;
        const char *full;
        std::vector<std::string> shortCodes, otherCodes;
    };
    const Case cases[] = {
        {U'工', "aaaa", list({"a", "aaa"}), {}},
        {U'式', "aayi", list({"aa", "aay"}), {}},
        {U'藏', "aauh", list({"aa"}), {}},
        {U'戈', "a", {}, {}}, // a one-key code is its full code when it has no other
        {U'齰', "hbaj", list({"hb"}), list({"hwwj"})},
        {U'\U0002A6A5', "uegd", list({"hb"}), {}},
    };
    for (const auto &c : cases) {
        const auto codes = table.codesOf(c.character);
        ASSERT_TRUE(codes) << std::hex << static_cast<std::uint32_t>(c.character);
        EXPECT_EQ(codes->full, c.full) << std::hex << static_cast<std::uint32_t>(c.character);
        EXPECT_EQ(codes->shortCodes, c.shortCodes)
            << std::hex << static_cast<std::uint32_t>(c.character);
        EXPECT_EQ(codes->otherCodes, c.otherCodes)
            << std::hex << static_cast<std::uint32_t>(c.character);
        EXPECT_EQ(table.fullCodeOf(c.character), c.full);
    }
    EXPECT_EQ(table.codesOf(U'中'), std::nullopt);
    EXPECT_EQ(table.fullCodeOf(U'中'), "");
    EXPECT_EQ(table.characterCount(), 7u);
    EXPECT_EQ(table.codeCount(), 11u);
}

TEST(CodeTable, CandidatesKeepTheTablesOrder) {
    const CodeTable table(kTable);
    EXPECT_EQ(table.candidates("aa"), U"式藏");
    EXPECT_EQ(table.candidates("hb"), U"齰\U0002A6A5");
    EXPECT_EQ(table.candidates("hwwj"), U"齰"); // a second form still types it
    for (const char *none : {"", "ab", "aaaaa", "z", "A", "a a", "工"})
        EXPECT_EQ(table.candidates(none), U"") << none;
}

// Damage costs only its own lines; the lines around it still read.
TEST(CodeTable, SkipsLinesThatDoNotFit) {
    const std::string text = std::string("# a comment\n"
                                         "a\t工\r\n"   // CRLF
                                         "az\t戈\n"    // z is no Wubi key
                                         "aaaaa\t戈\n" // five keys
                                         "AA\t戈\n"
                                         "ab 戈\n" // no TAB
                                         "ac\t\n"  // no character
                                         "ad\t戈*\n"
                                         "ae\t**戈\n"
                                         "af\t戈 \n"
                                         "ag\t戈\x01\n"
                                         "ah\t\xff\xfe\n") + // not UTF-8
                             "\n"
                             "b\t了"; // no final line end
    const CodeTable table(text);
    EXPECT_EQ(table.skippedLines(), 10u);
    EXPECT_EQ(table.codeCount(), 2u);
    EXPECT_EQ(table.candidates("a"), U"工");
    EXPECT_EQ(table.candidates("b"), U"了");
    EXPECT_EQ(table.codesOf(U'戈'), std::nullopt);
}

// Tables put together by hand: codes out of order, a code on two lines.
TEST(CodeTable, OutOfOrderAndEmptyTables) {
    const CodeTable table("b\t了\na\t工\nab\t戈\na\t戈工\n");
    EXPECT_EQ(table.candidates("a"), U"工戈");
    EXPECT_EQ(table.candidates("ab"), U"戈");
    EXPECT_EQ(table.candidates("b"), U"了");
    EXPECT_EQ(table.codeCount(), 3u);
    EXPECT_EQ(table.codesOf(U'戈')->shortCodes, list({"a"}));

    for (const char *empty : {"", "\n\n", "\xef\xbb\xbf", "zz\t工\n"}) {
        const CodeTable none(empty);
        EXPECT_TRUE(none.empty());
        EXPECT_EQ(none.codesOf(U'工'), std::nullopt);
        EXPECT_EQ(none.candidates("a"), U"");
    }
}

// A character listed only as another form (a table put together by hand) is
// still given a full code.
TEST(CodeTable, OnlyOtherFormsStillGiveAFullCode) {
    const CodeTable table("gkgd\t*丗\ngmk\t*丗\n"
                          "o\t*米米\n"); // listed both ways: its own code
    const auto codes = table.codesOf(U'丗');
    ASSERT_TRUE(codes);
    EXPECT_EQ(codes->full, "gkgd");
    EXPECT_EQ(codes->shortCodes, list({"gmk"}));
    const auto rice = table.codesOf(U'米');
    ASSERT_TRUE(rice);
    EXPECT_EQ(rice->full, "o");
    EXPECT_TRUE(rice->otherCodes.empty());
}

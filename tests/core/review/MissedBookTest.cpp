// SPDX-License-Identifier: GPL-3.0-or-later
// The book's order from rows as the record gives them: one per text and
// source, some texts in both sources.

#include "review/MissedBook.h"

#include <gtest/gtest.h>

using namespace wubi;

TEST(MissedBook, MergesSourcesAndRanks) {
    const std::vector<MissedRow> record = {
        // code lessons
        {"藏", 4, 1'000, "式"},
        {"式", 2, 5'000, "藏"},
        {"中国", 3, 2'000, "中"},
        {"年", 0, 9'000, ""}, // asked, never missed
        {"𠀀", 3, 2'000, ""},
        // article test
        {"式", 2, 3'000, "或"},
        {"经", 5, 4'000, ""},
        {"藏", 1, 8'000, "葬"},
        {"鬼", 3, 2'000, "块"},
    };
    const std::vector<MissedRow> book = rankMissedBook(record);
    struct Want {
        const char *text;
        int timesMissed;
        std::int64_t lastSeen;
        const char *typedInstead;
    };
    const Want want[] = {
        {"藏", 5, 8'000, "式"},   // the row with more misses says what was typed instead
        {"经", 5, 4'000, ""},     // as many misses, seen longer ago
        {"式", 4, 5'000, "藏"},   // as many misses in each: the later row's
        {"中国", 3, 2'000, "中"}, // then by text, in code-point order
        {"鬼", 3, 2'000, "块"},   {"𠀀", 3, 2'000, ""},
    };
    ASSERT_EQ(book.size(), std::size(want));
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(book[i].text, want[i].text) << i;
        EXPECT_EQ(book[i].timesMissed, want[i].timesMissed) << want[i].text;
        EXPECT_EQ(book[i].lastSeen, want[i].lastSeen) << want[i].text;
        EXPECT_EQ(book[i].typedInstead, want[i].typedInstead) << want[i].text;
    }
    EXPECT_TRUE(rankMissedBook({}).empty());
}

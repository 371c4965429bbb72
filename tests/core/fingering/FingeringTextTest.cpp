// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/FingeringText.h"
#include "text/TextFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace wubi {
namespace {

TEST(FingeringText, JoinsLinesWithSingleSpaces) {
    struct Case {
        const char *name;
        std::string file;
        std::string paragraph;
    };
    const Case cases[] = {
        {"LF", "one two\nthree\nfour.\n", "one two three four."},
        {"CR LF", "one two\r\nthree\r\nfour.\r\n", "one two three four."},
        {"no final line end", "one\ntwo", "one two"},
        {"blank lines and padding", "\n  one \n\r\n\ttwo\t\n\n", "one two"},
        {"empty", "", ""},
        {"only line ends", "\r\n\n\r\n", ""},
        {"inner spaces kept", "a  b\nc", "a  b c"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(joinFingeringText(c.file), c.paragraph) << c.name;
}

// The shipped copy text: one paragraph long enough for every page the test
// reaches (offsets up to 31,099), of the characters a learner finds on the
// keyboard without digits.
TEST(FingeringText, ShippedTextIsOneLongAsciiParagraph) {
    const auto file =
        readTextFile(std::string(WUBI_SHIPPED_DATA_DIR) + "/" + std::string(kFingeringTextFile));
    ASSERT_TRUE(file.has_value());
    const std::string paragraph = joinFingeringText(*file);
    EXPECT_EQ(paragraph.size(), 42773u);
    EXPECT_GE(paragraph.size(), 31100u);
    EXPECT_TRUE(std::all_of(paragraph.begin(), paragraph.end(), [](char c) {
        return c >= ' ' && c <= '~' && !(c >= '0' && c <= '9');
    }));
    EXPECT_EQ(paragraph.find("  "), std::string::npos);
}

} // namespace
} // namespace wubi

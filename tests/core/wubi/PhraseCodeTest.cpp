// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase rules on words whose characters' full codes were looked up by
// hand in the Wubi 98 single-character table.

#include "wubi/PhraseCode.h"

#include <gtest/gtest.h>

using namespace wubi;

TEST(PhraseCode, WordsOfTwoToSevenCharacters) {
    struct Case {
        const char *word;
        std::vector<std::string_view> fullCodes;
        const char *code;
    };
    const Case cases[] = {
        {"爱情", {"epdc", "ngeg"}, "epng"},
        {"北京", {"uxn", "yiu"}, "uxyi"}, // three-key full codes
        {"一工", {"ggll", "aaaa"}, "ggaa"}, // key-name characters
        {"事实上", {"gkvh", "pudu", "hhgg"}, "gphh"},
        {"计算机", {"yfh", "thaj", "swn"}, "ytsw"},
        {"爱国主义", {"epdc", "lgyi", "ygd", "yri"}, "elyy"},
        {"华人民共", {"wxfj", "wwww", "nav", "awu"}, "wwna"},
        {"人民共和国", {"wwww", "nav", "awu", "tkg", "lgyi"}, "wnal"}, // the last, not the fourth
        {"中华人民共和国", {"khk", "wxfj", "wwww", "nav", "awu", "tkg", "lgyi"}, "kwwl"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(phraseCode(c.fullCodes), std::optional<std::string>(c.code)) << c.word;
}

TEST(PhraseCode, NoCodeWithoutEnoughKeys) {
    EXPECT_EQ(phraseCode({}), std::nullopt);
    EXPECT_EQ(phraseCode({"epdc"}), std::nullopt);         // one character is no phrase
    EXPECT_EQ(phraseCode({"e", "ngeg"}), std::nullopt);    // two keys needed of each
    EXPECT_EQ(phraseCode({"gkvh", "pudu", "h"}), std::nullopt); // two of the third
    EXPECT_EQ(phraseCode({"epdc", "", "ygd", "yri"}), std::nullopt);
    // Only the keys a rule takes must be there.
    EXPECT_EQ(phraseCode({"g", "p", "hh"}), std::optional<std::string>("gphh"));
}

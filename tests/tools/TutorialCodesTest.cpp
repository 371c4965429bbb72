// SPDX-License-Identifier: GPL-3.0-or-later
// The Wubi codes the tutorial quotes, against the dictionaries the code tables
// are made from. The tutorial marks each code with what it types and, when the
// editions differ, the edition: <code data-w="制" data-e="86">rmhj</code>; no
// edition means both.

#include "WubiDictionary.h"
#include "text/TextFile.h"
#include "text/Utf8.h"
#include "wubi/PhraseCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

using namespace wubi;
using tools::Dictionary;

namespace {

struct Quote {
    std::string text;
    std::string edition; // "86", "98" or empty for both
    std::string code;
};

// Every <code> whose content looks like a Wubi code; commands and engine names
// (class "cmd") aside, a quote without its text fails rather than going unchecked.
std::vector<Quote> quotedCodes(const std::string &html) {
    std::vector<Quote> quotes;
    static const std::regex tag(R"(<code([^>]*)>([^<]*)</code>)");
    static const std::regex wubi("[a-y]{1,4}");
    static const std::regex text(R"re(data-w="([^"]+)")re");
    static const std::regex edition(R"re(data-e="(86|98)")re");
    for (std::sregex_iterator it(html.begin(), html.end(), tag), end; it != end; ++it) {
        const std::string attributes = (*it)[1], code = (*it)[2];
        if (!std::regex_match(code, wubi) || attributes.find(R"(class="cmd")") != std::string::npos)
            continue;
        std::smatch w, e;
        if (!std::regex_search(attributes, w, text)) {
            ADD_FAILURE() << "a code without its text: " << code;
            continue;
        }
        std::regex_search(attributes, e, edition);
        quotes.push_back({w[1].str(), e.size() > 1 ? e[1].str() : "", code});
    }
    return quotes;
}

// A character types with any of its codes in the edition (full or short). A
// phrase types with the code the phrase rules make from its characters' full
// codes: an engine's phrase list may lack a phrase, but its code is the rule's.
std::string whyWrong(const Dictionary &dict, const Quote &q) {
    const std::u32string chars = utf8::decode(q.text);
    if (chars.size() == 1) {
        const auto it = dict.codes.find(chars[0]);
        if (it == dict.codes.end())
            return "not in the dictionary";
        const bool known = std::any_of(it->second.begin(), it->second.end(),
                                       [&](const tools::Code &c) { return c.keys == q.code; });
        return known ? "" : "full code " + tools::fullCode(dict, chars[0]).value_or("?");
    }
    std::vector<std::string> full;
    for (char32_t c : chars)
        full.push_back(tools::fullCode(dict, c).value_or(""));
    const auto code = phraseCode({full.begin(), full.end()});
    return code == q.code ? "" : "phrase rules give " + code.value_or("nothing");
}

} // namespace

TEST(TutorialCodes, EveryQuotedCodeTypesItsText) {
    const auto html = readTextFile(WUBI_TUTORIAL);
    ASSERT_TRUE(html) << WUBI_TUTORIAL;
    const auto dict86 = tools::readRime(WUBI_TABLE_86);
    const auto dict98 = tools::readPairs(WUBI_TABLE_98);
    ASSERT_TRUE(dict86 && dict98);
    const auto quotes = quotedCodes(*html);
    ASSERT_FALSE(quotes.empty());
    for (const Quote &q : quotes)
        for (const char *edition : {"86", "98"})
            if (q.edition.empty() || q.edition == edition) {
                const std::string why = whyWrong(edition[0] == '8' ? *dict86 : *dict98, q);
                EXPECT_EQ(why, "") << q.text << " " << q.code << " in " << edition;
            }
}

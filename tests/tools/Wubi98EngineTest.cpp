// SPDX-License-Identifier: GPL-3.0-or-later
// The generated Wubi 98 engine tables against what the 98 lessons and the
// tutorial teach: every target must come first under the code the lesson's
// hint gives, or the learner who types the hint gets another character; and
// against the candidate order both engines keep.

#include "text/TextFile.h"
#include "text/Utf8.h"
#include "practice/drills/CodePools.h"
#include "wubi/PhraseCode.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

using namespace wubi;

namespace {

struct Candidate {
    std::string code;
    std::string text;
};

std::vector<std::string> lines(const std::string &name) {
    std::ifstream in(std::string(WUBI98_ENGINE_DIR) + "/" + name);
    EXPECT_TRUE(in) << name << " is missing";
    std::vector<std::string> all;
    for (std::string line; std::getline(in, line);)
        all.push_back(line);
    return all;
}

std::vector<std::string> split(const std::string &line, char sep) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at; (at = line.find(sep, from)) != std::string::npos; from = at + 1)
        fields.push_back(line.substr(from, at - from));
    fields.push_back(line.substr(from));
    return fields;
}

// The ibus-table source: code TAB text TAB frequency between BEGIN_TABLE and
// END_TABLE. The frequencies must fall, as ibus-table orders by them.
std::vector<Candidate> ibusEntries() {
    std::vector<Candidate> entries;
    bool inTable = false;
    long long last = -1;
    for (const std::string &line : lines("wubi98.ibus.txt")) {
        if (line == "BEGIN_TABLE" || line == "END_TABLE") {
            inTable = line == "BEGIN_TABLE";
            continue;
        }
        if (!inTable)
            continue;
        const auto f = split(line, '\t');
        EXPECT_EQ(f.size(), 3u) << line;
        if (f.size() != 3)
            continue;
        const long long freq = std::stoll(f[2]);
        EXPECT_TRUE(last < 0 || freq < last) << line;
        last = freq;
        entries.push_back({f[0], f[1]});
    }
    return entries;
}

// The libime source: code SPACE text after [Data].
std::vector<Candidate> libimeEntries() {
    std::vector<Candidate> entries;
    bool inData = false;
    for (const std::string &line : lines("wubi98.libime.txt")) {
        if (!inData) {
            inData = line == "[Data]";
            continue;
        }
        const auto space = line.find(' ');
        EXPECT_NE(space, std::string::npos) << line;
        entries.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return entries;
}

// What the engine offers first for each code.
std::map<std::string, std::string> firstCandidates(const std::vector<Candidate> &entries) {
    std::map<std::string, std::string> first;
    for (const auto &e : entries)
        first.try_emplace(e.code, e.text);
    return first;
}

std::u32string appFile(const char *name) {
    const auto text = readTextFile(std::string(WUBI_APP_DIR) + "/" + name);
    EXPECT_TRUE(text) << name << " is missing";
    return text ? utf8::decode(*text) : std::u32string();
}

// The hint the lessons show: the characters after the first occurrence, without
// the padding.
std::string hintOf(const std::u32string &file, char32_t c, std::size_t width) {
    const auto at = file.find(c);
    if (at == std::u32string::npos)
        return "<missing>";
    std::string hint = utf8::encode(file.substr(at + 1, width));
    return hint.substr(0, hint.find(' '));
}

std::vector<std::string> phrasesOf(std::string_view pool, std::size_t length) {
    const std::u32string chars = utf8::decode(pool);
    std::vector<std::string> phrases;
    for (std::size_t at = 0; at < chars.size(); at += length)
        phrases.push_back(utf8::encode(chars.substr(at, length)));
    return phrases;
}

// Each code's candidates in the engines' order.
std::map<std::string, std::vector<std::string>> candidatesByCode() {
    std::map<std::string, std::vector<std::string>> candidates;
    for (const auto &e : ibusEntries())
        candidates[e.code].push_back(e.text);
    return candidates;
}

bool inGb2312(const std::string &character) {
    static const iconv_t cd = iconv_open("GB2312", "UTF-8");
    std::string in = character;
    char out[8];
    char *inPtr = in.data();
    char *outPtr = out;
    std::size_t inLeft = in.size(), outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
}

} // namespace

TEST(Wubi98Engine, BothFrameworksGetTheSameCandidatesInTheSameOrder) {
    const auto ibus = ibusEntries();
    const auto libime = libimeEntries();
    ASSERT_GT(ibus.size(), 36000u); // the whole single-character table and the phrases
    ASSERT_EQ(ibus.size(), libime.size());
    for (std::size_t i = 0; i < ibus.size(); ++i) {
        ASSERT_EQ(ibus[i].code, libime[i].code) << i;
        ASSERT_EQ(ibus[i].text, libime[i].text) << i;
        ASSERT_TRUE(!ibus[i].code.empty() && ibus[i].code.size() <= 4 &&
                    ibus[i].code.find_first_not_of("abcdefghijklmnopqrstuvwxy") ==
                        std::string::npos)
            << ibus[i].code << " " << ibus[i].text;
    }
    const std::string header = lines("wubi98.ibus.txt").at(0);
    EXPECT_EQ(header, "SCIM_Generic_Table_Phrase_Library_TEXT");
}

TEST(Wubi98Engine, EveryLessonCharacterComesFirstUnderItsHintedCode) {
    auto candidates = candidatesByCode();
    // `place` 1 is the candidate the space bar commits.
    const auto check = [&](const std::string &code, const std::string &text,
                           std::size_t place = 1) {
        const auto &list = candidates[code];
        EXPECT_TRUE(list.size() >= place && list[place - 1] == text)
            << text << " under " << code << " -> " << (list.empty() ? "nothing" : list[0]);
    };

    for (const auto &h : pools::kLevel1Hints) // "Q 键": the key of a one-letter code
        check(std::string(1, static_cast<char>(h.hint[0] - 'A' + 'a')), std::string(h.text));

    const std::u32string co982 = appFile("co982.txt");
    for (char32_t c : utf8::decode(std::string(pools::kLevel2First98) +
                                   std::string(pools::kLevel2Second98)))
        check(hintOf(co982, c, 4), utf8::encode(c));

    // 云 shares its 98 code with 去, which comes first (as in 86), so the
    // learner picks 云 as the second candidate.
    const std::u32string co983 = appFile("co983.txt");
    for (char32_t c : utf8::decode(pools::kLevel3))
        check(hintOf(co983, c, 3), utf8::encode(c), c == U'云' ? 2 : 1);
    const std::u32string co984 = appFile("co984.txt");
    for (char32_t c : utf8::decode(pools::kLevel4_98))
        check(hintOf(co984, c, 4), utf8::encode(c));
}

// Phrase codes worked out here from the full codes of the tutor's own 98 hint
// table, independently of the generator.
TEST(Wubi98Engine, EveryPhraseOfThe98LessonComesFirstUnderItsPhraseCode) {
    const auto first = firstCandidates(libimeEntries());
    const std::u32string iden98 = appFile("iden98.txt");
    std::vector<std::string> phrases = {"翎川"}; // the lesson's opening target
    for (auto [pool, length] : {std::pair{pools::kPhrases98_2, 2u}, {pools::kPhrases98_3, 3u},
                                {pools::kPhrases98_4, 4u}})
        for (auto &p : phrasesOf(pool, length))
            phrases.push_back(std::move(p));
    ASSERT_EQ(phrases.size(), 1u + 33 + 20 + 18);

    for (const std::string &phrase : phrases) {
        std::vector<std::string> full;
        for (char32_t c : utf8::decode(phrase))
            full.push_back(hintOf(iden98, c, 4));
        const auto code = phraseCode({full.begin(), full.end()});
        ASSERT_TRUE(code) << phrase;
        const auto it = first.find(*code);
        EXPECT_TRUE(it != first.end() && it->second == phrase)
            << phrase << " under " << *code << " -> "
            << (it == first.end() ? "nothing" : it->second);
    }
}

TEST(Wubi98Engine, CarriesCommonWordsRecodedFor98) {
    std::map<std::string, std::string> codeOf;
    for (const auto &e : ibusEntries())
        codeOf.try_emplace(e.text, e.code);
    std::size_t phrases = 0;
    for (const auto &[text, code] : codeOf)
        phrases += utf8::decode(text).size() > 1;
    EXPECT_GT(phrases, 3000u);
    // Common words whose 98 code differs from their 86 one (86: imde, adwb).
    EXPECT_EQ(codeOf["没有"], "iwde");
    EXPECT_EQ(codeOf["其他"], "dwwb");
}

// One rule for both engines: the more common first, phrases before the
// characters outside GB 2312 that share their codes.
TEST(Wubi98Engine, CommonCandidatesComeFirst) {
    auto candidates = candidatesByCode();
    const struct {
        const char *code;
        std::vector<std::string> first; // the first candidates, in order
    } cases[] = {
        {"khlg", {"中国"}},             // not 䟧 (Extension A)
        {"xciy", {"经济"}},             // not 㢱
        {"aaww", {"工人"}},             // not 莁
        {"aahw", {"工具"}},             // not 虦
        {"ailf", {"范围"}},             // not 䕪
        {"fghg", {"士", "甘"}},         // two full codes: the more common first
        {"nud", {"买", "习", "㞐"}},    // 买's short code, 习's full code, then the rare one
        {"gtpg", {"五笔字型", "珠宝"}}, // the tutorial's word before a commoner one
    };
    for (const auto &c : cases) {
        const auto &list = candidates[c.code];
        const std::vector<std::string> first(list.begin(),
                                             list.begin() + std::min(list.size(), c.first.size()));
        EXPECT_EQ(first, c.first) << c.code;
    }

    // After a code's first rare character only rare characters follow.
    const auto isRare = [](const std::string &t) {
        return utf8::decode(t).size() == 1 && !inGb2312(t);
    };
    std::size_t rareSeen = 0;
    for (const auto &[code, list] : candidates) {
        const auto rare = std::find_if(list.begin(), list.end(), isRare);
        for (auto it = rare; it != list.end(); ++it, ++rareSeen)
            EXPECT_TRUE(isRare(*it))
                << *it << " under " << code << " comes after the rare " << *rare;
    }
    EXPECT_GT(rareSeen, 1000u); // the check met the rare characters
}

// Fcitx 5 keeps the table's order among all the codes a key sequence begins
// (OrderPolicy=No), ibus-table puts the exact matches first: the two agree
// only while no longer code comes before a shorter one.
TEST(Wubi98Engine, ShorterCodesComeFirst) {
    std::size_t last = 0;
    for (const auto &e : libimeEntries()) {
        ASSERT_GE(e.code.size(), last) << e.code << " " << e.text;
        last = e.code.size();
    }
}

// The tutorial marks each code it gives as <code data-w="WORD">code</code>
// (data-e="86" or "98" when the code is one edition's): what it says of 98
// words holds in the 98 engine.
TEST(Wubi98Engine, TheTutorialsWordsComeFirstUnderTheirCodes) {
    const auto html = readTextFile(std::string(WUBI_APP_DIR) + "/wb.html");
    ASSERT_TRUE(html);
    const auto first = firstCandidates(libimeEntries());
    std::size_t words = 0;
    constexpr std::string_view kWord = "<code data-w=\"";
    for (auto at = html->find(kWord); at != std::string::npos; at = html->find(kWord, at)) {
        at += kWord.size();
        const auto quote = html->find('"', at);
        const auto close = html->find('>', quote);
        const auto end = html->find("</code>", close);
        ASSERT_NE(end, std::string::npos);
        const std::string word = html->substr(at, quote - at);
        const std::string attributes = html->substr(quote, close - quote);
        const std::string code = html->substr(close + 1, end - close - 1);
        if (utf8::decode(word).size() < 2 || attributes.find("data-e=\"86\"") != std::string::npos)
            continue;
        ++words;
        const auto it = first.find(code);
        EXPECT_TRUE(it != first.end() && it->second == word)
            << word << " under " << code << " -> " << (it == first.end() ? "nothing" : it->second);
    }
    EXPECT_GT(words, 10u);
}

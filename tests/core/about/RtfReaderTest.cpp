// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/RtfReader.h"
#include "about/AboutSession.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace wubi;

namespace {

// Turns a failed read, where readRtf gives back nothing, into the marker "<not RTF>". The table
// below can then list rejected inputs beside real texts and check both with one string comparison.
std::string textOf(std::string_view rtf) {
    const auto document = readRtf(rtf);
    return document ? document->plainText() : "<not RTF>";
}

// A format from letters: b bold, i italic, u underline.
RtfFormat fmt(std::string_view flags, int halfPoints = 24,
              std::optional<std::uint32_t> colour = std::nullopt,
              RtfAlignment alignment = RtfAlignment::Left) {
    // has tests for one flag letter. The fields are filled in aggregate order: bold, italic,
    // underline, size in half-points, colour, alignment. So fmt("bi") is bold and italic at 24
    // half-points, with no colour and left alignment.
    const auto has = [&](char c) { return flags.find(c) != std::string_view::npos; };
    return RtfFormat{has('b'), has('i'), has('u'), halfPoints, colour, alignment};
}

} // namespace

TEST(RtfReader, ReadsTheTextOfSmallDocuments) {
    const struct {
        const char *what;
        std::string rtf;
        std::string text;
    } cases[] = {
        {"plain", R"({\rtf1\ansi Hello world})", "Hello world"},
        {"breaks", R"({\rtf1 a\par b\line c\tab d})", "a\nb\nc\td"},
        {"line ends in the file are not text", "{\\rtf1 a\r\nb\n}", "ab"},
        {"one delimiter space belongs to the word", R"({\rtf1\b bold\b0  x})", "bold x"},
        {"escaped braces and backslash", R"({\rtf1 \{x\}\\})", "{x}\\"},
        {"symbols", R"({\rtf1 \ldblquote a\rdblquote\emdash b\~c})", "“a”—b\u00A0c"},
        {"\\u with its one fallback", R"({\rtf1 \u169?2024})", "©2024"},
        {"\\u negative is the upper half", R"({\rtf1 \u-24679?})", "龙"},
        {"\\u surrogate pair", R"({\rtf1 \u-10179?\u-8704?!})", "\U0001F600!"},
        {"\\u lone surrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx"},
        {"\\uc2 skips two GBK bytes", R"({\rtf1\ansicpg936\uc2 \u20320\'c4\'e3!})", "你!"},
        {"\\uc0 skips nothing", R"({\rtf1\uc0 \u22909 ?})", "好?"},
        {"\\uc ends with its group", R"({\rtf1{\uc2 \u20320\'c4\'e3}\u22909?})", "你好"},
        {"GBK bytes decode in pairs", R"({\rtf1\ansi\ansicpg936 \'c4\'e3\'ba\'c3})", "你好"},
        {"GBK trail byte written plainly", R"({\rtf1\ansicpg936 \'81@})", "丂"},
        {"Windows-1252", R"({\rtf1\ansi caf\'e9 \'93q\'94})", "café “q”"},
        {"known destinations skipped",
         R"({\rtf1{\fonttbl{\f0\fcharset134 \'cb\'ce;}}{\stylesheet{\s0 Normal;}})"
         R"({\info{\title T}{\author A}}text})",
         "text"},
        {"\\* destinations skipped, known or not", R"({\rtf1{\*\generator W;}{\*\whatever x{y}}z})",
         "z"},
        {"unknown words ignored, their text kept", R"({\rtf1\foo12 a\barbaz-3 b})", "ab"},
        {"field shows its result", R"({\rtf1{\field{\*\fldinst HYPERLINK "u"}{\fldrslt link}}})",
         "link"},
        {"\\bin data skipped by count", "{\\rtf1 a{\\*\\blob\\bin3 {}\\}b}", "ab"},
        {"picture skipped", R"({\rtf1 a{\pict\pngblip 89504e47}b})", "ab"},
        {"missing closing braces", R"({\rtf1 abc{\b def)", "abcdef"},
        {"reading stops at the outer group's end", R"({\rtf1 a}}b{c})", "a"},
        {"truncated hex escape", R"({\rtf1 a\'4)", "a"},
        {"bad hex escape", R"({\rtf1 a\'zz})", "azz"},
        {"lone backslash at the end", "{\\rtf1 a\\", "a"},
        {"byte-order mark and blanks before", "\xEF\xBB\xBF \r\n{\\rtf1 x}", "x"},
        {"header only", "{\\rtf", ""},
        {"empty file", "", "<not RTF>"},
        {"plain text", "Hello {\\rtf1 x}", "<not RTF>"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "<not RTF>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textOf(c.rtf), c.text) << c.what;
}

// A new run starts only where the format changes, so equal neighbours merge, as in "DX" and "YP".
// Colours keep red in the low byte: \red255 gives 0x000000FF and \red0\green128\blue255 gives
// 0x00FF8000. \cf0 and \cf9, which has no table entry, both give no colour. \fs0 and \plain return
// to the plain size. \pard resets alignment, while \plain keeps it.
TEST(RtfReader, KeepsCharacterFormatsInRuns) {
    const struct {
        const char *what;
        const char *rtf;
        std::vector<RtfRun> runs;
    } cases[] = {
        {"bold, italic, underline on and off",
         R"({\rtf1 a\b b\i c\b0\ul d\ulnone\i0 e\uldb f\ul0 g})",
         {{"a", {}},
          {"b", fmt("b")},
          {"c", fmt("bi")},
          {"d", fmt("iu")},
          {"e", {}},
          {"f", fmt("u")},
          {"g", {}}}},
        {"a group's format ends with it",
         R"({\rtf1 a{\b b{\i c}}d})",
         {{"a", {}}, {"b", fmt("b")}, {"c", fmt("bi")}, {"d", {}}}},
        {"colour table, \\cf and \\fs",
         R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green128\blue255;}\fs36\cf1 R\cf2 B)"
         R"(\cf0 D\cf9 X\fs0 Y\plain P})",
         {{"R", fmt("", 36, 0x000000FF)},
          {"B", fmt("", 36, 0x00FF8000)},
          {"DX", fmt("", 36)}, // \cf0 is the view's colour, as is a missing entry
          {"YP", {}}}},
        {"paragraph alignment until \\pard",
         R"({\rtf1\qc\b T\b0\par\pard b\qr c})",
         {{"T", fmt("b", 24, {}, RtfAlignment::Centre)},
          {"\n", fmt("", 24, {}, RtfAlignment::Centre)},
          {"b", {}},
          {"c", fmt("", 24, {}, RtfAlignment::Right)}}},
        {"\\plain keeps the alignment",
         R"({\rtf1\qj\b\i x\plain y})",
         {{"x", fmt("bi", 24, {}, RtfAlignment::Justify)},
          {"y", fmt("", 24, {}, RtfAlignment::Justify)}}},
    };
    // ASSERT ends the case on a missing document before its runs are read. The plain text in the
    // message shows what was read when the runs differ.
    for (const auto &c : cases) {
        const auto document = readRtf(c.rtf);
        ASSERT_TRUE(document) << c.what;
        EXPECT_EQ(document->runs, c.runs) << c.what << ": " << document->plainText();
    }
}

// Parameters past 32 bits, where a careless reader overflows (and, wrapped
// negative, would show \bin data and lose a font size), saturate instead.
TEST(RtfReader, NumbersPastAnyRealParameterSaturate) {
    const struct {
        const char *what;
        const char *rtf;
        std::vector<RtfRun> runs;
    } cases[] = {
        {"\\bin skips all that follows", R"({\rtf1 a\bin3000000000 hidden})", {{"a", {}}}},
        {"\\fs at its largest",
         R"({\rtf1\fs3000000000 A\fs99999999999999999999 B\fs-3000000000 C})",
         {{"AB", fmt("", 3276)}, {"C", {}}}},
        {"\\u out of range", R"({\rtf1\u3000000000?\u-99999999999999?x})", {{"\uFFFD\uFFFDx", {}}}},
        {"colour parts and \\cf",
         R"({\rtf1{\colortbl;\red3000000000\green0\blue0;}\cf1 R\cf3000000000 X})",
         {{"R", fmt("", 24, 0x000000FF)}, {"X", {}}}},
        {"\\uc skips at most 16",
         R"({\rtf1\uc3000000000 \u22909 abcdefghijklmnopq})",
         {{"好q", {}}}},
    };
    for (const auto &c : cases) {
        const auto document = readRtf(c.rtf);
        ASSERT_TRUE(document) << c.what;
        EXPECT_EQ(document->runs, c.runs) << c.what << ": " << document->plainText();
    }
}

// Groups past the depth cap are still counted, so every closing brace matches its opening one. The
// bold set inside the 100000 groups ends with them and c is plain. A million unclosed braces after
// x end the reading with just x.
TEST(RtfReader, DeepNestingIsCappedAndStillBalances) {
    const std::string deep(100000, '{');
    const std::string closed(100000, '}');
    EXPECT_EQ(textOf("{\\rtf1 a" + deep + "\\b b" + closed + "c}"), "abc");
    const auto runs = readRtf("{\\rtf1 a" + deep + "\\b b" + closed + "c}")->runs;
    EXPECT_EQ(runs.back(), (RtfRun{"c", {}})); // the bold ended with the groups
    EXPECT_EQ(textOf("{\\rtf1 x" + std::string(1000000, '{')), "x");
}

TEST(RtfReader, GarbageAfterTheHeaderNeverBreaksTheReader) {
    // A fixed seed makes the 300 rounds repeat exactly. Odd rounds declare \ansicpg936, so the GBK
    // decoding also gets garbage.
    std::mt19937 generator(20240607);
    std::uniform_int_distribution<int> byte(0, 255);
    const std::string alphabet = "{}\\'*ubcfs0123456789-; ";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int round = 0; round < 300; ++round) {
        std::string rtf = round % 2 ? "{\\rtf1\\ansicpg936 " : "{\\rtf1 ";
        for (int i = 0; i < 400; ++i)
            // Every third round raw bytes, the others RTF syntax cut up at random.
            rtf += round % 3 == 0 ? static_cast<char>(byte(generator)) : alphabet[pick(generator)];
        const auto document = readRtf(rtf);
        ASSERT_TRUE(document);
        const std::string text = document->plainText();
        // The text must survive a UTF-8 decode and re-encode unchanged, so any byte sequence the
        // decoder cannot read as UTF-8 shows up as a difference.
        EXPECT_EQ(utf8::encode(utf8::decode(text)), text) << "not UTF-8 in round " << round;
        // Neighbouring runs must never share a format, since equal formats are merged into one
        // run.
        for (std::size_t i = 1; i < document->runs.size(); ++i)
            EXPECT_NE(document->runs[i].format, document->runs[i - 1].format);
    }
}

TEST(RtfReader, TheShippedAboutTextReads) {
    // WUBI_SHIPPED_DATA_DIR names the folder of the shipped data files, and readAboutDocument
    // reads the about text from that folder.
    AppFolderFiles shipped(WUBI_SHIPPED_DATA_DIR);
    const RtfDocument about = readAboutDocument(shipped);
    const std::string text = about.plainText();
    for (const char *phrase : {"翎川五笔高手速成5.0　使用说明\n", "一、十天课程",
                               "第六天　一级简码", "五笔测试", "版权所有 © 翎川五笔高手速成"})
        EXPECT_NE(text.find(phrase), std::string::npos) << phrase;
    EXPECT_EQ(text.find("\uFFFD"), std::string::npos);
    EXPECT_EQ(text.find("?"), std::string::npos); // the \u fallback is not shown
    ASSERT_FALSE(about.runs.empty());
    EXPECT_TRUE(about.runs.front().format.bold);
    EXPECT_EQ(about.runs.front().format.alignment, RtfAlignment::Centre);
    // Looks for the heading run. 0x000000C0 is red 192 with no green or blue, in the byte layout
    // the colour-table test shows. 24 half-points is 12 points.
    bool redHeading = false;
    for (const RtfRun &run : about.runs)
        redHeading |= run.text == "一、十天课程" && run.format.colour == 0x000000C0u &&
                      run.format.bold && run.format.halfPoints == 24;
    EXPECT_TRUE(redHeading);
}

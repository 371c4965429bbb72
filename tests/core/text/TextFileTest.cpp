// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/TextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

using namespace wubi;

namespace {

// One expected decoding: the raw file bytes, and the UTF-8 text that decodeText must return for
// them; name labels a failing case.
struct DecodeCase {
    const char *name;
    std::string bytes;
    std::string text;
};

// The cases show the encoding is chosen for the whole input. Bytes valid as UTF-8 stay UTF-8, and
// a BOM keeps UTF-8 even when what follows is broken. Anything else is read as GBK/GB18030, where
// a bad byte, or a lead byte cut off by a newline or by the end, becomes U+FFFD.
const DecodeCase kCases[] = {
    {"empty", "", ""},
    {"ascii", "abc\r\n", "abc\r\n"},
    {"utf8", "好vb  \n", "好vb  \n"},
    {"utf8 with bom", "\xEF\xBB\xBF五笔", "五笔"},
    {"utf8 four-byte", "😀", "😀"},
    {"gbk", "\xBA\xC3vb  \r\n\xCE\xE5\xB1\xCA", "好vb  \r\n五笔"},
    {"gb18030 four-byte form", "\x81\x30\x81\x30", "\u0080"},
    {"bad byte inside gbk",
     "\xBA\xC3\xFF"
     "a\xCE\xE5",
     "好\uFFFDa五"},
    {"lead byte before newline keeps the newline", "\xBA\n\xBA\xC3", "\uFFFD\n好"},
    {"lead byte cut off at the end", "a\xBA", "a\uFFFD"},
    {"lone 0x80",
     "\x80"
     "b",
     "\uFFFDb"},
    {"surrogate in utf8 form is read as gbk", "\xED\xA0\x80", "頎\uFFFD"},
    {"bom then a broken sequence stays utf8", "\xEF\xBB\xBF好\xE5\xA5", "好\uFFFD\uFFFD"},
    {"bom then an encoded surrogate, one replacement per byte", "\xEF\xBB\xBF\xED\xA0\x80" "a",
     "\uFFFD\uFFFD\uFFFDa"},
};

} // namespace

TEST(TextFile, DecodesUtf8OrGbkAndReplacesBadBytes) {
    for (const auto &c : kCases)
        EXPECT_EQ(decodeText(c.bytes), c.text) << c.name;
}

// Whatever the bytes, the result is valid UTF-8 (decoding it again changes
// nothing) and the read reaches the last byte.
TEST(TextFile, AnyBytesGiveValidUtf8) {
    // A fixed seed makes the 3000 random inputs the same on every run, so a failure can be
    // reproduced.
    std::mt19937 gen(42);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(static_cast<std::size_t>(length(gen)), '\0');
        for (auto &b : bytes)
            b = static_cast<char>(byte(gen));
        // A lead byte just before this newline must not swallow it. If the newline were lost,
        // text.back() would not be '\n', so this checks that decoding reaches the last byte.
        bytes += "\n"; // never part of a GBK pair
        // Every third input starts with a BOM, so the BOM-forced UTF-8 path runs as well as the
        // detection path.
        if (round % 3 == 0)
            bytes.insert(0, "\xEF\xBB\xBF");
        const std::string text = decodeText(bytes);
        // Valid UTF-8 decodes to itself, so a second pass that changes nothing shows the first
        // result was valid, without a separate validator.
        ASSERT_EQ(decodeText(text), text);
        ASSERT_FALSE(text.empty());
        ASSERT_EQ(text.back(), '\n');
    }
}

// readTextFile decodes like decodeText. A missing path and a folder both give nullopt, not an
// empty string.
TEST(TextFile, ReadsFilesAndRefusesMissingOnes) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("wubi-textfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "co862.txt";
    {
        // The inner scope closes the stream, flushing the bytes before readTextFile opens the
        // file.
        std::ofstream out(file, std::ios::binary);
        out << "\xBA\xC3vb  \n";
    }
    EXPECT_EQ(readTextFile(file.string()), std::optional<std::string>("好vb  \n"));
    EXPECT_EQ(readTextFile((dir / "missing.txt").string()), std::nullopt);
    EXPECT_EQ(readTextFile(dir.string()), std::nullopt);
    std::filesystem::remove_all(dir);
}

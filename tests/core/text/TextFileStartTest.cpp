// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the start of a file the learner chose: anything may be chosen, and
// nothing may block, freeze or misread the text.

#include "articletest/ArticleSources.h"
#include "text/TextFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace wubi;
namespace fs = std::filesystem;

namespace {

class TextFileStart : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wubi-filestart-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string write(const std::string &name, const std::string &bytes) {
        const fs::path path = dir / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path dir;
};

struct StartCase {
    const char *name;
    std::string bytes;
    std::size_t maxChars;
    std::string text;
};

TEST_F(TextFileStart, DecodesOnlyTheFirstCharacters) {
    std::string han;
    for (int i = 0; i < 40; ++i)
        han += "汉";
    const StartCase cases[] = {
        {"short file whole", "abc", 10, "abc"},
        // The read stops inside a character: the file is still UTF-8, not GBK.
        {"utf8 cut inside a character", "a" + han, 5, "a汉汉汉汉"},
        {"gbk", "\xBA\xC3\xCE\xE5\xB1\xCA", 2, "好五"},
        {"a character beyond U+FFFF is one", "😀😀😀", 2, "😀😀"},
        {"binary bytes become replacements",
         "\xFF\xFF"
         "ab",
         10, "\uFFFD\uFFFDab"},
        {"line breaks count as their characters", "a\r\nb", 3, "a\r\n"},
        {"empty file", "", 5, ""},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readTextFileStart(write("f.txt", c.bytes), c.maxChars),
                  std::optional<std::string>(c.text));
    }
}

TEST_F(TextFileStart, HugeSparseFileOpensAtOnce) {
    const fs::path path = dir / "huge.txt";
    std::ofstream(path).put('a');
    fs::resize_file(path, std::uintmax_t{1} << 30);

    const auto start = std::chrono::steady_clock::now();
    const auto text = readTextFileStart(path.string(), 32700);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->size(), 32700u); // "a" and NULs, one byte each
    EXPECT_EQ(text->front(), 'a');
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
}

TEST_F(TextFileStart, RefusesWhatIsNotARegularFile) {
    const fs::path fifo = dir / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // With no writer a blocking open would hang here for ever.
    EXPECT_EQ(readTextFileStart(fifo.string(), 100), std::nullopt);
    EXPECT_EQ(readTextFileStart(dir.string(), 100), std::nullopt);
    EXPECT_EQ(readTextFileStart("/dev/zero", 100), std::nullopt);
    EXPECT_EQ(readTextFileStart((dir / "missing.txt").string(), 100), std::nullopt);
    EXPECT_EQ(readTextFileStart("", 100), std::nullopt);
}

} // namespace

// An article's NULs are no text: shown as U+FFFD, and a file of nothing but
// zeros is refused rather than shown as a page of empty cells.
TEST_F(TextFileStart, ArticleNulsShowAsReplacementsAndZerosAreRefused) {
    using namespace std::string_literals;
    AppFolderFiles files(dir.string());
    write("padded.txt", "ab\0\0c"s);
    write("zeros.txt", std::string(4096, '\0'));
    write("empty.txt", "");
    EXPECT_EQ(readArticle(files, "padded.txt"), "ab\xEF\xBF\xBD\xEF\xBF\xBD"
                                                "c");
    EXPECT_EQ(readArticle(files, "zeros.txt"), std::nullopt);
    EXPECT_EQ(readArticle(files, "empty.txt"), std::string());
}

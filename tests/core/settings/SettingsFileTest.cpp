// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"
#include "support/core/RecordingMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace wubi;
namespace fs = std::filesystem;

using wubi::testing::RecordingMessages;

namespace {

// A fresh folder per test, removed afterwards.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("wubi-settings-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path() const { return (folder / "option.txt").string(); }
    void store(const std::string &bytes) const { std::ofstream(path(), std::ios::binary) << bytes; }
    std::string stored() const {
        std::ifstream in(path(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> names;
        for (const auto &entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
};

} // namespace

TEST_F(SettingsFileTest, ReadsTheFirstLineAsANumberEqualToOne) {
    const struct {
        const char *content;
        WubiVersion expected;
    } cases[] = {
        {"1", WubiVersion::V98},
        {" 1", WubiVersion::V98},
        {"1.0", WubiVersion::V98},
        {"1\r\n", WubiVersion::V98},
        {"\t1.00 \r\n0\r\n", WubiVersion::V98}, // only the first line counts
        {"+1", WubiVersion::V98},
        {"1e0", WubiVersion::V98},
        {"\xEF\xBB\xBF"
         "1\r\n",
         WubiVersion::V98}, // saved by an editor with a BOM
        {"0", WubiVersion::V86},
        {"2", WubiVersion::V86},
        {"86", WubiVersion::V86},
        {"98", WubiVersion::V86},
        {"-1", WubiVersion::V86},
        {"0.9999999", WubiVersion::V86},
        {"", WubiVersion::V86},
        {"\r\n1\r\n", WubiVersion::V86}, // empty first line
        {"   ", WubiVersion::V86},
        {"abc", WubiVersion::V86},
        {"1abc", WubiVersion::V86},
        {"1 1", WubiVersion::V86},
        {"0x1", WubiVersion::V86},
        {"\xD2\xBB", WubiVersion::V86}, // GBK for 一, not a digit
    };
    for (const auto &c : cases) {
        store(c.content);
        EXPECT_EQ(SettingsFile(path()).read(), c.expected) << '"' << c.content << '"';
    }
}

// Only the start of the file is read: a first line past the limit is no
// edition, even a 1 padded with blanks; a line of exactly the limit counts.
TEST_F(SettingsFileTest, AFirstLineLongerThanTheLimitReadsAs86) {
    constexpr std::size_t limit = SettingsFile::kFirstLineLimit;
    const std::string pad(limit - 1, ' ');
    const struct {
        const char *what;
        std::string content;
        WubiVersion expected;
    } cases[] = {
        {"1 and 5,000 blanks", "1" + std::string(5000, ' '), WubiVersion::V86},
        {"one byte over, then a line end", "1" + pad + " \n", WubiVersion::V86},
        {"one byte over, number last", pad + " 1\n", WubiVersion::V86},
        {"the limit, then a line end", "1" + pad + "\n0\n", WubiVersion::V98},
        {"the limit, number last", pad + "1\n", WubiVersion::V98},
        {"the limit, the whole file", "1" + pad, WubiVersion::V98},
    };
    for (const auto &c : cases) {
        store(c.content);
        EXPECT_EQ(SettingsFile(path()).read(), c.expected) << c.what;
    }
}

TEST_F(SettingsFileTest, MissingOrUnreadableFileReadsAs86) {
    EXPECT_EQ(SettingsFile(path()).read(), WubiVersion::V86);
    fs::create_directory(path()); // a folder where the file should be
    EXPECT_EQ(SettingsFile(path()).read(), WubiVersion::V86);
}

TEST_F(SettingsFileTest, WritesOneCanonicalLineAndNothingElseIntoTheFolder) {
    const SettingsFile file(path());
    EXPECT_FALSE(file.write(WubiVersion::V98)); // creates the missing file
    EXPECT_EQ(stored(), "1\r\n");
    EXPECT_EQ(file.read(), WubiVersion::V98);

    store(" 1.0\r\nextra line that must go\r\n");
    EXPECT_FALSE(file.write(WubiVersion::V86));
    EXPECT_EQ(stored(), "0\r\n");
    EXPECT_EQ(file.read(), WubiVersion::V86);

    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"option.txt"}); // no temporary left
    const auto perms = fs::status(path()).permissions();
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(perms & fs::perms::owner_write, fs::perms::none);
}

TEST_F(SettingsFileTest, WritesThroughALinkToTheLinkedFile) {
    fs::create_directory(folder / "dotfiles");
    std::ofstream(folder / "dotfiles" / "option.txt") << "0\r\n";
    fs::create_symlink(folder / "dotfiles" / "option.txt", path());
    EXPECT_FALSE(SettingsFile(path()).write(WubiVersion::V98));
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(stored(), "1\r\n");
}

TEST_F(SettingsFileTest, CreatesAMissingConfigurationFolder) {
    const std::string nested = (folder / "config" / "wubi-tutor" / "option.txt").string();
    EXPECT_FALSE(SettingsFile(nested).write(WubiVersion::V98));
    EXPECT_EQ(SettingsFile(nested).read(), WubiVersion::V98);
}

// The failures are made with paths no user can write, root included (CI runs as root).
TEST_F(SettingsFileTest, AFailedWriteKeepsTheOldFileAndReportsInsteadOfCrashing) {
    // The rename fails: a folder stands where the file goes. Nothing is left behind.
    fs::create_directory(path());
    RecordingMessages sink;
    EXPECT_FALSE(SettingsFile(path()).write(WubiVersion::V98, sink));
    // The system's reason in the program's words, not the C library's
    // English under a C locale.
    EXPECT_EQ(sink.shown,
              std::vector<std::string>{"无法保存设置文件 " + path() + "：这个位置是一个文件夹。"});
    EXPECT_TRUE(fs::is_directory(path()));
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{"option.txt"});

    // The folder cannot hold files at all: its "folder" is a regular file.
    fs::remove(path());
    store("1\r\n");
    const std::string impossible = (folder / "option.txt" / "option.txt").string();
    EXPECT_EQ(SettingsFile(impossible).write(WubiVersion::V86),
              "无法保存设置文件 " + impossible + "：路径中有一项不是文件夹。");
    EXPECT_EQ(stored(), "1\r\n");
}

// A copy of the program in a folder the learner cannot write keeps the learner's
// file in the configuration folder; until that exists, the folder's own counts.
TEST_F(SettingsFileTest, AReadOnlyCopyReadsItsOwnFileUntilTheLearnersExists) {
    store("1\r\n"); // the application folder's option.txt
    const std::string own = (folder / "config" / "wubi-tutor" / "option.txt").string();
    const SettingsFile file(own, path());
    EXPECT_EQ(file.read(), WubiVersion::V98);

    EXPECT_FALSE(file.write(WubiVersion::V86)); // the learner's choice, in the learner's file
    EXPECT_EQ(file.read(), WubiVersion::V86);
    EXPECT_EQ(stored(), "1\r\n"); // the application folder's file is never written

    EXPECT_FALSE(file.write(WubiVersion::V98));
    fs::remove(path()); // the learner's file alone decides from now on
    EXPECT_EQ(file.read(), WubiVersion::V98);
}

TEST_F(SettingsFileTest, NewFileTakesTheUmaskWithoutChangingIt) {
    const mode_t before = ::umask(027);
    EXPECT_FALSE(SettingsFile(path()).write(WubiVersion::V98));
    const mode_t during = ::umask(before);
    EXPECT_EQ(during, 027u);
    EXPECT_EQ(fs::status(path()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The program's file reader: names in the application folder, the learner's
// files by absolute path.

#include "session/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace wubi {
namespace {

namespace fs = std::filesystem;

class AppFolderFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = fs::temp_directory_path() / ("wubi-reader-app-" + std::to_string(::getpid()));
        elsewhere = fs::temp_directory_path() / ("wubi-reader-own-" + std::to_string(::getpid()));
        fs::create_directories(app);
        fs::create_directories(elsewhere);
        std::ofstream(app / "co862.txt", std::ios::binary) << "\xba\xc3VB"; // 好VB in GBK
        std::ofstream(elsewhere / "mine.txt", std::ios::binary) << "一二三四";
    }
    void TearDown() override {
        fs::remove_all(app);
        fs::remove_all(elsewhere);
    }
    fs::path app, elsewhere;
};

TEST_F(AppFolderFilesTest, NamesLieInTheFolderAndPathsStandAsGiven) {
    AppFolderFiles files(app.string());
    const std::string own = (elsewhere / "mine.txt").string();
    EXPECT_EQ(files.pathOf("wb.html"), (app / "wb.html").string());
    EXPECT_EQ(files.pathOf(own), own);

    EXPECT_EQ(files.readText("co862.txt"), "好VB");        // decoded
    EXPECT_EQ(files.readBytes("co862.txt"), "\xba\xc3VB"); // as stored
    EXPECT_EQ(files.readTextStart(own, 2), "一二");        // cut by characters
    EXPECT_EQ(files.readText("mine.txt"), std::nullopt);   // not in the folder
    EXPECT_EQ(files.readText("missing.txt"), std::nullopt);
    EXPECT_EQ(files.readBytes(elsewhere.string()), std::nullopt); // a folder
}

} // namespace
} // namespace wubi

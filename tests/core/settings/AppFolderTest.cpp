// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/AppFolder.h"
#include "frame/PlaceChildWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace wubi;
namespace fs = std::filesystem;

namespace {

struct TempFolder {
    TempFolder() {
        path = fs::temp_directory_path() /
               ("wubi-appfolder-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    void touch(const std::string &name) const { std::ofstream(path / name) << "x"; }
    fs::path path;
};

} // namespace

TEST(AppFolder, ExecutableFolderOnlyWhenItHoldsTheDataFiles) {
    TempFolder exe;
    const std::string installed = "/usr/share/wubi-tutor";
    EXPECT_EQ(chooseAppFolder(exe.path.string(), installed), installed); // installed program

    fs::create_directory(exe.path / "hl.txt"); // a folder of that name is not the data
    EXPECT_EQ(chooseAppFolder(exe.path.string(), installed), installed);

    exe.touch("zg86.jpg");
    EXPECT_EQ(chooseAppFolder(exe.path.string(), installed), exe.path.string());
    fs::remove(exe.path / "zg86.jpg");
    fs::remove(exe.path / "hl.txt");
    exe.touch("hl.txt");
    EXPECT_EQ(chooseAppFolder(exe.path.string(), installed), exe.path.string()); // build tree
}

TEST(AppFolder, AnInstallationUnderAnotherPrefixFindsItsOwnData) {
    TempFolder prefix;
    fs::create_directories(prefix.path / "bin");
    fs::create_directories(prefix.path / "share" / "wubi-tutor");
    const std::string bin = (prefix.path / "bin").string();
    EXPECT_EQ(chooseAppFolder(bin, "/usr/share/wubi-tutor"), "/usr/share/wubi-tutor");
    std::ofstream(prefix.path / "share" / "wubi-tutor" / "zg86.jpg") << "x";
    EXPECT_EQ(chooseAppFolder(bin, "/usr/share/wubi-tutor"),
              (prefix.path / "share" / "wubi-tutor").string());
}

// A package or a copy under another prefix must not read an older installation's
// data from the configured folder: the folder next to the program wins.
TEST(AppFolder, DataBesideTheProgramWinsOverTheConfiguredFolder) {
    TempFolder root;
    const fs::path configured = root.path / "usr" / "share" / "wubi-tutor";
    const fs::path moved = root.path / "opt" / "wubi";
    for (const fs::path &data : {configured, moved / "share" / "wubi-tutor", moved / "bin"}) {
        fs::create_directories(data);
        std::ofstream(data / "hl.txt") << "x";
    }
    const std::string bin = (moved / "bin").string();
    EXPECT_EQ(chooseAppFolder(bin, configured.string()), bin); // portable copy
    fs::remove(moved / "bin" / "hl.txt");
    EXPECT_EQ(chooseAppFolder(bin, configured.string()),
              (moved / "share" / "wubi-tutor").string()); // installed under another prefix
    fs::remove(moved / "share" / "wubi-tutor" / "hl.txt");
    EXPECT_EQ(chooseAppFolder(bin, configured.string()), configured.string()); // last resort
}

TEST(AppFolder, SettingsBesideAPortableProgramElseInTheUserConfiguration) {
    TempFolder app;
    const std::string folder = app.path.string();
    EXPECT_EQ(chooseSettingsPath(folder, "/home/u/.config", folder),
              (app.path / "option.txt").string());
    // A portable folder that does not exist (or is read-only) for this user.
    EXPECT_EQ(chooseSettingsPath((app.path / "missing").string(), "/home/u/.config",
                                 (app.path / "missing").string()),
              "/home/u/.config/wubi-tutor/option.txt");
    // An installed data folder, writable or not (root may write anywhere): the
    // package manager's files are never joined by the learner's.
    fs::create_directories(app.path / "bin");
    EXPECT_EQ(chooseSettingsPath(folder, "/home/u/.config", (app.path / "bin").string()),
              "/home/u/.config/wubi-tutor/option.txt");
}

TEST(PlaceChildWindow, CentresTheFixedWidthAndLeavesRoomBelow) {
    const struct {
        float screenWidth, screenHeight;
        ChildPlacement expected;
    } cases[] = {
        {12800, 9600, {1610, 0, 9520, 8500}},
        {15360, 11520, {2890, 0, 9520, 10420}},  // 1024 x 768 at 96 dpi
        {12801, 9600, {1610.5f, 0, 9520, 8500}}, // single precision, no rounding
        {9000, 7200, {-290, 0, 9520, 6100}},     // narrower than 9580: not clamped
    };
    for (const auto &c : cases) {
        const ChildPlacement p = placeChildWindow(c.screenWidth, c.screenHeight);
        EXPECT_FLOAT_EQ(p.left, c.expected.left) << c.screenWidth;
        EXPECT_FLOAT_EQ(p.top, c.expected.top);
        EXPECT_FLOAT_EQ(p.width, c.expected.width);
        EXPECT_FLOAT_EQ(p.height, c.expected.height) << c.screenHeight;
    }
}

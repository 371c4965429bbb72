// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordSettings.h"
#include "record/LearnerRecord.h"
#include "record/RecordPath.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace wubi;
using namespace wubi::testing;

// XDG_CONFIG_HOME counts only when it is an absolute path; otherwise HOME/.config is used, and
// with neither set the path is empty.
TEST(RecordSettingsPath, FollowsTheXdgConfigurationFolder) {
    const struct {
        const char *xdgConfigHome, *home, *expected;
    } cases[] = {
        {"/conf", "/home/li", "/conf/wubi-tutor/record.conf"},
        {nullptr, "/home/li", "/home/li/.config/wubi-tutor/record.conf"},
        {"conf", "/home/li", "/home/li/.config/wubi-tutor/record.conf"}, // relative: ignored
        {nullptr, nullptr, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(recordSettingsPath(c.xdgConfigHome, c.home), c.expected);
}

// Only a recording=off line turns recording off; spaces around the parts and a trailing CR are
// allowed. The last such line decides. Anything else leaves recording on: other values, a bare
// "off", an empty file, unreadable bytes, a missing file or a folder at the path.
TEST(RecordSettings, OnlyRecordingOffSwitchesRecordingOff) {
    TempFolder folder;
    const std::string path = folder.file("record.conf");
    const struct {
        const char *content;
        bool on;
    } cases[] = {
        {"recording=off\n", false},
        {" recording = off \r\n", false},
        {"# 学习记录\nrecording=off", false},
        {"recording=on\n", true},
        {"recording=off\nrecording=on\n", true}, // the last line holds
        {"recording=no\n", true},
        {"recording=offline\n", true},
        {"off\n", true},
        {"", true},
        {"\xFF\xFE\x00garbage", true},
    };
    for (const auto &c : cases) {
        writeBytes(path, c.content);
        EXPECT_EQ(RecordSettingsFile(path).recordingOn(), c.on) << c.content;
    }
    EXPECT_TRUE(RecordSettingsFile(folder.file("missing.conf")).recordingOn());
    EXPECT_TRUE(RecordSettingsFile(folder.path.string()).recordingOn()); // a folder
}

TEST(RecordSettings, WritingReplacesTheFileAndMakesItsFolder) {
    TempFolder folder;
    // The folders above the settings file do not exist yet; writing the file has to make them.
    const RecordSettingsFile settings(folder.file("config/wubi-tutor/record.conf"));
    EXPECT_FALSE(settings.setRecordingOn(false));
    EXPECT_FALSE(settings.recordingOn());
    EXPECT_FALSE(settings.setRecordingOn(true));
    EXPECT_TRUE(settings.recordingOn());
    // The file holds only the last value written, as one line.
    EXPECT_EQ(readBytes(settings.path()), "recording=on\n");
    // Nothing but the file is left in its folder.
    int files = 0;
    for ([[maybe_unused]] const auto &entry :
         fs::directory_iterator(folder.file("config/wubi-tutor")))
        ++files;
    EXPECT_EQ(files, 1);
}

// The program's record touches no file until something needs it.
TEST(LearnerRecordTest, OpensNothingBeforeItIsAsked) {
    TempFolder folder;
    ManualWallClock clock;
    RecordingMessages messages;
    LearnerRecord record(folder.file("data/record.sqlite3"),
                         RecordSettingsFile(folder.file("record.conf")), clock, messages);
    // Constructing the record creates nothing in the folder.
    EXPECT_TRUE(fs::is_empty(folder.path));
    EXPECT_TRUE(record.recordingOn());
    // The first call to store() opens the store and creates data/record.sqlite3; the settings file
    // is only read, so it is never made.
    EXPECT_TRUE(record.store().recording());
    EXPECT_EQ(&record.store(), &record.store()); // one store for the whole run
    EXPECT_TRUE(fs::exists(folder.file("data/record.sqlite3")));
    EXPECT_FALSE(fs::exists(folder.file("record.conf")));
}

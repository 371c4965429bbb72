// The learner's recording switch as its settings file says it.

#include "record/RecordSwitch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace wubi {
namespace {

TEST(RecordSwitch, OnUnlessTheFileSwitchesItOff) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("wubi-record-switch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "record.conf").string();
    struct Case {
        const char *content; // nullptr: no file
        bool on;
    };
    const Case cases[] = {
        {nullptr, true},
        {"recording=off\n", false},
        {"  recording = off \r\n", false},
        {"recording=on\n", true},
        {"other=off\nrecording=off\nrecording=on\n", true}, // the last line holds
        {"recording=offline\n", true},
        {"recordingoff\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content ? c.content : "(none)");
        std::filesystem::remove(file);
        if (c.content)
            std::ofstream(file, std::ios::binary) << c.content;
        EXPECT_EQ(recordingSwitchedOn(file), c.on);
    }
    // A folder in its place is no file: on.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_TRUE(recordingSwitchedOn(file));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace wubi

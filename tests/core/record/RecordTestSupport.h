// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files, raw reads and child processes for the record's tests.

#include "record/RecordEvents.h"
#include "record/RecordStore.h"
#include "record/Sqlite.h"
#include "support/core/ManualWallClock.h"
#include "support/core/RecordingMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace wubi::testing {

namespace fs = std::filesystem;

// A folder of the test's own, removed afterwards.
struct TempFolder {
    TempFolder() {
        const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("wubi-record-") + std::to_string(::getpid()) + "-" +
                           test->test_suite_name() + "-" + test->name();
        for (char &c : name)
            if (c == '/')
                c = '_';
        path = fs::temp_directory_path() / name;
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
    std::string file(const std::string &name) const { return (path / name).string(); }
    fs::path path;
};

inline std::string readBytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string &path, const std::string &bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A connection of the test's own to the file, as another program would have.
inline sql::Database rawOpen(const std::string &path) {
    sql::Database db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_busy_timeout(db.handle(), 5000);
    return db;
}

inline std::int64_t rawCount(const std::string &path, const std::string &table) {
    sql::Database db = rawOpen(path);
    return db.queryInteger(("SELECT count(*) FROM " + table).c_str());
}

// Runs `body` in a child process and returns its exit status (or 128 + the
// signal that ended it). The child never returns into the test program.
inline int runInChild(const std::function<int()> &body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        int status = 1;
        try {
            status = body();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "child: %s\n", e.what());
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The exit status of a child that could not set up what it tests here.
inline constexpr int kChildSkipped = 77;

// Gives the (child) process mounts of its own, so it can mount a small or
// read-only file system without touching the machine's. False where the
// system does not allow it (a container without the capability).
bool privateMounts();
// Mounts a tmpfs of `bytes` at `folder` (made when missing).
bool mountTmpfs(const std::string &folder, std::size_t bytes);
bool remountReadOnly(const std::string &folder);

// A record file in a test's own folder, where the program would keep it below
// the data folder, with a clock on 2025-03-10 09:00 and the messages said.
class RecordFileTest : public ::testing::Test {
protected:
    std::unique_ptr<RecordStore> makeStore(RecordStore::Options options = {}) {
        return std::make_unique<RecordStore>(path, clock, messages, options);
    }

    TempFolder folder;
    std::string folderPath = folder.file("data/wubi-tutor");
    std::string path = folderPath + "/record.sqlite3";
    ManualWallClock clock;
    RecordingMessages messages;
};

// Shorthands for events.
inline TargetAnswered target(Exercise exercise, std::string_view item, bool right,
                             std::string_view instead = {}, bool f1 = false, int ms = 1000,
                             WubiVersion edition = WubiVersion::V86) {
    return {edition, exercise, item, right, instead, f1, ms};
}

} // namespace wubi::testing

// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordStore.h"
#include "record/RecordTexts.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <thread>

using namespace wubi;
using namespace wubi::testing;
using namespace std::chrono_literals;

namespace {

// Adds two helpers to the file fixture: one that leaves a closed record holding one run at path,
// and one that queues many distinct missed targets so that a single flush writes a record spread
// over many pages.
class RecordFailureTest : public RecordFileTest {
protected:
    // A record with one run in it, closed again.
    void makeRecord() {
        // The store lives only in this scope, so it is gone before the caller reads or rewrites
        // the file's bytes.
        RecordStore store(path, clock, messages);
        // An ASSERT in a void helper returns from the helper only, not from the test that called
        // it.
        ASSERT_TRUE(store.open());
        store.runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
        ASSERT_TRUE(store.flush());
    }
    // Many distinct targets: the record spreads over many pages.
    static void fill(RecordStore &store, int count, int from = 0) {
        // Each item is "字" followed by the loop index, so calls with ranges that do not overlap
        // never repeat an item; fill(store, 100, 200) answers 字200 through 字299.
        for (int i = from; i < from + count; ++i) {
            const std::string item = "字" + std::to_string(i);
            store.targetAnswered(target(Exercise::Level4, item, false, "错"));
        }
    }
};

// Builds the whole message the store shows for a set-aside file: fixed text, then the aside file's
// name, then closing text. The tests compare the full message lists, so the form must match
// exactly.
std::string asideMessage(const std::string &asideName) {
    return std::string(kRecordSetAside) + asideName + std::string(kRecordSetAsideEnd);
}

// The unwritable-folder message, built the same way around the folder's path.
std::string unwritableMessage(const std::string &folder) {
    return std::string(kRecordUnwritable) + folder + std::string(kRecordUnwritableEnd);
}

} // namespace

// Whatever lies at the path that is no record of this program is renamed
// with the date, never deleted, and a new record begins.
TEST_F(RecordFailureTest, AFileThatIsNoRecordIsSetAsideAndANewOneBegins) {
    // Each case leaves a different file at path that is not a record of this program. The loop
    // resets the folder and the shown messages before each case, so no case sees another's aside
    // file.
    const struct {
        const char *what;
        std::function<void(const std::string &)> make;
    } cases[] = {
        {"text", [](const std::string &p) { writeBytes(p, std::string(5000, 'x') + "\n"); }},
        {"a record cut short",
         [this](const std::string &p) {
             // A real record is written first, then cut to its first 1000 bytes.
             makeRecord();
             writeBytes(p, readBytes(p).substr(0, 1000));
         }},
        {"another program's database",
         [](const std::string &p) {
             // The loop has just removed the folder, so it is made again before the foreign
             // database is created in it.
             fs::create_directories(fs::path(p).parent_path());
             sql::Database db = rawOpen(p);
             db.exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folderPath);
        messages.shown.clear();
        c.make(path);
        // Kept so the check below can show that the aside file holds exactly these bytes, moved
        // rather than rewritten.
        const std::string before = readBytes(path);

        auto store = makeStore();
        ASSERT_TRUE(store->open());
        // The aside name is path plus ".damaged-" and the fixture clock's day.
        const std::string aside = path + ".damaged-2025-03-10";
        EXPECT_EQ(readBytes(aside), before);
        // The message names only the aside file, not its full path.
        EXPECT_EQ(messages.shown, std::vector{asideMessage("record.sqlite3.damaged-2025-03-10")});

        // The new record takes a run at once, and writing it adds no second message.
        store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
        EXPECT_EQ(store->todayFigures().exercises.size(), 1u);
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

// An aside file from earlier the same day is already there, so the new one gets "-2" added and the
// first keeps its content.
TEST_F(RecordFailureTest, ASecondDamagedFileOnOneDayGetsANameOfItsOwn) {
    writeBytes(path + ".damaged-2025-03-10", "the first");
    writeBytes(path, std::string(5000, 'y'));
    auto store = makeStore();
    ASSERT_TRUE(store->open());
    EXPECT_EQ(readBytes(path + ".damaged-2025-03-10"), "the first");
    EXPECT_EQ(readBytes(path + ".damaged-2025-03-10-2"), std::string(5000, 'y'));
    EXPECT_EQ(messages.shown, std::vector{asideMessage("record.sqlite3.damaged-2025-03-10-2")});
}

// Damage inside the file shows only when a write reaches it: the batch then
// goes into a new record, nothing of it lost.
TEST_F(RecordFailureTest, DamageFoundWhileWritingSetsTheFileAsideAndKeepsTheBatch) {
    {
        RecordStore store(path, clock, messages);
        ASSERT_TRUE(store.open());
        fill(store, 3000);
        ASSERT_TRUE(store.flush());
    }
    // Every byte after the first 4096 is overwritten. The first page stays whole, so opening
    // succeeds and the damage shows only when a flush reaches the broken pages.
    std::string bytes = readBytes(path);
    // More than eight pages are needed so that enough of the record lies past the first page to be
    // damaged; the 3000 targets above make sure of that.
    ASSERT_GT(bytes.size(), 8 * 4096u);
    for (std::size_t i = 4096; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(0x55);
    writeBytes(path, bytes);

    auto store = makeStore();
    ASSERT_TRUE(store->open()); // the first page is whole
    EXPECT_TRUE(messages.shown.empty());
    // 字5000 and 字5001 are not among the first 3000 items, so the fresh record ends up with exactly
    // these 2 answer_day rows.
    fill(*store, 2, 5000);
    EXPECT_TRUE(store->flush());
    // The file moved aside is byte for byte the damaged one.
    EXPECT_EQ(readBytes(path + ".damaged-2025-03-10"), bytes);
    EXPECT_EQ(messages.shown, std::vector{asideMessage("record.sqlite3.damaged-2025-03-10")});
    EXPECT_EQ(rawCount(path, "answer_day"), 2);
    EXPECT_TRUE(store->recording());
}

TEST_F(RecordFailureTest, ARecordOfANewerVersionIsLeftAsItIs) {
    makeRecord();
    // A user_version beyond any version the store's steps reach marks a record of a newer program.
    rawOpen(path).exec("PRAGMA user_version = 99");
    const std::string before = readBytes(path);

    auto store = makeStore();
    EXPECT_FALSE(store->open());
    EXPECT_EQ(messages.shown, std::vector{std::string(kRecordNewer)});
    store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
    // After a failed opening, events are dropped rather than queued.
    EXPECT_EQ(store->queuedEvents(), 0u);
    EXPECT_TRUE(store->todayFigures().exercises.empty());
    // Destroying the store runs any write it makes on closing before the bytes are compared.
    store.reset();
    EXPECT_EQ(readBytes(path), before);
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Another program holds the write lock: the writes wait, the learner is told
// once when it lasts, and everything is written when it goes.
TEST_F(RecordFailureTest, ALockHoldsTheWritesBackUntilItGoes) {
    RecordStore::Options options;
    // A short busy timeout makes each blocked write give up after 20 ms instead of stalling the
    // test.
    options.busyTimeout = 20ms;
    auto store = makeStore(options);
    ASSERT_TRUE(store->open());
    sql::Database other = rawOpen(path);
    // BEGIN IMMEDIATE takes SQLite's write lock and holds it until COMMIT.
    other.exec("BEGIN IMMEDIATE");

    store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
    // The first blocked write keeps the event queued and shows no message.
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->queuedEvents(), 1u);
    EXPECT_TRUE(messages.shown.empty());

    // Once the writes have been held back for more than 30 seconds, the locked message is shown.
    // Another 31 seconds bring no second message, and recording stays on throughout.
    clock.advance(31s);
    store->runEnded({WubiVersion::V86, Exercise::Level2, 60, 30, 28, 2});
    store->flushIfDue();
    EXPECT_EQ(messages.shown, std::vector{std::string(kRecordLocked)});
    clock.advance(31s);
    store->flushIfDue();
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(store->recording());

    other.exec("COMMIT");
    // Three seconds let the next write come due; it then writes both queued runs.
    clock.advance(3s);
    store->flushIfDue();
    EXPECT_EQ(store->queuedEvents(), 0u);
    EXPECT_EQ(rawCount(path, "run"), 2);
}

TEST_F(RecordFailureTest, ALockAtTheOpeningIsWaitedOutLikeOneAtAWrite) {
    // The empty file is locked by another connection before the store opens it. Opening still
    // succeeds, and the run waits in the queue until the lock goes.
    writeBytes(path, "");
    sql::Database other = rawOpen(path);
    other.exec("BEGIN EXCLUSIVE");
    RecordStore::Options options;
    options.busyTimeout = 20ms;
    auto store = makeStore(options);
    EXPECT_TRUE(store->open());
    store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
    store->flushIfDue();
    EXPECT_EQ(store->queuedEvents(), 1u);

    other.exec("ROLLBACK");
    clock.advance(3s);
    store->flushIfDue();
    EXPECT_EQ(store->queuedEvents(), 0u);
    EXPECT_EQ(rawCount(path, "run"), 1);
    // The lock is released within the first write interval, so no message is shown.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordFailureTest, AFolderThatCannotBeMadeStopsRecordingWithOneMessage) {
    // A plain file stands where the record's folder must be made, so the folder cannot be created.
    writeBytes(folder.file("data/wubi-tutor"), "a file where the folder belongs");
    auto store = makeStore();
    EXPECT_FALSE(store->open());
    EXPECT_EQ(messages.shown, std::vector{unwritableMessage(folderPath)});
    // Runs and flushes after the failed opening queue nothing and add no message.
    for (int i = 0; i < 3; ++i) {
        store->runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
        store->flush();
    }
    EXPECT_EQ(store->queuedEvents(), 0u);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(readBytes(folder.file("data/wubi-tutor")), "a file where the folder belongs");
}

TEST_F(RecordFailureTest, AFolderWithoutWritePermissionStopsRecordingWithOneMessage) {
    // Permission bits do not stop root, so this check would prove nothing under root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold root back; the read-only mount test covers it";
    fs::create_directories(folderPath);
    // Read and enter but no write: the folder exists, yet no record can be created in it.
    fs::permissions(folderPath, fs::perms::owner_read | fs::perms::owner_exec);
    auto store = makeStore();
    EXPECT_FALSE(store->open());
    EXPECT_EQ(messages.shown, std::vector{unwritableMessage(folderPath)});
}

// The record on a file system mounted read-only: nothing recorded, said once,
// the file untouched.
TEST_F(RecordFailureTest, AReadOnlyFolderStopsRecordingWithOneMessage) {
    // The lambda runs in a child process, and only its return value comes back as status. Each
    // failed check returns its own number so the parent can tell which one it was; kChildSkipped
    // turns into a skip where no private tmpfs mount can be made.
    const int status = runInChild([&] {
        // A tmpfs of 1 << 20 = 1048576 bytes.
        if (!privateMounts() || !mountTmpfs(folderPath, 1 << 20))
            return kChildSkipped;
        makeRecord();
        const std::string before = readBytes(path);
        // The record is written before the remount, so a file already exists when the store finds
        // the folder read-only.
        if (!remountReadOnly(folderPath))
            return kChildSkipped;
        RecordStore store(path, clock, messages);
        if (store.open())
            return 1;
        store.runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
        store.flush();
        if (messages.shown != std::vector{unwritableMessage(folderPath)})
            return 2;
        return readBytes(path) == before ? 0 : 3;
    });
    if (status == kChildSkipped)
        GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(status, 0);
}

// A full disk, as a small tmpfs: recording stops with one message and what
// was written before stays.
TEST_F(RecordFailureTest, AFullDiskStopsRecordingWithOneMessage) {
    const int status = runInChild([&] {
        // A tmpfs of 256 << 10 = 262144 bytes, small enough to fill.
        if (!privateMounts() || !mountTmpfs(folderPath, 256 << 10))
            return kChildSkipped;
        RecordStore store(path, clock, messages);
        if (!store.open())
            return 1;
        int written = 0;
        // Batches of 100 new items are written until a flush fails and recording stops, at most
        // 1000 batches. written counts the rows up to the last flush that succeeded: if batches 0
        // to 4 succeed, written is 500.
        for (int batch = 0; batch < 1000 && store.recording(); ++batch) {
            fill(store, 100, batch * 100);
            if (store.flush())
                written = (batch + 1) * 100;
        }
        if (store.recording() || written == 0)
            return 2;
        if (messages.shown != std::vector{std::string(kRecordDiskFull)})
            return 3;
        // The row count must equal written, so the failed batch leaves nothing behind. A mismatch
        // is printed because only the exit status reaches the parent.
        const auto rows = rawCount(path, "answer_day");
        if (rows != written)
            std::fprintf(stderr, "%lld rows of %d written\n", static_cast<long long>(rows),
                         written);
        return rows == written ? 0 : 4;
    });
    if (status == kChildSkipped)
        GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(status, 0);
}

// The same where no tmpfs can be mounted: a file size limit (as a quota would)
// makes the writes fail as a full disk does.
TEST_F(RecordFailureTest, AFileSizeLimitStopsRecordingWithOneMessage) {
    const int status = runInChild([&] {
        RecordStore store(path, clock, messages);
        if (!store.open())
            return 1;
        // The first 100 rows are written before any limit is set.
        fill(store, 100);
        if (!store.flush())
            return 2;
        // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending
        // the process.
        std::signal(SIGXFSZ, SIG_IGN);
        // The soft and hard limits are both 262144 bytes.
        const rlimit limit{256 << 10, 256 << 10};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return kChildSkipped;
        // Starting at batch 1 continues the items from 字100, so none repeats the first batch.
        for (int batch = 1; batch < 1000 && store.recording(); ++batch) {
            fill(store, 100, batch * 100);
            store.flush();
        }
        if (store.recording() || messages.shown != std::vector{std::string(kRecordDiskFull)})
            return 3;
        return rawCount(path, "answer_day") >= 100 ? 0 : 4;
    });
    if (status == kChildSkipped)
        GTEST_SKIP() << "no file size limit here";
    EXPECT_EQ(status, 0);
}

// Two tutors on one record, writing as fast as they can: every event of both
// is there.
TEST_F(RecordFailureTest, TwoStoresOnOneFileLoseNothing) {
    constexpr int kBatches = 60;
    constexpr int kPerBatch = 40;
    RecordingMessages messagesA, messagesB;
    const auto tutor = [&](RecordingMessages &said, Exercise exercise) {
        RecordStore store(path, clock, said);
        if (!store.open())
            return;
        for (int batch = 0; batch < kBatches; ++batch) {
            store.runEnded({WubiVersion::V86, exercise, 10, 5, 5, 0});
            for (int i = 0; i < kPerBatch; ++i)
                store.keyJudged({WubiVersion::V86, Exercise::Letters, U'A', U'S'});
            store.targetAnswered(target(exercise, "工", false, "式"));
            store.flush(); // held back by the other's lock now and then: written next time
        }
        while (store.recording() && !store.flush()) {
        }
    };
    makeStore()->open(); // the file and its schema first; then both at once
    std::thread a(tutor, std::ref(messagesA), Exercise::Level1);
    std::thread b(tutor, std::ref(messagesB), Exercise::Level2);
    a.join();
    b.join();
    EXPECT_TRUE(messagesA.shown.empty());
    EXPECT_TRUE(messagesB.shown.empty());
    sql::Database db = rawOpen(path);
    EXPECT_EQ(db.queryInteger("SELECT count(*) FROM run"), 2 * kBatches);
    EXPECT_EQ(db.queryInteger("SELECT sum(times) FROM key_day"), 2 * kBatches * kPerBatch);
    EXPECT_EQ(db.queryInteger("SELECT sum(times) FROM miss"), 2 * kBatches);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The record's small parts: where its file lives, keys, days, CSV.

#include "record/Csv.h"
#include "record/RecordPath.h"
#include "record/RecordStore.h"

#include "RecordTestSupport.h"
#include "support/core/ManualWallClock.h"
#include "support/core/RecordingMessages.h"

#include <gtest/gtest.h>

using namespace wubi;
using namespace wubi::testing;

// An absolute XDG_DATA_HOME wins, and a trailing slash is not doubled. If it is unset, empty or
// relative, the path falls back to home/.local/share. When there is no usable absolute home
// either, the result is an empty path.
TEST(RecordPath, FollowsTheXdgRule) {
    const struct {
        const char *xdgDataHome, *home, *expected;
    } cases[] = {
        {"/data", "/home/li", "/data/wubi-tutor/record.sqlite3"},
        {"/data/", "/home/li", "/data/wubi-tutor/record.sqlite3"},
        {nullptr, "/home/li", "/home/li/.local/share/wubi-tutor/record.sqlite3"},
        {"", "/home/li", "/home/li/.local/share/wubi-tutor/record.sqlite3"},
        {"data", "/home/li",
         "/home/li/.local/share/wubi-tutor/record.sqlite3"}, // relative: ignored
        {"/data", nullptr, "/data/wubi-tutor/record.sqlite3"},
        {nullptr, "li", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(recordFilePath(c.xdgDataHome, c.home), c.expected);
    }
}

// keyOfCharacter maps lower case to upper case and a shifted symbol to the unshifted key it
// shares, such as ':' to ';'. Characters outside the keyboard map to themselves.
TEST(RecordKeys, ATypedCharacterIsRecordedUnderItsKey) {
    const struct {
        char32_t typed, key;
    } cases[] = {{U'a', U'A'}, {U'A', U'A'}, {U'z', U'Z'},  {U';', U';'},
                 {U':', U';'}, {U'!', U'1'}, {U'"', U'\''}, {U'?', U'/'},
                 {U'~', U'`'}, {U' ', U' '}, {U'中', U'中'}};
    for (const auto &c : cases)
        EXPECT_EQ(keyOfCharacter(c.typed), c.key) << static_cast<std::uint32_t>(c.typed);
    EXPECT_EQ(keyName(U' '), "空格");
    EXPECT_EQ(keyName(U'A'), "A");
}

// dayText counts days from 1970-01-01, with negative numbers before it. The clock five hours
// behind UTC shows that today() and localTimeText use the local date and time, not the UTC ones.
TEST(RecordDays, DatesOfDays) {
    EXPECT_EQ(dayText(0), "1970-01-01");
    EXPECT_EQ(dayText(-1), "1969-12-31");
    EXPECT_EQ(dayText(20157), "2025-03-10");
    EXPECT_EQ(dayText(20513), "2026-03-01"); // after a February of 28 days
    ManualWallClock clock;
    clock.setOffset(std::chrono::hours(-5));
    clock.setLocal(2025, 1, 1, 0, 30);
    EXPECT_EQ(clock.today(), 20089);
    EXPECT_EQ(localTimeText(clock, unixSeconds(clock.now())), "2025-01-01 00:30:00");
}

TEST(RecordCsv, FieldsAreQuotedOnlyWhenTheyMustBe) {
    const struct {
        const char *field, *written;
    } cases[] = {
        {"红楼梦", "红楼梦"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
    };
    for (const auto &c : cases) {
        std::string line;
        // Passing true writes the field with no leading comma. A field is quoted only when it
        // holds a comma, quote, LF or CR, and each quote inside it is doubled.
        appendCsvField(line, c.field, true);
        EXPECT_EQ(line, c.written);
    }
    std::string line;
    appendCsvField(line, "1", true);
    appendCsvField(line, "", false);
    appendCsvField(line, "x,y", false);
    // Passing false prefixes a comma, so the empty middle field becomes ",," and the quoted third
    // field follows it.
    EXPECT_EQ(line, "1,,\"x,y\"");
}

TEST(RecordExport, OneFilePerTableWithAHeaderRowAndReadableValues) {
    TempFolder folder;
    ManualWallClock clock; // 2025-03-10 09:00, 8 hours ahead of UTC
    RecordingMessages messages;
    RecordStore store(folder.file("record/record.sqlite3"), clock, messages);
    ASSERT_TRUE(store.open());
    store.articlePageEnded({WubiVersion::V98, "我的\"文章\",第一篇.txt", 3, 120, 100, 95, 5, 47});
    store.targetAnswered(target(Exercise::Level2, "经", false, "红"));
    store.keyJudged({WubiVersion::V86, Exercise::FingeringTest, U' ', U'A'});

    const std::string out = folder.file("export/here");
    // The run row's start time of 08:58 is 120 seconds before the clock's 09:00, matching the
    // run's 120-second duration. The article name contains quotes and a comma, so it is quoted
    // with the quotes doubled. Each row ends in CRLF.
    ASSERT_TRUE(store.exportCsv(out));
    EXPECT_EQ(readBytes(out + "/run.csv"),
              "日期,开始时间,练习,版本,用时（秒）,击键,正确,错误,速度,文章,页\r\n"
              "2025-03-10,2025-03-10 08:58:00,五笔测试,98版,120,100,95,5,47,"
              "\"我的\"\"文章\"\",第一篇.txt\",3\r\n");
    EXPECT_EQ(readBytes(out + "/answer_day.csv"),
              "日期,练习,版本,字词,次数,首次即对,首次即对且未看提示,看过提示,总用时（毫秒）,"
              "计时次数,最后一次首次即对\r\n"
              "2025-03-10,二级,86版,经,1,0,0,0,1000,1,\r\n");
    EXPECT_EQ(readBytes(out + "/miss.csv"), "版本,字词,打成,次数,第一次,最近一次\r\n"
                                            "86版,经,红,1,2025-03-10,2025-03-10 09:00:00\r\n");
    EXPECT_EQ(readBytes(out + "/key_day.csv"), "日期,练习,版本,应按的键,按下的键,次数\r\n"
                                               "2025-03-10,指法测试,86版,空格,A,1\r\n");
    EXPECT_TRUE(messages.shown.empty());

    // A folder that cannot be made: said, and false.
    writeBytes(folder.file("blocked"), "a file");
    // A file sitting where the export folder must be created makes the export fail. It returns
    // false and shows exactly one message.
    EXPECT_FALSE(store.exportCsv(folder.file("blocked/export")));
    EXPECT_EQ(messages.shown.size(), 1u);
}

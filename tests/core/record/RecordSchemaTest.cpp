// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordSchema.h"
#include "record/RecordStore.h"
#include "record/RecordTexts.h"

#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

using namespace wubi;
using namespace wubi::testing;

namespace {

struct Fixture {
    int version;
    std::string sqlFile;
};

// Every record/fixtures/record-v<N>.sql: a file of each schema version there was.
std::vector<Fixture> fixtures() {
    std::vector<Fixture> found;
    const std::regex name(R"(record-v(\d+)\.sql)");
    for (const auto &entry : fs::directory_iterator(WUBI_RECORD_FIXTURES)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name))
            found.push_back({std::stoi(match[1]), entry.path().string()});
    }
    std::sort(found.begin(), found.end(),
              [](const Fixture &a, const Fixture &b) { return a.version < b.version; });
    return found;
}

void buildFromSql(const std::string &path, const std::string &sqlFile) {
    fs::create_directories(fs::path(path).parent_path());
    rawOpen(path).exec(readBytes(sqlFile).c_str());
}

// The schema as SQLite keeps it: what each version's steps made.
std::vector<std::string> schemaOf(const std::string &path) {
    sql::Database db = rawOpen(path);
    sql::Statement rows(db.handle(), "SELECT type || ' ' || name || ': ' || coalesce(sql, '') "
                                     "FROM sqlite_schema ORDER BY name");
    std::vector<std::string> schema;
    while (rows.step())
        schema.emplace_back(rows.text(0));
    schema.push_back("application_id " + std::to_string(db.queryInteger("PRAGMA application_id")));
    schema.push_back("user_version " + std::to_string(db.queryInteger("PRAGMA user_version")));
    return schema;
}

// The clock is on 2025-03-10, the fixtures' day.
using RecordSchemaTest = RecordFileTest;

// The figures every fixture holds, read through the store.
void expectFixtureFigures(RecordStore &store) {
    const auto series = store.progress(WubiVersion::V86, RecordRange::Everything);
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].exercise, Exercise::Level1);
    EXPECT_EQ(series[0].days[0].correct, 54);
    EXPECT_EQ(series[1].exercise, Exercise::ArticleTest);
    const auto book = store.missedBook(WubiVersion::V86);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book[0].text, "工");
    EXPECT_EQ(book[0].timesMissed, 2);
    // Right once that day, but before its latest miss.
    const auto items = store.reviewItems(WubiVersion::V86);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].answers.size(), 1u);
    EXPECT_EQ(items[0].answers[0].day, 20157);
    EXPECT_FALSE(items[0].answers[0].rightFirstTry);
    const auto keys = store.keyFigures(RecordRange::Everything);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].right, 5);
    EXPECT_EQ(keys[0].mostWrong, U'S');
    EXPECT_EQ(store.todayFigures().exercises.size(), 2u);
}

} // namespace

TEST_F(RecordSchemaTest, EveryOlderVersionOpensWithItsRecordWhole) {
    const auto all = fixtures();
    ASSERT_FALSE(all.empty());
    for (const Fixture &fixture : all) {
        SCOPED_TRACE(fixture.sqlFile);
        fs::remove_all(folderPath);
        buildFromSql(path, fixture.sqlFile);
        RecordStore store(path, clock, messages);
        ASSERT_TRUE(store.open());
        expectFixtureFigures(store);
        store.runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
        EXPECT_EQ(store.todayFigures().exercises[0].runs, 2);
        EXPECT_EQ(rawOpen(path).queryInteger("PRAGMA user_version"), recordSchemaVersion());
    }
    EXPECT_TRUE(messages.shown.empty());
}

// A shipped step never changes: the steps make exactly what the newest
// fixture holds, so a change to the schema has to come as a new step (and a
// new fixture).
TEST_F(RecordSchemaTest, TheStepsMakeTheNewestFixturesSchema) {
    const Fixture newest = fixtures().back();
    ASSERT_EQ(newest.version, recordSchemaVersion());
    buildFromSql(folder.file("fixture.sqlite3"), newest.sqlFile);
    RecordStore store(path, clock, messages);
    ASSERT_TRUE(store.open());
    EXPECT_EQ(schemaOf(path), schemaOf(folder.file("fixture.sqlite3")));
}

// The mechanism with a step beyond the current ones: a version-1 file is
// brought to version 2 with its rows, and a fresh file runs every step.
TEST_F(RecordSchemaTest, AFileIsBroughtForwardStepByStep) {
    std::vector<SchemaStep> steps(recordSchemaSteps().begin(), recordSchemaSteps().end());
    const int next = recordSchemaVersion() + 1;
    steps.push_back({next, "ALTER TABLE run ADD COLUMN device TEXT NOT NULL DEFAULT '';"
                           "UPDATE run SET device = 'before';"});
    RecordStore::Options options;
    options.schema = steps;

    buildFromSql(path, fixtures().back().sqlFile);
    {
        RecordStore store(path, clock, messages, options);
        ASSERT_TRUE(store.open());
        expectFixtureFigures(store);
        store.runEnded({WubiVersion::V86, Exercise::Level1, 60, 30, 28, 2});
        ASSERT_TRUE(store.flush());
    }
    sql::Database db = rawOpen(path);
    EXPECT_EQ(db.queryInteger("PRAGMA user_version"), next);
    EXPECT_EQ(db.queryInteger("SELECT count(*) FROM run WHERE device = 'before'"), 2);
    EXPECT_EQ(db.queryInteger("SELECT count(*) FROM run WHERE device = ''"), 1);

    const std::string fresh = folder.file("fresh/record.sqlite3");
    RecordStore store(fresh, clock, messages, options);
    ASSERT_TRUE(store.open());
    EXPECT_EQ(rawOpen(fresh).queryInteger("PRAGMA user_version"), next);
    EXPECT_EQ(rawOpen(fresh).queryInteger("PRAGMA application_id"), kRecordApplicationId);
    EXPECT_TRUE(messages.shown.empty());
}

// A step that fails leaves the file as it was, at its version: the program
// records nothing this time and the next one can try again.
TEST_F(RecordSchemaTest, AFailedStepLeavesTheFileAtItsVersion) {
    std::vector<SchemaStep> steps(recordSchemaSteps().begin(), recordSchemaSteps().end());
    steps.push_back({recordSchemaVersion() + 1, "ALTER TABLE run ADD COLUMN device TEXT;"
                                                "ALTER TABLE no_such_table ADD COLUMN x TEXT;"});
    RecordStore::Options options;
    options.schema = steps;
    buildFromSql(path, fixtures().back().sqlFile);
    const auto before = schemaOf(path);
    {
        RecordStore store(path, clock, messages, options);
        EXPECT_FALSE(store.open());
    }
    EXPECT_EQ(messages.shown, std::vector{std::string(kRecordFailed)});
    EXPECT_EQ(schemaOf(path), before);
    RecordStore store(path, clock, messages);
    ASSERT_TRUE(store.open());
    expectFixtureFigures(store);
}

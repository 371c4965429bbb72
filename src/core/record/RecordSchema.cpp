// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordSchema.h"

#include "record/Sqlite.h"

#include <array>
#include <string>

namespace wubi {

namespace {

// Days are the learner's local days since 1970-01-01; moments are unix
// seconds; editions 0 (86) and 1 (98); exercises the Exercise numbers.
//
// run: one exercise run or page with its figures (speed as the article test
// showed it; article and page only for the article test).
// answer_day: per character or phrase asked, per day and exercise: how often
// it was asked, right at the first commit, right at the first commit without
// a hint, with a hint, the time to the right commit, and the moment of the
// day's last right first commit (0 without one: the review schedule asks
// whether one came after a miss). Per day rather than per answer: a year of
// daily practice stays near 20 MB, where one row per answer would not.
// miss: what was typed instead of an item, how often, its first and last day
// and the moment of the last; the missed-characters book is this table.
// key_day: per day, exercise and asked key, how often each key was pressed.
// review_item (from version 2): per item in the book, what the review
// schedule reads from the two tables above, kept as they are written so the
// book opens without walking a year of answer days: the day and moment of
// its latest miss (the largest of its miss rows'), whether a right first
// commit came later that day, and the later days with a right first commit,
// in decimal separated by commas (a day may repeat; empty for none).
constexpr const char *kVersion1 = R"sql(
CREATE TABLE run (
    id INTEGER PRIMARY KEY,
    exercise INTEGER NOT NULL,
    edition INTEGER NOT NULL,
    day INTEGER NOT NULL,
    started INTEGER NOT NULL,
    seconds INTEGER NOT NULL,
    strokes INTEGER NOT NULL,
    correct INTEGER NOT NULL,
    errors INTEGER NOT NULL,
    speed INTEGER,
    article TEXT,
    page INTEGER
) STRICT;
CREATE INDEX run_by_day ON run (day, exercise);
CREATE TABLE answer_day (
    edition INTEGER NOT NULL,
    item TEXT NOT NULL,
    day INTEGER NOT NULL,
    exercise INTEGER NOT NULL,
    answers INTEGER NOT NULL,
    first_right INTEGER NOT NULL,
    unaided INTEGER NOT NULL,
    hinted INTEGER NOT NULL,
    ms_total INTEGER NOT NULL,
    timed INTEGER NOT NULL,
    last_right INTEGER NOT NULL,
    PRIMARY KEY (edition, item, day, exercise)
) STRICT, WITHOUT ROWID;
CREATE TABLE miss (
    edition INTEGER NOT NULL,
    item TEXT NOT NULL,
    typed TEXT NOT NULL,
    times INTEGER NOT NULL,
    first_day INTEGER NOT NULL,
    last_day INTEGER NOT NULL,
    last_seen INTEGER NOT NULL,
    PRIMARY KEY (edition, item, typed)
) STRICT, WITHOUT ROWID;
CREATE TABLE key_day (
    day INTEGER NOT NULL,
    exercise INTEGER NOT NULL,
    edition INTEGER NOT NULL,
    expected INTEGER NOT NULL,
    pressed INTEGER NOT NULL,
    times INTEGER NOT NULL,
    PRIMARY KEY (day, exercise, edition, expected, pressed)
) STRICT, WITHOUT ROWID;
)sql";

// The book's review items, made from the rows a version-1 file holds.
constexpr const char *kVersion2 = R"sql(
CREATE TABLE review_item (
    edition INTEGER NOT NULL,
    item TEXT NOT NULL,
    miss_day INTEGER NOT NULL,
    miss_moment INTEGER NOT NULL,
    right_after INTEGER NOT NULL,
    right_days TEXT NOT NULL,
    PRIMARY KEY (edition, item)
) STRICT, WITHOUT ROWID;
INSERT INTO review_item
SELECT edition, item, day, moment,
    coalesce((SELECT max(a.last_right) FROM answer_day AS a
              WHERE a.edition = book.edition AND a.item = book.item AND a.day = book.day)
             > book.moment, 0),
    coalesce((SELECT group_concat(DISTINCT a.day) FROM answer_day AS a
              WHERE a.edition = book.edition AND a.item = book.item AND a.day > book.day
                    AND a.first_right > 0), '')
FROM (SELECT edition, item, max(last_day) AS day, max(last_seen) AS moment FROM miss
      GROUP BY edition, item) AS book;
)sql";

constexpr std::array<SchemaStep, 2> kSteps = {{{1, kVersion1}, {2, kVersion2}}};

} // namespace

std::span<const SchemaStep> recordSchemaSteps() {
    return kSteps;
}

int recordSchemaVersion() {
    return kSteps.back().version;
}

RecordFileKind inspectRecordFile(sql::Database &db, int latest) {
    // Reading the header is what finds a file that is no database.
    const std::int64_t application = db.queryInteger("PRAGMA application_id");
    const std::int64_t version = db.queryInteger("PRAGMA user_version");
    const std::int64_t objects = db.queryInteger("SELECT count(*) FROM sqlite_schema");
    if (application == 0 && version == 0 && objects == 0)
        return RecordFileKind::Empty;
    if (application != kRecordApplicationId)
        return RecordFileKind::Foreign;
    return version > latest ? RecordFileKind::Newer : RecordFileKind::Record;
}

void migrateRecordFile(sql::Database &db, std::span<const SchemaStep> steps) {
    sql::WriteTransaction transaction(db);
    // Read under the lock: another program may have migrated meanwhile.
    const std::int64_t from = db.queryInteger("PRAGMA user_version");
    bool changed = false;
    for (const SchemaStep &step : steps) {
        if (step.version <= from)
            continue;
        db.exec(step.sql);
        db.exec(("PRAGMA user_version = " + std::to_string(step.version)).c_str());
        changed = true;
    }
    if (changed)
        db.exec(("PRAGMA application_id = " + std::to_string(kRecordApplicationId)).c_str());
    transaction.commit();
}

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

namespace wubi {

namespace sql {
class Database;
}

// One step of the record file's schema: the SQL that brings a file of the
// previous version to `version` (version 1 starts from an empty file).
struct SchemaStep {
    int version;
    const char *sql;
};

// Marks the file as a record of this program (PRAGMA application_id), so a
// foreign database at the path is never taken for one.
inline constexpr std::int32_t kRecordApplicationId = 0x57554249; // "WUBI"

// Every step so far, oldest first. A new version appends a step; a step once
// shipped never changes, because files of that version exist.
std::span<const SchemaStep> recordSchemaSteps();
int recordSchemaVersion();

enum class RecordFileKind {
    Empty,   // a new or empty file: the steps create everything
    Record,  // this program's record at the current version or an older one
    Newer,   // this program's record, written by a newer version
    Foreign, // a database of something else
};

// What the open file holds, judged against `latest`. Throws sql::Error when
// it is not a database at all (SQLITE_NOTADB) or damaged (SQLITE_CORRUPT).
RecordFileKind inspectRecordFile(sql::Database &db, int latest);

// Runs the steps past the file's user_version in one write transaction and
// sets user_version (and the application id) with them, so a file is at one
// version or the next, never between. Another program opening the same file at
// the same moment waits on the lock and then finds nothing left to do.
void migrateRecordFile(sql::Database &db, std::span<const SchemaStep> steps);

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The store's open file and the statements every write uses; shared by the
// store's source files only.

#include "record/RecordStore.h"
#include "record/Sqlite.h"

namespace wubi {

constexpr int editionCode(WubiVersion edition) {
    return edition == WubiVersion::V98 ? 1 : 0;
}

constexpr int exerciseCode(Exercise exercise) {
    return static_cast<int>(exercise);
}

struct RecordStore::Connection {
    sql::Database db;
    sql::Statement insertRun, upsertAnswer, upsertMiss, upsertKey;
    // The book's review rows, kept with the answers and misses.
    sql::Statement noteRight, recountReviewItem;
};

} // namespace wubi

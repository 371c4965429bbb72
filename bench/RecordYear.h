// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A year of a learner's daily practice, generated into a record file through
// the store, as the sessions would report it: for the record's benchmarks.

#include "support/core/ManualWallClock.h"

#include <cstdint>
#include <string>

namespace wubi::bench {

struct RecordYearSize {
    std::int64_t events = 0;
    std::int64_t fileBytes = 0;
};

// 365 days from 2025-01-01: each day an hour of code lessons (level 1 to
// phrases) and an hour of article pages, plus ten minutes of letters and a
// fingering-test page; the learner gets faster and makes fewer mistakes
// through the year. Deterministic. Leaves `clock` on the evening of the last day.
RecordYearSize generateRecordYear(const std::string &path, testing::ManualWallClock &clock);

// The generated year at `path`, made once and kept (it takes seconds to make);
// `clock` is set to its last evening either way.
RecordYearSize recordYearFile(const std::string &path, testing::ManualWallClock &clock);

} // namespace wubi::bench

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The order of the missed-characters book: what the learner gets wrong most
// often first.

#include <cstdint>
#include <string>
#include <vector>

namespace wubi {

// A character or phrase as the record counts it for one source (the code
// lessons, the article test).
struct MissedRow {
    std::string text;
    int timesMissed = 0;
    std::int64_t lastSeen = 0; // when it was last asked; any unit that grows with time
    std::string typedInstead;  // what was committed instead most often; empty when unknown
};

// Rows of one text are merged first: their misses add up, the latest last
// seen stands, and what was typed instead comes from the row with the most
// misses (the latest seen of equals) that says. Texts never missed are left out. Then the most
// missed come first, ties going to the most recently seen, then to the text in code-point order, so
// the same record always gives the same book.
std::vector<MissedRow> rankMissedBook(std::vector<MissedRow> rows);

} // namespace wubi

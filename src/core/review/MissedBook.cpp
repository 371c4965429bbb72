// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/MissedBook.h"

#include <algorithm>
#include <tuple>

namespace wubi {

std::vector<MissedRow> rankMissedBook(std::vector<MissedRow> rows) {
    // Grouped by text; in each group the row with the most misses first, the
    // latest seen of those before the others.
    std::sort(rows.begin(), rows.end(), [](const MissedRow &a, const MissedRow &b) {
        return std::tie(a.text, b.timesMissed, b.lastSeen) <
               std::tie(b.text, a.timesMissed, a.lastSeen);
    });
    std::vector<MissedRow> book;
    for (MissedRow &row : rows) {
        if (row.timesMissed <= 0)
            continue;
        if (!book.empty() && book.back().text == row.text) {
            MissedRow &merged = book.back();
            merged.timesMissed += row.timesMissed;
            merged.lastSeen = std::max(merged.lastSeen, row.lastSeen);
            if (merged.typedInstead.empty())
                merged.typedInstead = std::move(row.typedInstead);
        } else {
            book.push_back(std::move(row));
        }
    }
    // UTF-8 compares byte by byte in code-point order.
    std::sort(book.begin(), book.end(), [](const MissedRow &a, const MissedRow &b) {
        return std::tie(b.timesMissed, b.lastSeen, a.text) <
               std::tie(a.timesMissed, a.lastSeen, b.text);
    });
    return book;
}

} // namespace wubi

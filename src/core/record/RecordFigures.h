// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the record window reads: plain figures, computed by the store.

#include "record/RecordEvents.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wubi {

// The span of days a chart shows, ending today.
enum class RecordRange { Week, Month, Everything };

// The first day of `range` when it ends on `today`; none for Everything.
constexpr std::optional<int> rangeFirstDay(RecordRange range, int today) {
    switch (range) {
    case RecordRange::Week:
        return today - 6;
    case RecordRange::Month:
        return today - 29;
    case RecordRange::Everything:
        break;
    }
    return std::nullopt;
}

// One exercise on one day: its runs (or pages) summed.
struct DayFigures {
    int day = 0; // localDay
    int runs = 0;
    std::int64_t seconds = 0;
    std::int64_t strokes = 0; // keystrokes, characters compared or keys typed
    std::int64_t correct = 0;

    // Right entries per minute: 字/分 when the exercise asks characters, else 键/分.
    double speed() const { return seconds > 0 ? static_cast<double>(correct) * 60.0 / seconds : 0; }
    // Percent of the entries that were right; 0 without entries.
    double accuracy() const {
        return strokes > 0 ? static_cast<double>(correct) * 100.0 / strokes : 0;
    }
};

// A chart's line: the days with practice, in order (days without are gaps,
// not zeros), and the best of them.
struct ProgressSeries {
    Exercise exercise{};
    std::vector<DayFigures> days;
    int bestSpeed = -1;    // index into days, -1 when no day has any time
    int bestAccuracy = -1; // index into days, -1 when no day has any entry
};

// One key of the keyboard lessons and fingering windows.
struct KeyFigures {
    char32_t key = 0; // as KeyJudged names keys
    std::int64_t right = 0;
    std::int64_t wrong = 0; // presses of another key when this one was asked
    char32_t mostWrong = 0; // the key pressed instead most often; 0 when none
    std::int64_t mostWrongTimes = 0;

    double errorRate() const {
        return right + wrong > 0 ? static_cast<double>(wrong) / (right + wrong) : 0;
    }
};

struct ExerciseToday {
    Exercise exercise{};
    int runs = 0;
    std::int64_t seconds = 0;
    std::int64_t strokes = 0;
    std::int64_t correct = 0;
    std::int64_t errors = 0;
};

struct TodayFigures {
    std::int64_t seconds = 0; // time practised
    std::int64_t strokes = 0;
    std::vector<ExerciseToday> exercises; // in Exercise order
};

} // namespace wubi

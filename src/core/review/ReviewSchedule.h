// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When the review drill asks a character again: Leitner boxes over the
// character's answers, worked out afresh from its whole history each time, so
// nothing but the answers themselves needs to be stored.
//
// The rule, one day at a time (days are whole local days, numbered):
// - A day with a miss (a first try that was wrong) puts the character in the
//   book, in box 1. It stays due that day until it is typed right at the first
//   try; once it is, it waits one day.
// - A day on which it is answered right at the first try and never missed
//   moves it up one box: box 2 waits 2 days, box 3 waits 4 days. Two right
//   answers on one day count once.
// - The third such day since its last miss takes it out of the book. A later
//   miss brings it back, in box 1.
// Right answers before its first miss, or after it left, change nothing.
// Every answer counts, whether the review drill or a lesson asked.

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace wubi {

struct ReviewAnswer {
    int day = 0;                // day number
    bool rightFirstTry = false; // its first commit was right
};

inline constexpr int kBoxIntervals[] = {1, 2, 4}; // days a box waits, box 1 first
inline constexpr int kRightDaysToLeave = 3;

enum class BookStanding {
    NeverMissed, // not in the book
    InBook,
    Left, // answered right on enough days since its last miss
};

struct ReviewState {
    BookStanding standing = BookStanding::NeverMissed;
    int box = 0;          // 1 to 3 in the book, 0 otherwise
    int intervalDays = 0; // what its box waits
    int dueDay = 0;       // in the book: the day it is asked again
    int rightDays = 0;    // days right at the first try since its last miss

    bool dueOn(int today) const { return standing == BookStanding::InBook && dueDay <= today; }
};

// The character's state on `today` from its answers, in the order they were
// given within a day; answers after `today` are not counted yet.
ReviewState reviewState(std::span<const ReviewAnswer> answers, int today);

struct ReviewItem {
    std::string text; // the character or phrase
    std::vector<ReviewAnswer> answers;
};

struct ReviewPlan {
    std::vector<ReviewState> states; // one per item, in the items' order
    // Indices of the items due today, in the order to ask them: the longest
    // overdue first, then the lower box, then the items' order.
    std::vector<std::size_t> due;
    std::size_t inBook = 0;
};

ReviewPlan planReview(std::span<const ReviewItem> items, int today);

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
// The review schedule, day by day: for each history, the state it gives on
// each day, written as a string with one letter per day from day 0.

#include "review/ReviewSchedule.h"

#include <gtest/gtest.h>

using namespace wubi;

namespace {

// A history written day by day: answers of one day are letters ('r' right at
// the first try, 'x' missed, in the order given), days are separated by
// spaces, '.' is a day with no answer.
std::vector<ReviewAnswer> history(std::string_view days) {
    std::vector<ReviewAnswer> answers;
    int day = 0;
    for (char c : days) {
        if (c == ' ')
            ++day;
        else if (c == 'r' || c == 'x')
            answers.push_back({day, c == 'r'});
    }
    return answers;
}

// The schedule as the learner meets it: one letter per day, the state at the
// start of that day (the answers of the days before): 'D' due, '1'..'3' the
// box while it waits, 'L' left the book, '-' never missed.
std::string dayByDay(const std::vector<ReviewAnswer> &answers, int days) {
    std::string out;
    for (int today = 0; today < days; ++today) {
        std::vector<ReviewAnswer> before;
        for (const ReviewAnswer &a : answers)
            if (a.day < today)
                before.push_back(a);
        const ReviewState s = reviewState(before, today);
        if (s.standing == BookStanding::NeverMissed)
            out += '-';
        else if (s.standing == BookStanding::Left)
            out += 'L';
        else if (s.dueOn(today))
            out += 'D';
        else
            out += static_cast<char>('0' + s.box);
    }
    return out;
}

std::vector<std::string> texts(const std::vector<ReviewItem> &items,
                               const std::vector<std::size_t> &indices) {
    std::vector<std::string> out;
    for (std::size_t i : indices)
        out.push_back(items[i].text);
    return out;
}

} // namespace

TEST(ReviewSchedule, DayByDay) {
    struct Case {
        const char *name;
        const char *history;
        const char *states;
    };
    const Case cases[] = {
        {"right before any miss: not in the book", "r r r", "---"},
        {"missed, never answered again: due every day", "x", "-DDD"},
        {"missed then right the same day: due tomorrow", "xr", "-D"},
        {"answered on each due day: waits 1, 2, 4, then leaves", "xr r . r . . . r", "-D2D333DL"},
        {"a day with a miss counts no right day", "xr r r", "-D23"},
        {"late answers count the day they come", "x . . . . r . r . . . r", "-DDDDD2D333DL"},
        {"early answers count too", "x r r r", "-D23L"},
        {"two right answers on one day count once", "x rr rr rrr", "-D23L"},
        {"a miss sends it back to box 1", "x r . x r . r", "-D2DD2D3"},
        {"right then missed on one day: still due", "x r . rx", "-D2DD"},
        {"back in the book after leaving", "x r r r x . r", "-D23LDD2"},
        {"right after leaving changes nothing", "x r r r r", "-D23LL"},
    };
    for (const auto &c : cases) {
        const std::string states = c.states;
        EXPECT_EQ(dayByDay(history(c.history), static_cast<int>(states.size())), states)
            << c.name << " [" << c.history << "]";
    }
}

// Today's answers count at once: what the day ended on decides.
TEST(ReviewSchedule, TodaysAnswersCount) {
    struct Case {
        const char *today;
        bool due;
    };
    const Case cases[] = {{"x", true}, {"xr", false}, {"xrx", true}, {"rx", true}, {"xrr", false}};
    for (const auto &c : cases)
        EXPECT_EQ(reviewState(history(c.today), 0).dueOn(0), c.due) << c.today;
}

TEST(ReviewSchedule, StateFigures) {
    const ReviewState s = reviewState(history("x r . r"), 3);
    EXPECT_EQ(s.standing, BookStanding::InBook);
    EXPECT_EQ(s.box, 3);
    EXPECT_EQ(s.intervalDays, 4);
    EXPECT_EQ(s.dueDay, 7);
    EXPECT_EQ(s.rightDays, 2);
}

// Answers come from several tables of the record, not in day order; within a
// day their order is kept. Answers after today are not counted yet.
TEST(ReviewSchedule, AnswersInAnyDayOrder) {
    const std::vector<ReviewAnswer> mixed = {{3, true}, {1, true}, {1, false}, {2, true}};
    EXPECT_EQ(dayByDay(mixed, 6), "--D233");
    EXPECT_TRUE(reviewState(mixed, 1).dueOn(1)); // day 1 ended on its miss
    const std::vector<ReviewAnswer> future = {{0, false}, {9, true}};
    EXPECT_TRUE(reviewState(future, 5).dueOn(5));
}

TEST(ReviewSchedule, PlanListsWhatIsDueInAskingOrder) {
    const std::vector<ReviewItem> items = {
        {"never missed", history("r r")},
        {"left", history("x r r r")},
        {"overdue", history("x")},
        {"box 2, due day 5", history(". . x r")},
        {"box 1, due day 4", history(". . . xr")},
        {"missed on day 4", history(". . . . x")},
        {"box 1, due day 5", history(". . . . xr")},
        {"answered on day 5", history(". . x r . r")},
    };
    const ReviewPlan day4 = planReview(items, 4);
    EXPECT_EQ(texts(items, day4.due),
              (std::vector<std::string>{"overdue", "box 1, due day 4", "missed on day 4"}));
    EXPECT_EQ(day4.inBook, 6u);
    ASSERT_EQ(day4.states.size(), items.size());
    EXPECT_EQ(day4.states[0].standing, BookStanding::NeverMissed);
    EXPECT_EQ(day4.states[1].standing, BookStanding::Left);

    // The longest overdue first; on one due day the lower box first.
    const ReviewPlan day5 = planReview(items, 5);
    EXPECT_EQ(texts(items, day5.due),
              (std::vector<std::string>{"overdue", "box 1, due day 4", "missed on day 4",
                                        "box 1, due day 5", "box 2, due day 5"}));
}

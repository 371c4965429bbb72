// SPDX-License-Identifier: GPL-3.0-or-later
#include "review/ReviewSchedule.h"

#include <algorithm>

namespace wubi {

// Answers dated after `today` are dropped, so a plan for an earlier day ignores later history.
ReviewState reviewState(std::span<const ReviewAnswer> answers, int today) {
    std::vector<ReviewAnswer> sorted;
    sorted.reserve(answers.size());
    for (const ReviewAnswer &a : answers)
        if (a.day <= today)
            sorted.push_back(a);
    // Within a day the given order stands: it decides what the day ended on.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ReviewAnswer &a, const ReviewAnswer &b) { return a.day < b.day; });

    ReviewState state;
    // Each pass consumes one day's answers. `missed` is set if any of them was wrong, and
    // `endedRight` takes the last one. For example, wrong then right on day 10 gives box 1, due on
    // day 11, while a day with only a wrong answer leaves it due on day 10.
    for (std::size_t at = 0; at < sorted.size();) {
        const int day = sorted[at].day;
        bool missed = false;
        bool endedRight = false;
        for (; at < sorted.size() && sorted[at].day == day; ++at) {
            missed = missed || !sorted[at].rightFirstTry;
            endedRight = sorted[at].rightFirstTry;
        }
        if (missed) {
            state.standing = BookStanding::InBook;
            state.box = 1;
            state.rightDays = 0;
            state.intervalDays = kBoxIntervals[0];
            state.dueDay = endedRight ? day + state.intervalDays : day;
        } else if (state.standing == BookStanding::InBook) {
            ++state.rightDays;
            if (state.rightDays >= kRightDaysToLeave) {
                state = {BookStanding::Left, 0, 0, 0, state.rightDays};
            } else {
                state.box = state.rightDays + 1;
                state.intervalDays = kBoxIntervals[state.box - 1];
                state.dueDay = day + state.intervalDays;
            }
        }
    }
    return state;
}

ReviewPlan planReview(std::span<const ReviewItem> items, int today) {
    ReviewPlan plan;
    plan.states.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        plan.states.push_back(reviewState(items[i].answers, today));
        const ReviewState &s = plan.states.back();
        if (s.standing == BookStanding::InBook)
            ++plan.inBook;
        if (s.dueOn(today))
            plan.due.push_back(i);
    }
    // An earlier dueDay means longer overdue. The stable sort keeps the items' order among equal
    // day and box.
    std::stable_sort(plan.due.begin(), plan.due.end(), [&](std::size_t a, std::size_t b) {
        const ReviewState &x = plan.states[a];
        const ReviewState &y = plan.states[b];
        return x.dueDay != y.dueDay ? x.dueDay < y.dueDay : x.box < y.box;
    });
    return plan;
}

} // namespace wubi

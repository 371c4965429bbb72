// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/RandomSource.h"
#include "practice/PracticeBoard.h"
#include "practice/drills/CodeDrill.h"
#include "record/RecordEvents.h"
#include "scoring/Stopwatch.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wubi {

// One round of the review drill: the characters due today asked one after the
// other, typed through the input method into a box that works as the level-1
// lesson's (the same CodeDrill, its counting and its F1), with its panel
// figures and stopwatch.
//
// A character typed right at its first commit is done for today. One missed
// first is asked again at the end of the round, as the schedule keeps it due
// today until it is typed right at the first try. Each right entry is
// reported as a TargetAnswered of the review.
class ReviewRound final : private DrillTargets {
public:
    // What F1 writes for a target (its code), or nothing.
    using HintSource = std::function<std::optional<std::string>(const std::string &target)>;

    ReviewRound(RandomSource &random, FileReader &files, HintSource hints);

    // A new round over `due`, in the order to ask; nothing due is a round
    // already finished. `nowMs` is any millisecond clock.
    void start(std::vector<std::string> due, WubiVersion edition, std::int64_t nowMs);

    // The learner or the input method changed the box. `sink`, when given,
    // hears each answer.
    void inputChanged(const std::string &text, std::int64_t nowMs, RecordSink *sink);
    // A key went down in the box (a virtual-key code, F1 = 112).
    void keyDown(int keyCode);
    // The round is over (its page left); start() begins the next.
    void stop() {
        started_ = false;
        queue_.clear();
    }
    // One second of the stopwatch.
    void tick() { stopwatch_.tick(); }

    // The round's figures as a run of the review; nothing before a keystroke.
    std::optional<RunEnded> run() const;

    bool started() const { return started_; }
    bool finished() const { return queue_.empty(); }
    std::size_t remaining() const { return queue_.size(); }
    // Characters answered cleanly this round.
    int done() const { return done_; }
    const PracticeBoard &board() const { return board_; }
    const std::string &input() const;
    const Stopwatch &stopwatch() const { return stopwatch_; }

private:
    // DrillTargets
    std::string nextTarget() override;
    std::optional<std::string> hint(const std::string &target, WubiVersion edition) override;

    // The target being asked: what its first commit was.
    struct Asking {
        bool committed = false;
        bool firstRight = false;
        std::string firstWrong;
        bool usedF1 = false;
        std::int64_t shownMs = 0;
    };

    PracticeBoard board_;
    DrillContext context_;
    HintSource hints_;
    CodeDrill drill_{static_cast<DrillTargets &>(*this)};
    std::deque<std::string> queue_; // front: the target shown
    Asking asking_;
    Stopwatch stopwatch_;
    bool started_ = false;
    int done_ = 0;
};

} // namespace wubi

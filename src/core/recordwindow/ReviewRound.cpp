// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordwindow/ReviewRound.h"

#include "base/VirtualKeys.h"

namespace wubi {

namespace {
// The round types into the board's input slot for the level-1 lesson, so input() and
// inputChanged() read and write the same box that box's drill works on.
constexpr std::size_t kBox = lessonIndex(LessonKind::Level1);
} // namespace

ReviewRound::ReviewRound(RandomSource &random, FileReader &files, HintSource hints)
    : context_{board_, random, files}, hints_(std::move(hints)) {}

// An empty `due` leaves the target empty and the queue empty, so finished() is true at once and
// later input and keys are ignored.
void ReviewRound::start(std::vector<std::string> due, WubiVersion edition, std::int64_t nowMs) {
    queue_.assign(due.begin(), due.end());
    board_.edition = edition;
    board_.input[kBox].clear();
    board_.setTarget(queue_.empty() ? std::string() : queue_.front());
    // The drill's restart signal, as a lesson click gives it.
    board_.restartStats();
    stopwatch_.reset();
    asking_ = {};
    asking_.shownMs = nowMs;
    started_ = true;
    done_ = 0;
}

const std::string &ReviewRound::input() const {
    return board_.input[kBox];
}

void ReviewRound::inputChanged(const std::string &text, std::int64_t nowMs, RecordSink *sink) {
    std::string &box = board_.input[kBox];
    if (box == text)
        return;
    box = text;
    if (finished())
        return;
    // Only the first non-empty text decides the first commit. For example, with target "的", typing
    // "白" then "的" records firstRight false and firstWrong "白", reports the answer, and queues "的"
    // again at the back without raising done_.
    const bool right = !text.empty() && text == board_.target;
    if (!text.empty() && !asking_.committed) {
        asking_.committed = true;
        asking_.firstRight = right;
        if (!right)
            asking_.firstWrong = text;
    }
    if (right) {
        if (sink)
            sink->targetAnswered({board_.edition, Exercise::Review, board_.target,
                                  asking_.firstRight, asking_.firstWrong, asking_.usedF1,
                                  static_cast<int>(nowMs - asking_.shownMs)});
        // The queue is popped before drill_.onChange below, because the drill's nextTarget() reads
        // the front; otherwise the answered target would be drawn again.
        queue_.pop_front();
        // Missed first: asked again before the round ends.
        if (asking_.firstRight)
            ++done_;
        else
            queue_.push_back(board_.target);
        // The next target starts fresh, its answer time measured from this change.
        asking_ = {};
        asking_.shownMs = nowMs;
    }
    // Draws the next target (nextTarget) after a right entry and counts.
    drill_.onChange(context_);
}

void ReviewRound::keyDown(int keyCode) {
    if (finished())
        return;
    // Showing the code, not hiding it again, is help.
    if (keyCode == vk::kF1 && board_.helpToggle == 0)
        asking_.usedF1 = true;
    drill_.onKeyDown(context_, keyCode);
}

// The seconds come from the stopwatch, which advances only through tick().
std::optional<RunEnded> ReviewRound::run() const {
    if (drill_.keystrokes() == 0)
        return std::nullopt;
    const PracticeStats &s = board_.stats;
    return RunEnded{board_.edition,
                    Exercise::Review,
                    static_cast<int>(stopwatch_.totalSeconds()),
                    static_cast<int>(s.keystrokes),
                    static_cast<int>(s.correct),
                    static_cast<int>(s.errors)};
}

std::string ReviewRound::nextTarget() {
    return queue_.empty() ? std::string() : queue_.front();
}

// The edition is ignored; without a hint source F1 gets nothing.
std::optional<std::string> ReviewRound::hint(const std::string &target, WubiVersion) {
    return hints_ ? hints_(target) : std::nullopt;
}

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/PracticeRecorder.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace wubi {

// Starts the bookkeeping for a new run: both counters go to zero, and only a code lesson begins
// timing a target, taken from whatever the board's target box shows at this moment.
void PracticeRecorder::lessonStarted(LessonKind lesson, const PracticeBoard &board) {
    lesson_ = lesson;
    commits_ = right_ = 0;
    if (isCodeLesson(lesson))
        beginTarget(board.target);
}

void PracticeRecorder::lessonEnded(const PracticeBoard &board, int seconds) {
    if (!lesson_)
        return;
    // Clearing lesson_ here makes a run end only once: a later call, for example closing the
    // window after another lesson click has already ended the run, finds no lesson and returns.
    const LessonKind lesson = *std::exchange(lesson_, std::nullopt);
    RunEnded run{board.edition, exerciseOf(lesson), seconds, 0, 0, 0};
    if (isCodeLesson(lesson)) {
        // A target is reported as unanswered only if it was tried, meaning it had a wrong commit
        // or F1 was pressed; a target that was shown but never touched is not reported.
        if (firstWrong_ || usedF1_)
            reportTarget(lesson, board.edition, TargetAnswered::kUnanswered);
        run.keystrokes = commits_;
        run.correct = right_;
        // Each wrong commit adds to commits_ and not to right_, so the difference is the count of
        // wrong commits.
        run.errors = commits_ - right_;
    } else {
        // The keyboard drills' panel counts every key exactly.
        run.keystrokes = static_cast<int>(board.stats.keystrokes);
        run.correct = static_cast<int>(board.stats.correct);
        run.errors = static_cast<int>(board.stats.errors);
    }
    // A run with no keystrokes, such as a lesson clicked and left without typing, is not sent.
    if (run.keystrokes > 0)
        sink_.runEnded(run);
}

void PracticeRecorder::keyPressed(LessonKind lesson, const PracticeBoard &board, char32_t asked,
                                  int keyCode) {
    // Events for any lesson other than the one under way are ignored, and so are all events when
    // no lesson is under way.
    if (lesson != lesson_)
        return;
    // A virtual-key code that keyOfVirtualKey maps to 0 produces no judged key.
    if (const char32_t pressed = keyOfVirtualKey(keyCode))
        sink_.keyJudged({board.edition, exerciseOf(lesson), asked, pressed});
}

void PracticeRecorder::committed(LessonKind lesson, const PracticeBoard &board,
                                 std::string_view asked, std::string_view text) {
    if (lesson != lesson_ || text.empty())
        return;
    if (text == asked) {
        ++commits_;
        ++right_;
        // The time to the right answer is clamped to between 0 and one day (86,400,000 ms), so it
        // fits in an int, and a clock that has gone backwards reports 0.
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now() - shownAt_);
        reportTarget(lesson, board.edition,
                     static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(
                         ms.count(), 0, 24 * 3600 * 1000)));
        // The drill has drawn the next target by now.
        beginTarget(board.target);
        return;
    }
    // A phrase committed a character at a time is not answered wrongly by
    // its first characters.
    if (asked.starts_with(text))
        return;
    ++commits_;
    // Only the first wrong text is kept, but every wrong commit still counts in commits_.
    if (!firstWrong_)
        firstWrong_ = std::string(text);
}

void PracticeRecorder::helpAsked(LessonKind lesson) {
    if (lesson == lesson_)
        usedF1_ = true;
}

void PracticeRecorder::beginTarget(const std::string &target) {
    target_ = target;
    shownAt_ = clock_.now();
    firstWrong_.reset();
    usedF1_ = false;
}

void PracticeRecorder::reportTarget(LessonKind lesson, WubiVersion edition, int msToRight) {
    // A first-right answer needs no wrong commit before it; whether F1 was used is reported
    // separately and does not change this flag.
    const bool firstRight = !firstWrong_ && msToRight != TargetAnswered::kUnanswered;
    sink_.targetAnswered({edition, exerciseOf(lesson), target_, firstRight,
                          firstWrong_ ? std::string_view(*firstWrong_) : std::string_view(),
                          usedF1_, msToRight});
}

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/Clock.h"
#include "practice/LessonKind.h"
#include "practice/PracticeBoard.h"
#include "record/RecordEvents.h"

#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// What the practice window tells the learner's record, worked out from the
// events its session handles anyway: a run per lesson stretch, an answer per
// code-lesson target, a judged key per key of the keyboard lessons. It only
// reads the board; nothing it does feeds back into what the window shows.
class PracticeRecorder {
public:
    PracticeRecorder(RecordSink &sink, const Clock &clock) : sink_(sink), clock_(clock) {}

    // A lesson has just been set up: its run and, in a code lesson, its first
    // target begin.
    void lessonStarted(LessonKind lesson, const PracticeBoard &board);
    // The lesson under way ends (another lesson chosen, the window closing)
    // after `seconds` on the stopwatch. A target tried and not answered is
    // reported as such.
    void lessonEnded(const PracticeBoard &board, int seconds);

    // A keyboard lesson judged `keyCode` against the key it asked.
    void keyPressed(LessonKind lesson, const PracticeBoard &board, char32_t asked, int keyCode);
    // The input method put `text` in a code lesson's box, longer than before,
    // while `asked` was the target; `board` is as the drill left it.
    void committed(LessonKind lesson, const PracticeBoard &board, std::string_view asked,
                   std::string_view text);
    // F1 in a code lesson.
    void helpAsked(LessonKind lesson);

private:
    void beginTarget(const std::string &target);
    void reportTarget(LessonKind lesson, WubiVersion edition, int msToRight);

    RecordSink &sink_;
    const Clock &clock_;
    std::optional<LessonKind> lesson_;
    // The code-lesson target under way.
    std::string target_;
    Clock::time_point shownAt_{};
    std::optional<std::string> firstWrong_;
    bool usedF1_ = false;
    // A code lesson's run is counted here: its panel shows one right entry
    // more than there were, and the phrase lesson counts nothing at all.
    int commits_ = 0, right_ = 0;
};

} // namespace wubi

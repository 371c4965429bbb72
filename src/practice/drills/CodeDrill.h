#pragma once

#include "practice/drills/DrillContext.h"

#include <cstdint>

namespace wubi {

// The mechanism of the five code lessons (level 1 to level 4 and phrases): the
// learner's input method commits into the lesson's input box, the drill compares
// it with the target, counts, and gives F1 hints.
class CodeDrill {
public:
    explicit CodeDrill(LessonKind lesson);

    LessonKind lesson() const { return lesson_; }

    // The lesson's input box text changed (for whatever reason), nested.
    void onChange(DrillContext &ctx);
    // A key went down in the lesson's input box (a virtual-key code, F1 = 112).
    void onKeyDown(DrillContext &ctx, int keyCode);

    std::int16_t keystrokes() const { return keystrokes_; }
    std::int16_t correct() const { return correct_; }

private:
    LessonKind lesson_;
    std::int16_t keystrokes_ = 0;
    std::int16_t correct_ = 0;
};

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/drills/DrillContext.h"
#include "scoring/KeyTally.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// Where a code drill takes its targets and hints when they do not come from a
// lesson's own pools: the review of the learner's missed characters.
class DrillTargets {
public:
    virtual ~DrillTargets() = default;
    // The target after a right entry.
    virtual std::string nextTarget() = 0;
    // What F1 writes for `target`, or nothing.
    virtual std::optional<std::string> hint(const std::string &target, WubiVersion edition) = 0;
};

// The mechanism of the five code lessons (level 1 to level 4 and phrases): the
// learner's input method commits into the lesson's input box, the drill compares
// it with the target, counts, and gives F1 hints.
//
// The drill works on the board of its context: the target box, its own lesson's
// input box, the panel figures and the shared F1 toggle. The edition is read from
// the board at every event. When the drill changes its own input box (a key-down
// emptying it, an F1 hint), it runs its change handling at once, nested, as the
// window would; a "change" to the text the box already holds raises nothing.
class CodeDrill {
public:
    // `lesson` must be one of Level1, Level2, Level3, Level4 and Phrases;
    // std::invalid_argument otherwise.
    explicit CodeDrill(LessonKind lesson);
    // Counts as level 1 does, with the targets and hints of `targets`.
    explicit CodeDrill(DrillTargets &targets);

    LessonKind lesson() const { return lesson_; }

    // The lesson's input box text changed (for whatever reason), nested.
    //
    // Levels 1 to 4: an entry equal to the target draws the next target and
    // counts as correct; the counters restart when the keystroke figure reads 0;
    // a non-empty box counts one keystroke; the panel then shows keystrokes,
    // correct + 1, keystrokes - correct - 1 and the accuracy of those. Counters
    // stop at 32,767; once the keystroke counter is full, no entry is counted as
    // correct either, so the shown figures stay consistent.
    //
    // Phrases: a phrase length is drawn at every change; a matching entry draws
    // the next phrase of that length. Nothing is counted: the keystroke, correct
    // and error figures are set to "0", the accuracy is left as it is.
    void onChange(DrillContext &ctx);

    // A key went down in the lesson's input box (a virtual-key code, F1 = 112).
    //
    // F1 toggles the hint: with the board's toggle at 0 it writes the current
    // target's hint into the box (when there is one) and sets the toggle to 1;
    // with the toggle at 1 it empties the box and sets the toggle to 0. Every
    // other key empties the box. Level 2 empties the box first, for every key,
    // F1 included, and then handles F1.
    //
    // Hints: level 1 and phrases from fixed tables; levels 2 to 4 from the code
    // files of the edition (co862.txt, co863.txt, co864.txt; co982.txt,
    // co983.txt, co984.txt), read afresh at every lookup: the 4, 3 and 4
    // characters that follow the target's first occurrence in the file's text
    // (fewer at its end). A missing or unreadable file gives no hint.
    void onKeyDown(DrillContext &ctx, int keyCode);

    std::int16_t keystrokes() const { return tally_.keystrokes(); }
    std::int16_t correct() const { return tally_.correct(); }

    // The hint F1 would write for `target` in this lesson under `edition`, or
    // nothing. Reads the lesson's code file through `files` (levels 2 to 4).
    std::optional<std::string> hintFor(const std::string &target, WubiVersion edition,
                                       FileReader &files) const;

private:
    std::string &inputBox(DrillContext &ctx) const;
    // Writes the lesson's input box, running the change handling when the text changes.
    void setInput(DrillContext &ctx, std::string text);
    void countEntry(DrillContext &ctx);
    void phraseEntry(DrillContext &ctx);
    void handleF1(DrillContext &ctx);

    LessonKind lesson_;
    DrillTargets *targets_ = nullptr; // none: the lesson's pools and hint tables
    KeyTally tally_;
};

} // namespace wubi

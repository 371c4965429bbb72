// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/drills/DrillContext.h"
#include "scoring/KeyTally.h"

#include <cstdint>

namespace wubi {

// The letter lesson: the target box asks a capital letter, the learner presses
// its key (judged by virtual-key code) in the input box Text12.
class LetterDrill {
public:
    static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // A key went down in Text12: restart on a zero keystroke label, judge, draw
    // the next letter (A to Y) on a right key, count every key, write the
    // panel, empty the box.
    void onKeyDown(DrillContext &ctx, int keyCode);

    std::int16_t letterIndex() const { return letterIndex_; }
    // The key the next key-down is judged against.
    char32_t askedKey(const PracticeBoard &board) const {
        return board.keystrokeFigureIsZero() ? U'A' : static_cast<char32_t>('A' + letterIndex_);
    }
    std::int16_t keystrokes() const { return tally_.keystrokes(); }
    std::int16_t correct() const { return tally_.correct(); }

private:
    std::int16_t letterIndex_ = 0;
    KeyTally tally_;
};

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/RandomSource.h"
#include "base/VirtualKeys.h"
#include "practice/PracticeBoard.h"
#include "scoring/KeyTally.h"
#include "session/FileReader.h"

namespace wubi {

// What a drill handler works on: the board, the window's random source and its
// data files.
struct DrillContext {
    PracticeBoard &board;
    RandomSource &random;
    FileReader &files;
};

// The panel as the keyboard drills write it: keystrokes, correct, errors and
// accuracy from the drill's own tally.
inline void writeCountsToPanel(PracticeBoard &board, const KeyTally &tally) {
    board.stats = {tally.keystrokes(), tally.correct(), tally.errors(), tally.accuracy()};
}

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/drills/LetterDrill.h"

namespace wubi {

void LetterDrill::onKeyDown(DrillContext &ctx, int keyCode) {
    PracticeBoard &board = ctx.board;
    // The lesson setup shows "A" and zeroes the label, so the run starts at A.
    if (board.keystrokeFigureIsZero()) {
        tally_.reset();
        letterIndex_ = 0;
    }
    const bool right = keyCode == 'A' + letterIndex_;
    if (right) {
        // 25, not 26: Z is never asked.
        letterIndex_ = static_cast<std::int16_t>(ctx.random.below(25));
        board.setTarget(std::string(1, kAlphabet[letterIndex_]));
    }
    tally_.count(right);
    writeCountsToPanel(board, tally_);
    board.input[lessonIndex(LessonKind::Letters)].clear();
}

} // namespace wubi

#include "practice/drills/LetterDrill.h"

namespace wubi {

void LetterDrill::onKeyDown(DrillContext &ctx, int keyCode) {
    PracticeBoard &board = ctx.board;
    // The lesson setup shows "A" and zeroes the label, so the run starts at A.
    if (board.keystrokesReadZero()) {
        keystrokes_ = 0;
        correct_ = 0;
        letterIndex_ = 0;
    }
    if (keyCode == 'A' + letterIndex_) {
        correct_ = saturatingIncrement(correct_);
        // 25, not 26: Z is never asked.
        letterIndex_ = static_cast<std::int16_t>(ctx.random.below(25));
        board.setTarget(std::string(1, kAlphabet[letterIndex_]));
    }
    keystrokes_ = saturatingIncrement(keystrokes_);
    writeCountsToPanel(board, keystrokes_, correct_);
    board.input[lessonIndex(LessonKind::Letters)].clear();
}

} // namespace wubi

#include "practice/drills/MnemonicDrill.h"

#include "practice/drills/VerseTable.h"

namespace wubi {

void MnemonicDrill::onKeyDown(DrillContext &ctx, int keyCode) {
    PracticeBoard &board = ctx.board;
    // verseIndex survives the restart: the line on screen stays the one asked.
    if (board.keystrokesReadZero()) {
        keystrokes_ = 0;
        correct_ = 0;
    }
    board.keyPictureShown = false;
    if (keyCode == kKeyF1) {
        if (board.helpToggle == 1) {
            board.helpToggle = 0;
        } else {
            board.keyCell = verseIndex_;
            board.keyPictureShown = true;
            board.helpToggle = 1;
        }
    }
    if (keyCode == 'A' + verseIndex_) {
        correct_ = saturatingIncrement(correct_);
        verseIndex_ = static_cast<std::int16_t>(ctx.random.below(25));
        board.verse = std::string(verseLine(board.edition, verseIndex_));
        board.helpToggle = 0;
    }
    keystrokes_ = saturatingIncrement(keystrokes_);
    writeCountsToPanel(board, keystrokes_, correct_);
    board.input[lessonIndex(LessonKind::Mnemonic)].clear();
}

} // namespace wubi

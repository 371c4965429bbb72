// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/drills/MnemonicDrill.h"

#include "practice/drills/VerseTable.h"

namespace wubi {

// Handles one key-down in the mnemonic lesson: a zero keystroke figure restarts the tally, and any
// earlier key picture is hidden. F1 toggles the picture of the asked key through the shared help
// toggle, and is still judged and counted. A right key draws a new verse line and resets the
// toggle. The panel is then rewritten and Text13 emptied.
void MnemonicDrill::onKeyDown(DrillContext &ctx, int keyCode) {
    PracticeBoard &board = ctx.board;
    // verseIndex survives the restart: the line on screen stays the one asked.
    if (board.keystrokeFigureIsZero()) {
        tally_.reset();
    }
    board.keyPictureShown = false;
    if (keyCode == vk::kF1) {
        if (board.helpToggle == 1) {
            board.helpToggle = 0;
        } else {
            board.keyCell = verseIndex_;
            board.keyPictureShown = true;
            board.helpToggle = 1;
        }
    }
    const bool right = keyCode == 'A' + verseIndex_;
    if (right) {
        verseIndex_ = static_cast<std::int16_t>(ctx.random.below(25));
        board.verse = std::string(verseLine(board.edition, verseIndex_));
        board.helpToggle = 0;
    }
    tally_.count(right);
    writeCountsToPanel(board, tally_);
    board.input[lessonIndex(LessonKind::Mnemonic)].clear();
}

} // namespace wubi

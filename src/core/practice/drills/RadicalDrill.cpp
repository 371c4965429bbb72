// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/drills/RadicalDrill.h"

#include "practice/drills/RadicalKeyTable.h"

namespace wubi {

// Each letter names a key by its letter code and may repeat. For example, D fills three of the
// nine Horizontal slots, so one draw picks D with chance 3 in 9.
std::string_view zoneSlots(RadicalZone zone) {
    switch (zone) {
    case RadicalZone::Horizontal:
        return "GFFDDDSAA";
    case RadicalZone::Vertical:
        return "HHHJJKLLLMMM";
    case RadicalZone::LeftFalling:
        return "TTRREEEWQQQ";
    case RadicalZone::Dot:
        return "YYUUIOP";
    case RadicalZone::Turning:
        return "NNBBVCX";
    case RadicalZone::All:
        break;
    }
    // All, and any value the switch does not list, gives an empty view, which drawCell takes as a
    // draw over the whole strip.
    return {};
}

int RadicalDrill::drawCell(RandomSource &random, RadicalZone zone) {
    const std::string_view slots = zoneSlots(zone);
    // One draw over all 159 cells: each cell is equally likely, so keys with more cells come up
    // more often.
    if (slots.empty())
        return random.below(kRadicalCells);
    const int slot = random.below(static_cast<int>(slots.size()));
    // Worked example: slot letter D gives row 3 (D minus A), which is {21, 12}, so the cell is 21
    // plus a draw below 12.
    const RadicalKeyRow &row = kRadicalKeyTable[slots[slot] - 'A'];
    return row.firstCell + random.below(row.cellCount);
}

char32_t RadicalDrill::askedKey(const PracticeBoard &board) const {
    // This follows onKeyDown: while the board shows cell 1, the key is judged for cell 1 (row 0,
    // letter A), whatever currentCell_ holds.
    return static_cast<char32_t>('A' + radicalKeyRow(board.radicalCell == 1 ? 1 : currentCell_));
}

void RadicalDrill::onKeyDown(DrillContext &ctx, int keyCode) {
    PracticeBoard &board = ctx.board;
    // A panel whose keystroke figure reads zero restarts the counts.
    if (board.keystrokeFigureIsZero()) {
        tally_.reset();
    }
    // The lesson setup puts cell 1 on screen without telling the drill.
    if (board.radicalCell == 1)
        currentCell_ = 1;
    // Help is hidden on every key, so it stays up only until the key after the F1 press that
    // showed it.
    board.helpLineShown = false;
    board.keyPictureShown = false;
    const int row = radicalKeyRow(currentCell_);
    if (keyCode == vk::kF1) {
        // A second F1 only clears the toggle; the line and picture were already hidden above.
        if (board.helpToggle == 1) {
            board.helpToggle = 0;
        } else {
            board.helpLineShown = true;
            board.keyPictureShown = true;
            board.keyCell = row;
            board.helpLine = std::string(radicalHelpLine(board.edition, row));
            board.helpToggle = 1;
        }
    }
    // Drawn before judging, as the draw sequence of the lesson expects.
    const int candidate = drawCell(ctx.random, board.zone);
    // A letter's virtual-key code is its capital letter code. Worked example: cell 25 is in row 3,
    // so only 'A' + 3 = 68 (D) is right.
    const bool right = keyCode == 'A' + row;
    if (right) {
        // Only a right key moves to the drawn cell and rearms F1. After a wrong key the same cell
        // stays asked and the draw is thrown away.
        currentCell_ = static_cast<std::int16_t>(candidate);
        board.radicalCell = candidate;
        board.helpToggle = 0;
    }
    // F1 asks for help; it is no attempt.
    if (keyCode != vk::kF1)
        tally_.count(right);
    // The panel is refreshed and the input box emptied after every key, F1 included, so the typed
    // letter never stays in Text14.
    writeCountsToPanel(board, tally_);
    board.input[lessonIndex(LessonKind::Radicals)].clear();
}

} // namespace wubi

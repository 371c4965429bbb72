#pragma once

#include "base/RandomSource.h"
#include "base/VirtualKeys.h"
#include "practice/PracticeBoard.h"
#include "scoring/KeyTally.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace wubi {

// Reads a data file of the application folder as decoded text (UTF-8); an
// empty string when the file is missing or unreadable.
class TextFileSource {
public:
    virtual ~TextFileSource() = default;
    virtual std::string readText(std::string_view fileName) = 0;
};

// What a drill handler works on: the board, the window's random source and its
// data files.
struct DrillContext {
    PracticeBoard &board;
    RandomSource &random;
    TextFileSource &files;
};

} // namespace wubi

namespace wubi {

// The panel as the keyboard drills write it: keystrokes, correct, errors and
// accuracy from the drill's own tally.
inline void writeCountsToPanel(PracticeBoard &board, const KeyTally &tally) {
    board.setField(PanelField::Keystrokes, tally.keystrokes());
    board.setField(PanelField::Correct, tally.correct());
    board.setField(PanelField::Errors, tally.errors());
    board.setField(PanelField::Accuracy, tally.accuracy());
}

} // namespace wubi

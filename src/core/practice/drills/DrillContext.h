#pragma once

#include "base/RandomSource.h"
#include "practice/PracticeBoard.h"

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

// Virtual-key codes the drills know by name; letters are 65 to 90.
inline constexpr int kKeyF1 = 112;

} // namespace wubi

namespace wubi {

// The drill counters are 16-bit; they stop at 32,767 instead of wrapping negative.
inline std::int16_t saturatingIncrement(std::int16_t value) {
    return value == INT16_MAX ? value : static_cast<std::int16_t>(value + 1);
}

// The panel's accuracy: "100" with no keystrokes, else the whole part of
// correct / keystrokes * 100 in double precision, dividing first.
inline long accuracyPercent(long correct, long keystrokes) {
    if (keystrokes == 0)
        return 100;
    return static_cast<long>(static_cast<double>(correct) / static_cast<double>(keystrokes) *
                             100.0);
}

// The panel as the keyboard drills write it: keystrokes, correct, errors and
// accuracy from the drill's own pair of counters.
inline void writeCountsToPanel(PracticeBoard &board, long keystrokes, long correct) {
    board.setField(PanelField::Keystrokes, keystrokes);
    board.setField(PanelField::Correct, correct);
    board.setField(PanelField::Errors, keystrokes - correct);
    board.setField(PanelField::Accuracy, accuracyPercent(correct, keystrokes));
}

} // namespace wubi

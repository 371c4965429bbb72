#include "practice/PracticeBoard.h"

#include <cstdlib>

namespace wubi {

bool PracticeBoard::keystrokesReadZero() const {
    // The label is read the way a numeric conversion of text reads it: a
    // leading number, anything unreadable being 0.
    return std::strtod(field(PanelField::Keystrokes).c_str(), nullptr) == 0.0;
}

} // namespace wubi

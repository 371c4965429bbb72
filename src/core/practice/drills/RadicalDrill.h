// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/drills/DrillContext.h"
#include "scoring/KeyTally.h"

#include <cstdint>
#include <string_view>

namespace wubi {

// The keys of a stroke zone, one letter per slot: a key with more slots is
// drawn more often. The zone All has none and draws over every cell.
std::string_view zoneSlots(RadicalZone zone);

// The radical lesson: the radical box shows one cell of the radical strip, the
// learner presses the key that carries it in the input box Text14; the next
// radical comes from the chosen zone; F1 toggles the key's help line and picture.
class RadicalDrill {
public:
    // A key went down in Text14 (virtual-key code, F1 = 112).
    void onKeyDown(DrillContext &ctx, int keyCode);

    // The next cell of the zone: two draws for a stroke zone (slot, then the
    // cell within the key), one for All.
    static int drawCell(RandomSource &random, RadicalZone zone);

    std::int16_t currentCell() const { return currentCell_; }
    // The key the next key-down is judged against.
    char32_t askedKey(const PracticeBoard &board) const;
    std::int16_t keystrokes() const { return tally_.keystrokes(); }
    std::int16_t correct() const { return tally_.correct(); }

private:
    std::int16_t currentCell_ = 0;
    KeyTally tally_;
};

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/drills/DrillContext.h"
#include "scoring/KeyTally.h"

#include <cstdint>

namespace wubi {

// The mnemonic lesson: the verse box shows a radical verse line, the learner
// presses the key it belongs to in the input box Text13; F1 toggles the key's
// picture.
class MnemonicDrill {
public:
    // A key went down in Text13 (virtual-key code, F1 = 112).
    void onKeyDown(DrillContext &ctx, int keyCode);

    std::int16_t verseIndex() const { return verseIndex_; }
    // The key the next key-down is judged against.
    char32_t askedKey() const { return static_cast<char32_t>('A' + verseIndex_); }
    std::int16_t keystrokes() const { return tally_.keystrokes(); }
    std::int16_t correct() const { return tally_.correct(); }

private:
    std::int16_t verseIndex_ = 0;
    KeyTally tally_;
};

} // namespace wubi

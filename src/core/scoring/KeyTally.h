// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace wubi {

// The keystroke, correct, error and accuracy figures that every exercise shows.
// Counts are signed 16-bit as the windows store them, and stop at 32,767
// instead of wrapping negative. Once the keystroke count has stopped, a right
// entry no longer raises the correct count either, so correct never passes
// keystrokes and the errors never go negative.
class KeyTally {
public:
    static constexpr std::int16_t kMax = INT16_MAX;

    void reset() { keystrokes_ = correct_ = 0; }

    // One entry, right or wrong.
    void count(bool right) {
        if (keystrokes_ == kMax)
            return;
        ++keystrokes_;
        if (right)
            ++correct_;
    }
    // Entries counted apart from their judgement (a drill that learns only later
    // whether an entry was right).
    void countKeystroke() {
        if (keystrokes_ < kMax)
            ++keystrokes_;
    }
    void countCorrect() {
        if (correct_ < keystrokes_)
            ++correct_;
    }

    std::int16_t keystrokes() const { return keystrokes_; }
    std::int16_t correct() const { return correct_; }
    long errors() const { return static_cast<long>(keystrokes_) - correct_; }
    // The whole part of correct / keystrokes * 100, computed in double
    // precision dividing first; 100 before the first entry.
    long accuracy() const { return accuracyPercent(correct_, keystrokes_); }

    static long accuracyPercent(long correct, long keystrokes) {
        if (keystrokes == 0)
            return 100;
        return static_cast<long>(static_cast<double>(correct) / static_cast<double>(keystrokes) *
                                 100.0);
    }

private:
    std::int16_t keystrokes_ = 0;
    std::int16_t correct_ = 0;
};

// A 16-bit counter that stops at 32,767 instead of wrapping negative.
inline std::int16_t saturatingIncrement(std::int16_t value) {
    return value == INT16_MAX ? value : static_cast<std::int16_t>(value + 1);
}

} // namespace wubi

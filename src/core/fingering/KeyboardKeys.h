// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace wubi {

// The keyboard picture of the fingering windows (keyboard.png, 566 × 209
// pixels, laid out 8490 × 3135 twips: 15 twips a pixel).
inline constexpr int kKeyboardPictureWidth = 8490;
inline constexpr int kKeyboardPictureHeight = 3135;

// One key drawn on it: the key as KeyJudged names keys (letters in capitals,
// ' ' for the space bar) and its face in twips from the picture's top-left
// corner, the rounded outline included.
struct KeyFace {
    char32_t key;
    int left, top, width, height;
};

// The number row, the three letter rows with their signs, and the space bar.
// The letters' faces lie centred under the fingering practice's letter tiles.
const std::vector<KeyFace> &keyboardKeyFaces();

} // namespace wubi

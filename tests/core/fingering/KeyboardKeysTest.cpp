// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/KeyboardKeys.h"

#include "fingering/FingeringPracticeSession.h"

#include <gtest/gtest.h>

#include <set>

using namespace wubi;

// The faces are drawn over the same picture the fingering practice lays its
// letter tiles on (at 480, 0 of its window): each letter's face lies centred
// under its tile, and every face inside the picture.
TEST(KeyboardKeysTest, FacesLieUnderTheLetterTilesAndInsideThePicture) {
    constexpr int kPictureLeft = 480;
    std::set<char32_t> keys;
    for (const KeyFace &face : keyboardKeyFaces()) {
        EXPECT_TRUE(keys.insert(face.key).second) << static_cast<char>(face.key);
        EXPECT_GE(face.left, 0);
        EXPECT_GE(face.top, 0);
        EXPECT_LE(face.left + face.width, kKeyboardPictureWidth);
        EXPECT_LE(face.top + face.height, kKeyboardPictureHeight);
    }
    EXPECT_EQ(keys.size(), 48u); // 13 + 13 + 11 + 10 and the space bar
    for (const LetterTile &tile : letterTiles()) {
        const auto face =
            std::find_if(keyboardKeyFaces().begin(), keyboardKeyFaces().end(),
                         [&](const KeyFace &f) { return f.key == char32_t(tile.letter); });
        ASSERT_NE(face, keyboardKeyFaces().end()) << tile.letter;
        EXPECT_NEAR(face->left + face->width / 2.0, tile.left - kPictureLeft + tile.width / 2.0, 1)
            << tile.letter;
        EXPECT_NEAR(face->top + face->height / 2.0, tile.top + tile.height / 2.0, 1) << tile.letter;
    }
}

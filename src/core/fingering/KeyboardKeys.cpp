// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/KeyboardKeys.h"

#include <string_view>

namespace wubi {

namespace {

// In twips (15 a pixel of the picture): keys 34 × 37 pixels, 38 pixels apart.
constexpr int kKeyWidth = 510;
constexpr int kKeyHeight = 555;
constexpr int kPitch = 570;

// One straight row of keys: its keys from left to right, the left edge of its first key and the
// row's top, in twips.
struct KeyRow {
    std::u32string_view keys;
    int left;
    int top;
};
constexpr KeyRow kRows[] = {
    {U"`1234567890-=", 150, 90},
    {U"QWERTYUIOP[]\\", 983, 690},
    {U"ASDFGHJKL;'", 1133, 1290},
    {U"ZXCVBNM,./", 1403, 1890},
};
constexpr KeyFace kSpace = {U' ', 1710, 2520, 4500, kKeyHeight};

// Key i of a row lies at left + i × 570 twips, e.g. "Q" at 983 and "W" at 1553, leaving 60 twips
// between the 510-twip faces; the space bar is appended after the four rows.
std::vector<KeyFace> buildFaces() {
    std::vector<KeyFace> faces;
    for (const KeyRow &row : kRows)
        for (std::size_t i = 0; i < row.keys.size(); ++i)
            faces.push_back({row.keys[i], row.left + static_cast<int>(i) * kPitch, row.top,
                             kKeyWidth, kKeyHeight});
    faces.push_back(kSpace);
    return faces;
}

} // namespace

const std::vector<KeyFace> &keyboardKeyFaces() {
    // Built on the first call only and shared by every later caller.
    static const std::vector<KeyFace> faces = buildFaces();
    return faces;
}

} // namespace wubi

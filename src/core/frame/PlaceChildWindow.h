// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace wubi {

// Where a work window goes inside the main frame, in twips relative to the
// frame's client area. The window state is always normal.
struct ChildPlacement {
    float left;
    float top;
    float width;
    float height;
};

// The placement on a screen of the given size in twips, in single precision:
// centred on a 9580-twip band (not the 9520-twip width), top 0, the height
// leaving 1100 twips of the screen. On a screen narrower than 9580 twips the left
// edge is negative; it is not clamped.
ChildPlacement placeChildWindow(float screenWidth, float screenHeight);

} // namespace wubi

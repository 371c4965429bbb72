// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/PlaceChildWindow.h"

namespace wubi {

ChildPlacement placeChildWindow(float screenWidth, float screenHeight) {
    // A 12000-twip-wide screen gives left (12000 − 9580) / 2 = 1210 twips.
    return {(screenWidth - 9580.0f) / 2.0f, 0.0f, 9520.0f, screenHeight - 1100.0f};
}

} // namespace wubi

#pragma once

#include "frame/PlaceChildWindow.h"

class QWidget;

namespace wubi {

// Moves a work window to its place in the main frame: normal state, then left,
// width and height, and the top unless `keepTop` (the practice window's own load
// step leaves the top to the frame). Works on the form or on the frame's child
// window around it; a form that is not inside the frame is placed on the screen.
void placeChildWindow(QWidget *formOrChildWindow, bool keepTop = false);

// The same with a given placement in twips.
void applyChildPlacement(QWidget *formOrChildWindow, const ChildPlacement &placement,
                         bool keepTop = false);

} // namespace wubi

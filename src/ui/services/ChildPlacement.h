// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "frame/PlaceChildWindow.h"

class QMdiSubWindow;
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

// The client area of a work window in the frame: it holds the form, which
// fills it, and scrolls when the placed window is smaller than the controls
// the form shows (a large scale on a small screen), so that none is out of
// reach. It takes the form's caption; it never takes the keyboard focus.
QWidget *scrollingClient(QWidget *form);

// The form inside a frame's child window, through its scrolling client; null
// when there is none.
QWidget *formIn(const QMdiSubWindow *window);

// The frame's child window around a form; null outside the frame.
QMdiSubWindow *childWindowOf(QWidget *form);

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>

namespace wubi {

// The virtual-key code the drills judge: letters 65 to 90 whatever the case,
// F1 112, Enter 13, Page Up 33, Page Down 34, Up 38, Down 40, keypad digits 96
// to 105; 0 for keys that have none. A letter of a non-Latin layout gives the
// letter of the same key on a US keyboard.
int virtualKey(const QKeyEvent &event);

// The US letter ('A' to 'Z') on the key with this X11/Wayland key code; 0 for
// other keys.
int letterOfScanCode(quint32 scanCode);

} // namespace wubi

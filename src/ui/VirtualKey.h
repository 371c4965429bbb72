#pragma once

#include <QKeyEvent>

namespace wubi {

// The virtual-key code the drills judge: letters 65 to 90 whatever the case,
// F1 112, Enter 13, Page Up 33, Page Down 34, Up 38, Down 40; 0 for keys that
// have none.
int virtualKey(const QKeyEvent &event);

} // namespace wubi

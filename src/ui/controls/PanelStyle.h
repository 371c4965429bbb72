// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QStyle;

namespace wubi {

// The application's style, except that a line edit's panel is drawn once per
// look into a small picture and then stretched from its edges. The style
// strokes the panel's rounded outline with antialiasing on every repaint,
// which for a large box costs more than the text inside; the drills repaint
// their boxes on every key. Set on the boxes that repaint per key.
QStyle *panelCachingStyle();

} // namespace wubi

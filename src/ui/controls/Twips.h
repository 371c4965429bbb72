// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace wubi::twips {

// Stored layouts are in twips (1/1440 inch). They become device-independent
// pixels through the screen's logical resolution, so they scale on HiDPI screens.
double pixelsPerTwip();
int toPixels(double twips);
double fromPixels(int pixels);
QRect rect(int left, int top, int width, int height);
QSize size(int width, int height);
// The primary screen's size in twips.
QSize screenSize();

} // namespace wubi::twips

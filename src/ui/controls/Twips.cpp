// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace wubi::twips {

// With no primary screen this assumes 96 dpi, where one twip is 96 / 1440 = 1/15 of a pixel.
double pixelsPerTwip() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi / 1440.0;
}

// std::lround rounds halves away from zero. At 96 dpi, 1440 twips give 96 pixels and 100 twips
// give 6.67, which rounds to 7.
int toPixels(double twips) { return static_cast<int>(std::lround(twips * pixelsPerTwip())); }

double fromPixels(int pixels) { return pixels / pixelsPerTwip(); }

QRect rect(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

QSize size(int width, int height) { return {toPixels(width), toPixels(height)}; }

// With no screen this assumes 1024×768 pixels, which is 15360×11520 twips at 96 dpi.
QSize screenSize() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize px = screen ? screen->size() : QSize(1024, 768);
    return {static_cast<int>(std::lround(fromPixels(px.width()))),
            static_cast<int>(std::lround(fromPixels(px.height())))};
}

} // namespace wubi::twips

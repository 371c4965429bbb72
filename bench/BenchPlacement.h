// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the reference programs of bench/report share with the tutor's frame,
// computed the way the tutor does, in plain Qt: the menu bar's captions, the
// twips of the stored sizes and where a work window is placed.

#include <QGuiApplication>
#include <QPalette>
#include <QRect>
#include <QScreen>
#include <cmath>
#include <utility>

namespace bench {

inline constexpr const char *kMenuCaptions[] = {"五笔练习", "五笔测试", "指法练习",
                                                "指法测试", "系统说明", "学习记录"};

// The colour roles of a control's own palette that `tutor_layout dump` writes
// and `mdi_menu --forms` applies, under these names.
inline constexpr std::pair<const char *, QPalette::ColorRole> kPaletteRoles[] = {
    {"window", QPalette::Window}, {"base", QPalette::Base},
    {"button", QPalette::Button}, {"windowText", QPalette::WindowText},
    {"text", QPalette::Text},     {"buttonText", QPalette::ButtonText}};

inline int toPixels(double twips) {
    return static_cast<int>(
        std::lround(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0));
}

inline QSize twipsSize(int width, int height) {
    return {toPixels(width), toPixels(height)};
}

// Centred, 9520 twips wide, the screen's height less 1100 twips, at the top.
inline QRect childGeometry() {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const double perPixel = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInch();
    const double width = std::lround(screen.width() * perPixel);
    const double height = std::lround(screen.height() * perPixel);
    return {toPixels((width - 9580) / 2), 0, toPixels(9520), toPixels(height - 1100)};
}

} // namespace bench

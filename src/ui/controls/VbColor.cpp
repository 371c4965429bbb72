// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/VbColor.h"

#include <QApplication>
#include <QPalette>

namespace wubi {

QColor vbColor(std::uint32_t value) {
    if ((value & 0xFF000000u) == 0x80000000u) {
        const QPalette pal = QApplication::palette();
        switch (value & 0xFFu) {
        case 0x00:
            return pal.color(QPalette::Button); // scroll bar
        case 0x01:
            return QColor(0x3A, 0x6E, 0xA5); // desktop
        case 0x02:
            return pal.color(QPalette::Highlight); // active caption
        case 0x05:
            return pal.color(QPalette::Base); // window background
        case 0x07:
            return pal.color(QPalette::WindowText); // menu text
        case 0x08:
            return pal.color(QPalette::Text); // window text
        case 0x09:
            return pal.color(QPalette::HighlightedText); // caption text
        case 0x0C:
            return pal.color(QPalette::Dark); // MDI background
        case 0x0D:
            return pal.color(QPalette::Highlight); // highlight
        case 0x0E:
            return pal.color(QPalette::HighlightedText); // highlighted text
        case 0x0F:
            return pal.color(QPalette::Button); // button face
        case 0x10:
            return pal.color(QPalette::Dark); // button shadow
        case 0x11:
            return pal.color(QPalette::Disabled, QPalette::Text); // grey text
        case 0x12:
            return pal.color(QPalette::ButtonText); // button text
        case 0x14:
            return pal.color(QPalette::Light); // button highlight
        case 0x17:
            return pal.color(QPalette::ToolTipText); // tooltip text
        case 0x18:
            return pal.color(QPalette::ToolTipBase); // tooltip background
        default:
            return pal.color(QPalette::Window);
        }
    }
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace wubi

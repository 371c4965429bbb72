// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/VirtualKey.h"

namespace wubi {

// Key codes outside the three row ranges give 0, including the gaps 34..37 and 47..51. For
// example, key code 38 gives 'A' and 40 gives 'D'.
int letterOfScanCode(quint32 scanCode) {
    // X11 and Wayland key codes (evdev + 8) of the letter keys, row by row.
    static constexpr char kTop[] = "QWERTYUIOP"; // 24..33
    static constexpr char kHome[] = "ASDFGHJKL"; // 38..46
    static constexpr char kBottom[] = "ZXCVBNM"; // 52..58
    if (scanCode >= 24 && scanCode <= 33)
        return kTop[scanCode - 24];
    if (scanCode >= 38 && scanCode <= 46)
        return kHome[scanCode - 38];
    if (scanCode >= 52 && scanCode <= 58)
        return kBottom[scanCode - 52];
    return 0;
}

int virtualKey(const QKeyEvent &event) {
    const int key = event.key();
    // Keypad keys are tested first so that keypad digits get 96..105 rather than the main row's
    // 48..57. For example, keypad 7 gives 96 + 7 = 103. Other keypad keys fall through to the
    // general mapping below, so keypad Enter gives 13.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        switch (key) {
        case Qt::Key_Asterisk:
            return 106;
        case Qt::Key_Plus:
            return 107;
        case Qt::Key_Minus:
            return 109;
        case Qt::Key_Period:
            return 110;
        case Qt::Key_Slash:
            return 111;
        default:
            break;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key; // Qt's codes for these equal the virtual-key codes
    // A letter of a non-Latin layout (Cyrillic, Greek): the drills judge the
    // physical key, which the key code names.
    if (event.text().size() == 1 && event.text().at(0).isLetter()) {
        // This returns 0 for a key off the three letter rows, so a non-Latin letter there goes on
        // to the checks below.
        if (const int letter = letterOfScanCode(event.nativeScanCode()))
            return letter;
    }
    // F1..F24 map to 112..135, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    // Return and Enter share 13. Keys not listed here fall through to the text check.
    switch (key) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Pause:
        return 19;
    case Qt::Key_CapsLock:
        return 20;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Meta:
        return 91;
    default:
        break;
    }
    // Punctuation: the key's US-layout code where the text gives it away.
    const QString text = event.text();
    // A US key's unshifted and shifted characters share one code, so ';' and ':' both give 186.
    // Text that is empty or longer than one character skips straight to 0.
    if (text.size() == 1) {
        switch (text.at(0).unicode()) {
        case ';':
        case ':':
            return 186;
        case '=':
        case '+':
            return 187;
        case ',':
        case '<':
            return 188;
        case '-':
        case '_':
            return 189;
        case '.':
        case '>':
            return 190;
        case '/':
        case '?':
            return 191;
        case '`':
        case '~':
            return 192;
        case '[':
        case '{':
            return 219;
        case '\\':
        case '|':
            return 220;
        case ']':
        case '}':
            return 221;
        case '\'':
        case '"':
            return 222;
        default:
            break;
        }
    }
    // 0 stands for a key with no virtual-key code.
    return 0;
}

} // namespace wubi

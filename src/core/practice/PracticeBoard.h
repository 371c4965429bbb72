#pragma once

#include "base/WubiVersion.h"
#include "practice/LessonKind.h"

#include <array>
#include <string>

namespace wubi {

// The six figures of the statistics panel (Label39 to Label44).
enum class PanelField { Keystrokes, Correct, Errors, Accuracy, Minutes, Seconds };

// The zone options of the radical lesson (Option1 to Option6).
enum class RadicalZone { Horizontal, Vertical, LeftFalling, Dot, Turning, All };

// What the drills read and write on the practice window, as plain data. The
// window renders it; the drills change it. Texts are UTF-8.
struct PracticeBoard {
    std::string target = "好";        // Text5, the target box
    std::array<std::string, 8> input; // the lesson input boxes, by LessonKind
    std::array<std::string, 6> panel = {"0", "0", "0", "100", "0", "0"}; // PracticeStats
    int helpToggle = 0;                                                  // HelpToggle, 0 or 1
    WubiVersion edition = WubiVersion::V86;                              // Option7 / Option8

    // Keyboard drills' display.
    std::string verse = "工弋草头右框七\r\n"; // Text1, the verse box
    std::string helpLine;                     // Text2
    bool helpLineShown = false;
    int radicalCell = 1;          // the radical strip cell in Picture16
    int keyCell = 0;              // the key strip cell in Picture17
    bool keyPictureShown = false; // Picture17
    RadicalZone zone = RadicalZone::Horizontal;

    // Every change of the target box resets the F1 help.
    void setTarget(std::string text) {
        target = std::move(text);
        helpToggle = 0;
    }

    // A lesson (re)start: keystrokes, correct and errors 0, accuracy 0, the
    // minutes empty (the stopwatch's own reset request) and seconds 0. The
    // drills restart their counters when they find the keystrokes reading 0.
    void restartPanel() { panel = {"0", "0", "0", "0", "", "0"}; }

    const std::string &field(PanelField f) const { return panel[static_cast<int>(f)]; }
    void setField(PanelField f, std::string text) { panel[static_cast<int>(f)] = std::move(text); }
    void setField(PanelField f, long value) { setField(f, std::to_string(value)); }
    // The keystroke label read as a number is 0: the drills' restart signal.
    bool keystrokesReadZero() const;
};

} // namespace wubi

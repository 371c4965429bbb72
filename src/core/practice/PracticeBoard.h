// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/WubiVersion.h"
#include "practice/LessonKind.h"

#include <array>
#include <string>

namespace wubi {

// The zone options of the radical lesson (Option1 to Option6).
enum class RadicalZone { Horizontal, Vertical, LeftFalling, Dot, Turning, All };

// The four counting figures of the statistics panel (Label39 to Label42) as the
// drills last wrote them; the time figures are the session's stopwatch.
struct PracticeStats {
    long keystrokes = 0;
    long correct = 0;
    long errors = 0;
    long accuracy = 100;
    bool operator==(const PracticeStats &) const = default;
};

// What the drills read and write on the practice window, as plain data. The
// window renders it; the drills change it. Texts are UTF-8.
struct PracticeBoard {
    std::string target = "好";              // Text5, the target box
    std::array<std::string, 8> input;       // the lesson input boxes, by LessonKind
    PracticeStats stats;                    // Label39 ... Label42
    int helpToggle = 0;                     // HelpToggle, 0 or 1
    WubiVersion edition = WubiVersion::V86; // Option7 / Option8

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

    // A lesson (re)start: keystrokes, correct, errors and accuracy 0.
    void restartStats() { stats = {0, 0, 0, 0}; }
    // The drills' restart signal: a drill restarts its counters when it finds
    // the keystroke figure at 0, which every lesson start writes there.
    bool keystrokeFigureIsZero() const { return stats.keystrokes == 0; }
};

} // namespace wubi

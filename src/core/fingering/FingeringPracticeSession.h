// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "input/InputMethodCatalogue.h"
#include "session/SessionContext.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wubi {

// What the fingering practice window does for its session; tests record it.
class FingeringPracticeEffects {
public:
    virtual ~FingeringPracticeEffects() = default;
    // The desktop's alert sound, once per call.
    virtual void beep() = 0;
    // Keyboard focus to Text1, the focus box.
    virtual void focusFocusBox() = 0;
};

// A letter tile of Label1(0) ... Label1(25), in twips over the keyboard picture.
struct LetterTile {
    char letter;
    int left, top, width, height;
    double pointSize; // bold 宋体
};

// The tiles by letter index (A = 0 ... Z = 25), whatever their place on the
// keyboard: three rows, left edges 570 twips apart.
const std::array<LetterTile, 26> &letterTiles();

inline constexpr std::uint32_t kTileBackColour = 0x000000FF;
inline constexpr std::uint32_t kTileTextColour = 0x00FF0000;

// The finger animation: frame 0 rests, frame n (1 ... 26) shows the n-th letter.
inline constexpr std::string_view kFingerAnimationFile = "zf.gif";
inline constexpr std::string_view kFingerAnimation = "指法动画"; // as a message names it
inline constexpr int kAnimationIntervalMs = 600;

inline constexpr std::string_view kHideAnimationCaption = "隐 藏"; // an ASCII space
inline constexpr std::string_view kShowAnimationCaption = "显 示";

// Everything the fingering practice window shows that changes.
struct FingeringPracticeView {
    std::array<bool, 26> tileShown{true};                 // Label1(n): only the target's tile
    int animationFrame = 0;                               // the frame the animation shows
    bool animationShown = true;                           // the animation area
    std::string hideButtonCaption{kHideAnimationCaption}; // Command1
    std::string focusBox;                                 // Text1
};

// The fingering practice window as data: one letter tile to press, a beep for
// every other key, and a finger animation blinking between its resting frame
// and the target's frame. No score, no clock, no end.
class FingeringPracticeSession {
public:
    FingeringPracticeSession(const SessionContext &context, FingeringPracticeEffects &effects);
    FingeringPracticeSession(const FingeringPracticeSession &) = delete;
    FingeringPracticeSession &operator=(const FingeringPracticeSession &) = delete;

    // The load step: the catalogue (built, never switched: the learner is
    // expected to type on a plain layout already), the animation on frame 0,
    // its timer (the context's) started.
    void load();

    // A key went down anywhere in the window (virtual-key code), seen before the
    // focused control. Also for auto-repeated key-downs.
    //
    // The target letter's key hides its tile and shows a random other letter:
    // never the one just typed (a draw of it moves on by one, Z to A). Every
    // other key, letters and non-letters alike, beeps.
    void keyDown(int keyCode);

    // A key went down in Text1: it is emptied, so that the character the key
    // inserts afterwards is all it shows.
    void focusBoxKeyDown();
    // Text1's text changed.
    void focusBoxChanged(const std::string &text);
    // The animation area took the focus: it goes on to Text1.
    void animationFocused();

    // One tick of Timer1, the animation timer: the target's frame and the resting frame by turns,
    // so a new target appears at the next letter phase.
    void animationTick();
    // Command1: hides or shows the animation. The timer keeps stepping it.
    void hideButtonClicked();
    // The animation file cannot be read or lacks a frame: said once, and the
    // letter practice, which does not need it, goes on.
    void animationUnreadable();
    // The window is closing: the practice's run ends.
    void closed();

    std::int16_t targetKey() const { return targetKey_; }
    std::int16_t blinkPhase() const { return blinkPhase_; }
    const FingeringPracticeView &view() const { return view_; }
    const InputMethodCatalogue &inputMethods() const { return inputMethods_; }

private:
    SessionContext context_;
    FingeringPracticeEffects &effects_;
    InputMethodCatalogue inputMethods_;
    FingeringPracticeView view_;
    std::int16_t targetKey_ = 0;  // TargetKey: 0 = A ... 25 = Z
    std::int16_t blinkPhase_ = 0; // BlinkPhase: 0 shows the letter next
    bool animationReported_ = false;
    // The run as the record keeps it; the window itself shows no score.
    int keys_ = 0, rightKeys_ = 0;
    Clock::time_point firstKeyAt_{}, lastKeyAt_{};
};

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/FingeringPracticeSession.h"

#include "base/Notices.h"

#include <chrono>

namespace wubi {

namespace {

// Tile sizes and spacing are in twips. A tile is 375 wide and left edges step 570, which leaves
// 195 twips between neighbouring tiles.
constexpr int kTileWidth = 375;
constexpr int kTileHeight = 495;
constexpr int kTileStep = 570;
constexpr double kTilePoints = 26.25;
// The narrow J of the stored layout is set smaller.
constexpr double kTilePointsJ = 21.75;

// One keyboard row: its letters from left to right, the row's top, and the left edge of its first
// tile.
struct TileRow {
    std::string_view letters;
    int top;
    int firstLeft;
};
// The rows are staggered like a keyboard. The home row starts 150 twips right of the top row, and
// the bottom row 270 right of the home row.
constexpr TileRow kTileRows[] = {
    {"QWERTYUIOP", 720, 1530},
    {"ASDFGHJKL", 1320, 1680},
    {"ZXCVBNM", 1920, 1950},
};

// Tiles are stored by letter index, not by position. Each letter goes to slot letter - 'A' with
// left = firstLeft + k * 570, so 'T' (k = 4 in the top row) fills slot 19 at 1530 + 2280 = 3810.
// The three rows hold 10 + 9 + 7 = 26 distinct letters, so every slot is filled.
std::array<LetterTile, 26> buildTiles() {
    std::array<LetterTile, 26> tiles{};
    for (const TileRow &row : kTileRows) {
        for (std::size_t k = 0; k < row.letters.size(); ++k) {
            const char letter = row.letters[k];
            tiles[letter - 'A'] = {letter,      row.firstLeft + static_cast<int>(k) * kTileStep,
                                   row.top,     kTileWidth,
                                   kTileHeight, letter == 'J' ? kTilePointsJ : kTilePoints};
        }
    }
    return tiles;
}

} // namespace

// The table is built on the first call and then shared by every later caller.
const std::array<LetterTile, 26> &letterTiles() {
    static const std::array<LetterTile, 26> tiles = buildTiles();
    return tiles;
}

FingeringPracticeSession::FingeringPracticeSession(const SessionContext &context,
                                                   FingeringPracticeEffects &effects)
    : context_(context), effects_(effects), inputMethods_(context.ime, context.messages) {
    // Each timeout of the context's timer steps this session's blink.
    context_.timer.onTimeout = [this] { animationTick(); };
}

void FingeringPracticeSession::load() {
    inputMethods_.Build();
    view_.animationFrame = 0;
    context_.timer.setInterval(kAnimationIntervalMs);
}

void FingeringPracticeSession::keyDown(int keyCode) {
    // Only a key that keyOfVirtualKey maps to a nonzero character is recorded and counted. The
    // target check and the beep below run for every key.
    if (const char32_t pressed = keyOfVirtualKey(keyCode)) {
        const char32_t asked = static_cast<char32_t>('A' + targetKey_);
        // Either edition: the fingering windows ask the same keys under both.
        context_.record.keyJudged({WubiVersion::V86, Exercise::FingeringPractice, asked, pressed});
        lastKeyAt_ = context_.clock.now();
        // The post-increment tests the count before this key, so the first counted key also stamps
        // the run's start.
        if (keys_++ == 0)
            firstKeyAt_ = lastKeyAt_;
        rightKeys_ += pressed == asked;
    }
    // This compares the raw virtual-key code with the uppercase letter: target 2 wants 67 ('C').
    if (keyCode != 'A' + targetKey_) {
        effects_.beep();
        return;
    }
    const int typed = targetKey_;
    view_.tileShown[typed] = false;
    int next = context_.random.below(26);
    // A draw outside 0 ... 25 (a source that breaks its range) must not pick a
    // tile that does not exist.
    if (next < 0 || next > 25)
        next = 0;
    // A draw of the letter just typed moves on one and wraps, so typing Z (25) and drawing 25
    // gives A (0).
    if (next == typed)
        next = (typed + 1) % 26;
    targetKey_ = static_cast<std::int16_t>(next);
    view_.tileShown[next] = true;
}

void FingeringPracticeSession::closed() {
    // A window closed without a counted key records no run. After a run is recorded the counts
    // reset, so closing again adds nothing.
    if (keys_ == 0)
        return;
    // From the first key to the last: the window may stand open long after.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(lastKeyAt_ - firstKeyAt_).count();
    context_.record.runEnded({WubiVersion::V86, Exercise::FingeringPractice,
                              static_cast<int>(seconds), keys_, rightKeys_, keys_ - rightKeys_});
    keys_ = rightKeys_ = 0;
}

void FingeringPracticeSession::focusBoxKeyDown() {
    view_.focusBox.clear();
}

void FingeringPracticeSession::focusBoxChanged(const std::string &text) {
    view_.focusBox = text;
}

void FingeringPracticeSession::animationFocused() {
    effects_.focusFocusBox();
}

void FingeringPracticeSession::animationTick() {
    // Phase 0 shows frame targetKey_ + 1 (target A shows frame 1). Phase 1 rests on frame 0, so
    // each frame stays 600 ms.
    if (blinkPhase_ == 0) {
        view_.animationFrame = targetKey_ + 1;
        blinkPhase_ = 1;
    } else {
        view_.animationFrame = 0;
        blinkPhase_ = 0;
    }
}

void FingeringPracticeSession::hideButtonClicked() {
    view_.animationShown = !view_.animationShown;
    // The caption names what the next click does: while the animation is shown it reads "隐 藏".
    view_.hideButtonCaption =
        std::string(view_.animationShown ? kHideAnimationCaption : kShowAnimationCaption);
}

void FingeringPracticeSession::animationUnreadable() {
    // Only the first report shows a message; later reports return here.
    if (animationReported_)
        return;
    animationReported_ = true;
    context_.messages.showMessage(cannotShowMessage(kFingerAnimation, kFingerAnimationFile));
}

} // namespace wubi

// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/FingeringPracticeSession.h"
#include "support/core/FakeContext.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace wubi {
namespace {

using testing::FakeContext;

class RecordingEffects final : public FingeringPracticeEffects {
public:
    void beep() override { requests.push_back("beep"); }
    void focusFocusBox() override { requests.push_back("focus Text1"); }

    std::vector<std::string> take() { return std::exchange(requests, {}); }
    std::vector<std::string> requests;
};

// The r that draws letter n with floor(r * 26).
double letter(int n) {
    return (n + 0.5) / 26;
}

class FingeringPracticeTest : public ::testing::Test {
protected:
    FingeringPracticeTest() { session.load(); }

    int shownTiles() const {
        int shown = 0;
        for (bool s : session.view().tileShown)
            shown += s;
        return shown;
    }

    FakeContext fakes;
    testing::ScriptedRandom &random = fakes.random;
    RecordingEffects effects;
    FingeringPracticeSession session{fakes.context(), effects};
};

TEST_F(FingeringPracticeTest, LoadBuildsCatalogueAndStartsAnimationOnRestingFrame) {
    EXPECT_TRUE(effects.take().empty());
    // Listed, never switched: the active layout is only put back.
    EXPECT_EQ(session.inputMethods().entries().size(), 3u);
    EXPECT_EQ(fakes.ime.activations, std::vector<std::string>{testing::kUsKeyboard});
    EXPECT_EQ(fakes.timer.interval(), 600);
    EXPECT_EQ(session.view().animationFrame, 0);
    EXPECT_EQ(session.targetKey(), 0);
    EXPECT_TRUE(session.view().tileShown[0]);
    EXPECT_EQ(shownTiles(), 1);
}

// Each right key draws the next letter; a draw of the letter just typed moves
// on by one, and Z moves on to A.
TEST_F(FingeringPracticeTest, RightKeyDrawsAnotherLetter) {
    struct Step {
        double draw;
        int expected;
    };
    const Step steps[] = {
        {letter(7), 7},           // A -> H
        {letter(7), 8},           // H drawn again -> I
        {letter(25), 25},         // I -> Z
        {letter(25), 0},          // Z drawn again -> A
        {letter(0), 1},           // A drawn again -> B
        {0.0, 0},                 // the lowest draw
        {testing::kLastDraw, 25}, // the highest draw
        {testing::kLastDraw, 0},
    };
    effects.take();
    for (const Step &step : steps) {
        const int typed = session.targetKey();
        random.queue.push_back(step.draw);
        session.keyDown('A' + typed);
        EXPECT_EQ(session.targetKey(), step.expected) << "after " << char('A' + typed);
        EXPECT_NE(session.targetKey(), typed);
        EXPECT_TRUE(session.view().tileShown[step.expected]);
        EXPECT_EQ(shownTiles(), 1);
    }
    EXPECT_TRUE(effects.requests.empty()) << "a right key never beeps";
}

TEST_F(FingeringPracticeTest, EveryOtherKeyBeepsAndChangesNothing) {
    effects.take();
    // B at the start, Shift, Space, a digit, F1, then A held down: its first
    // key-down is right, its auto-repeats are wrong for the new letter.
    for (int key : {int{'B'}, 16, int{' '}, int{'1'}, 112})
        session.keyDown(key);
    EXPECT_EQ(effects.take(), std::vector<std::string>(5, "beep"));
    EXPECT_EQ(session.targetKey(), 0);
    EXPECT_TRUE(session.view().tileShown[0]);

    random.queue.push_back(letter(3));
    for (int repeat = 0; repeat < 4; ++repeat)
        session.keyDown('A');
    EXPECT_EQ(effects.take(), std::vector<std::string>(3, "beep"));
    EXPECT_EQ(session.targetKey(), 3);
    EXPECT_EQ(shownTiles(), 1);
}

TEST_F(FingeringPracticeTest, AnimationBlinksBetweenRestAndTargetFrame) {
    std::vector<int> frames;
    for (int tick = 0; tick < 3; ++tick) {
        session.animationTick();
        frames.push_back(session.view().animationFrame);
    }
    // A new target mid-rest appears at the next letter phase, not before.
    random.queue.push_back(letter(25));
    session.keyDown('A');
    frames.push_back(session.view().animationFrame);
    for (int tick = 0; tick < 3; ++tick) {
        session.animationTick();
        frames.push_back(session.view().animationFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 0, 1, 1, 0, 26, 0}));
}

TEST_F(FingeringPracticeTest, HideButtonTogglesAnimationAndCaptionWhileTicksGoOn) {
    EXPECT_EQ(session.view().hideButtonCaption, "隐 藏");
    session.hideButtonClicked();
    EXPECT_FALSE(session.view().animationShown);
    EXPECT_EQ(session.view().hideButtonCaption, "显 示");
    session.animationTick();
    EXPECT_EQ(session.view().animationFrame, 1);
    session.hideButtonClicked();
    EXPECT_TRUE(session.view().animationShown);
    EXPECT_EQ(session.view().hideButtonCaption, "隐 藏");
}

TEST_F(FingeringPracticeTest, FocusBoxShowsOnlyTheLastCharacter) {
    session.focusBoxChanged("a");
    session.focusBoxKeyDown();
    EXPECT_EQ(session.view().focusBox, "");
    session.focusBoxChanged("s");
    EXPECT_EQ(session.view().focusBox, "s");

    effects.take();
    session.animationFocused();
    EXPECT_EQ(effects.take(), std::vector<std::string>{"focus Text1"});
}

TEST(FingeringPracticeTiles, RowsOfTheKeyboardByLetterIndex) {
    struct Place {
        char letter;
        int left, top;
    };
    const Place places[] = {
        {'Q', 1530, 720},  {'W', 2100, 720},  {'P', 6660, 720},  {'A', 1680, 1320},
        {'J', 5100, 1320}, {'L', 6240, 1320}, {'Z', 1950, 1920}, {'M', 5370, 1920},
    };
    const auto &tiles = letterTiles();
    for (const Place &p : places) {
        const LetterTile &tile = tiles[p.letter - 'A'];
        EXPECT_EQ(tile.letter, p.letter);
        EXPECT_EQ(tile.left, p.left) << p.letter;
        EXPECT_EQ(tile.top, p.top) << p.letter;
    }
    for (int n = 0; n < 26; ++n) {
        EXPECT_EQ(tiles[n].letter, 'A' + n);
        EXPECT_EQ(tiles[n].width, 375);
        EXPECT_EQ(tiles[n].height, 495);
        EXPECT_EQ(tiles[n].pointSize, n == 'J' - 'A' ? 21.75 : 26.25);
    }
}

} // namespace
} // namespace wubi

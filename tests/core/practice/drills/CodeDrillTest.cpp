// SPDX-License-Identifier: GPL-3.0-or-later
// The code drill engine on the level-1 lesson: counting, the panel, F1 hints.

#include "CodeDrillHarness.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wubi::testing {
namespace {

const int kWo = 1, kYou = 3, kJing = 25; // pool positions of 我, 有, 经

TEST(CodeDrillLevel1, EntriesAndHintsOfOneSession) {
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    ASSERT_EQ(lesson.board.target, "有");
    play(lesson,
         {
             // The first key-down finds the box empty: no change, the zeroed panel stays.
             {Op::Key, "", -1, {"0", "0", "0", "0"}, "有", "", 0},
             {Op::Commit, "有", drawing(kWo, 25), {"1", "1", "0", "100"}, "我", "有", 0},
             {Op::Key, "", -1, {"1", "1", "0", "100"}, "我", "", 0},
             {Op::Commit, "人", -1, {"2", "1", "1", "50"}, "我", "人", 0},
             {Op::Key, "", -1, {"2", "1", "1", "50"}, "我", "", 0},
             {Op::Commit, "我", drawing(kJing, 25), {"3", "2", "1", "66"}, "经", "我", 0},
             {Op::Key, "", -1, {"3", "2", "1", "66"}, "经", "", 0},
             // F1 toggles the hint; showing it counts as a keystroke and an error.
             {Op::F1, "", -1, {"4", "2", "2", "50"}, "经", "X 键", 1},
             {Op::F1, "", -1, {"4", "2", "2", "50"}, "经", "", 0},
             {Op::F1, "", -1, {"5", "2", "3", "40"}, "经", "X 键", 1},
             // Another key empties the box but leaves the toggle, so the next F1 only resets it.
             {Op::Key, "", -1, {"5", "2", "3", "40"}, "经", "", 1},
             {Op::F1, "", -1, {"5", "2", "3", "40"}, "经", "", 0},
             {Op::F1, "", -1, {"6", "2", "4", "33"}, "经", "X 键", 1},
             // A right entry draws a new target, which resets the toggle.
             {Op::Key, "", -1, {"6", "2", "4", "33"}, "经", "", 1},
             {Op::Commit, "经", drawing(kYou, 25), {"7", "3", "4", "42"}, "有", "经", 0},
             {Op::F1, "", -1, {"8", "3", "5", "37"}, "有", "E 键", 1},
         });
}

TEST(CodeDrillLevel1, FirstEntryAfterSetupIsShownRightWhateverItIs) {
    struct Case {
        Op op;
        std::string text;
        std::string targetAfter;
        std::string boxAfter;
    } cases[] = {
        {Op::Commit, "有", "我", "有"}, // the target: a new one is drawn
        {Op::Commit, "我", "有", "我"}, // another character: the target stays
        {Op::F1, "", "有", "E 键"},     // the hint as the very first entry
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.empty() ? "F1" : c.text);
        CodeLesson lesson(LessonKind::Level1);
        lesson.setUp();
        lesson.random.queue = {drawing(kWo, 25)};
        c.op == Op::F1 ? lesson.key(vk::kF1) : lesson.commit(c.text);
        EXPECT_EQ(lesson.figures(), (Figures{"1", "1", "0", "100"}));
        EXPECT_EQ(lesson.board.target, c.targetAfter);
        EXPECT_EQ(lesson.input(), c.boxAfter);
        EXPECT_EQ(lesson.drill.keystrokes(), 1);
        EXPECT_EQ(lesson.drill.correct(), 0);
    }
}

TEST(CodeDrillLevel1, AccuracyIsCutNotRounded) {
    // 29 shown correct out of 50 is just under 58 in double precision.
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    lesson.random.fallback = drawing(kWo, 25);
    lesson.type("人"); // the first entry, shown right
    for (int i = 0; i < 28; ++i)
        lesson.type(lesson.board.target);
    for (int i = 0; i < 21; ++i)
        lesson.type("人");
    EXPECT_EQ(lesson.figures(), (Figures{"50", "29", "21", "57"}));
}

TEST(CodeDrillLevel1, NewSetupRestartsTheCounters) {
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    lesson.type("人");
    lesson.type("人");
    lesson.type("人");
    ASSERT_EQ(lesson.figures(), (Figures{"3", "1", "2", "33"}));

    // The box still holds the last entry: the setup's emptying runs with the old figures.
    lesson.setUp();
    EXPECT_EQ(lesson.figures(), (Figures{"0", "0", "0", "0"}));
    lesson.type("人");
    EXPECT_EQ(lesson.figures(), (Figures{"1", "1", "0", "100"}));
    EXPECT_EQ(lesson.drill.keystrokes(), 1);
}

TEST(CodeDrillLevel1, SameTargetDrawnTwiceWaitsForTheNextChange) {
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    lesson.random.queue = {drawing(kYou, 25)};
    lesson.commit("有");
    ASSERT_EQ(lesson.board.target, "有");
    // The box equals the new target, but only a change compares; the key-down's
    // emptying does not match, so nothing more is drawn.
    lesson.random.queue = {0.5};
    lesson.key('A');
    EXPECT_EQ(lesson.input(), "");
    EXPECT_EQ(lesson.random.queue.size(), 1u);
    EXPECT_EQ(lesson.figures(), (Figures{"1", "1", "0", "100"}));
}

TEST(CodeDrillLevel1, BoxHoldingMoreThanTheTargetNeverMatches) {
    // An input method committing without key-downs between the characters.
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    lesson.random.queue = {drawing(kWo, 25)};
    lesson.commit("有");
    lesson.commit("我");
    EXPECT_EQ(lesson.input(), "有我");
    EXPECT_EQ(lesson.board.target, "我");
    EXPECT_EQ(lesson.figures(), (Figures{"2", "1", "1", "50"}));
}

TEST(CodeDrillLevel1, CountersStopAtTheirLimitAndStayConsistent) {
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    lesson.commit("有"); // the first entry, shown right: correct counts from here
    for (int i = 0; i < 32800; ++i) {
        lesson.key('A');
        lesson.commit("人");
    }
    EXPECT_EQ(lesson.drill.keystrokes(), 32767);
    EXPECT_EQ(lesson.figures(), (Figures{"32767", "1", "32766", "0"}));

    // A right entry still draws, but with the keystroke counter full it is not
    // counted as correct either.
    lesson.key('A');
    lesson.random.queue = {drawing(kJing, 25)};
    lesson.commit(lesson.board.target);
    EXPECT_EQ(lesson.board.target, "经");
    EXPECT_EQ(lesson.drill.correct(), 0);
    EXPECT_EQ(lesson.figures(), (Figures{"32767", "1", "32766", "0"}));
}

TEST(CodeDrillLevel1, CorrectCounterStopsAtTheLimitToo) {
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    lesson.random.fallback = drawing(kWo, 25);
    lesson.commit("有");
    for (int i = 0; i < 32800; ++i)
        lesson.type(lesson.board.target);
    EXPECT_EQ(lesson.drill.keystrokes(), 32767);
    EXPECT_EQ(lesson.drill.correct(), 32766);
    EXPECT_EQ(lesson.figures(), (Figures{"32767", "32767", "0", "100"}));
}

TEST(CodeDrillLevel1, EveryPoolCharacterHasItsKeyAsHint) {
    MemoryFiles noFiles;
    const CodeDrill drill(LessonKind::Level1);
    const std::string pool = "我人有的和主产不为这一地在要工上是中国同民了发以经";
    const std::string keys = "QWERTYUIOPGFDSAHJKLMNBVCX";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string character = pool.substr(i * 3, 3);
        EXPECT_EQ(drill.hintFor(character, WubiVersion::V86, noFiles),
                  std::string(1, keys[i]) + " 键")
            << character;
    }
    EXPECT_EQ(drill.hintFor("好", WubiVersion::V86, noFiles), std::nullopt);
}

TEST(CodeDrillLevel1, TargetWithoutHintOnlySetsTheToggle) {
    CodeLesson lesson(LessonKind::Level1);
    lesson.setUp();
    lesson.commit("人");
    lesson.board.setTarget("好"); // another lesson's target, left on screen
    lesson.key(vk::kF1);
    EXPECT_EQ(lesson.input(), "人");
    EXPECT_EQ(lesson.board.helpToggle, 1);
    EXPECT_EQ(lesson.figures(), (Figures{"1", "1", "0", "100"}));
}

TEST(CodeDrill, OnlyCodeLessonsHaveOne) {
    EXPECT_THROW(CodeDrill{LessonKind::Letters}, std::invalid_argument);
    EXPECT_THROW(CodeDrill{LessonKind::Radicals}, std::invalid_argument);
    EXPECT_NO_THROW(CodeDrill{LessonKind::Phrases});
}

} // namespace
} // namespace wubi::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The phrase lesson: length and phrase draws, no counting, the phrase hints.

#include "CodeDrillHarness.h"

#include "text/Utf8.h"

#include <gtest/gtest.h>

namespace wubi::testing {
namespace {

// The three length draws choose the first, second and last of three lengths, so they stand for
// phrase lengths 2, 3 and 4, the same as drawing(length - 1, 3) further down.
const double kLength2 = 0.0, kLength3 = drawing(2, 3), kLength4 = kLastDraw;

// Each case queues exactly two draws: a length, then a phrase of that length. Only a right entry
// takes them, so the target after the commit shows which phrase the two values reach. The two
// middle V98 draws at 11 and 15 of 20 are expected to land on the same phrase.
TEST(CodeDrillPhrases, MatchDrawsLengthThenPhrase) {
    struct Case {
        WubiVersion edition;
        double length, phrase;
        std::string drawn;
    } cases[] = {
        {WubiVersion::V86, kLength2, 0.0, "爱情"},
        {WubiVersion::V86, kLength2, kLastDraw, "充分"},
        {WubiVersion::V86, kLength3, 0.0, "百分比"},
        {WubiVersion::V86, kLength3, kLastDraw, "化肥厂"},
        {WubiVersion::V86, kLength4, 0.0, "爱国主义"},
        {WubiVersion::V86, kLength4, kLastDraw, "实际情况"},
        {WubiVersion::V98, kLength2, 0.0, "爱情"},
        {WubiVersion::V98, kLength2, kLastDraw, "充分"},
        {WubiVersion::V98, kLength3, 0.0, "本世纪"},
        {WubiVersion::V98, kLength3, drawing(11, 20), "事实上"},
        {WubiVersion::V98, kLength3, drawing(15, 20), "事实上"},
        {WubiVersion::V98, kLength3, kLastDraw, "小朋友"},
        {WubiVersion::V98, kLength4, 0.0, "爱国主义"},
        {WubiVersion::V98, kLength4, kLastDraw, "实际情况"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.drawn);
        CodeLesson lesson(LessonKind::Phrases, c.edition);
        lesson.setUp();
        // The setup always shows this fixed first target, so committing it makes the box match and
        // triggers the draw.
        ASSERT_EQ(lesson.board.target, "翎川");
        lesson.random.queue = {c.length, c.phrase};
        lesson.commit("翎川");
        EXPECT_EQ(lesson.board.target, c.drawn);
        // An empty queue shows that the match used both queued values and no more.
        EXPECT_TRUE(lesson.random.queue.empty());
        // Nothing is counted; the accuracy keeps what the setup wrote.
        EXPECT_EQ(lesson.figures(), (Figures{"0", "0", "0", "0"}));
    }
}

TEST(CodeDrillPhrases, PhraseBuildsUpOneCharacterAtATime) {
    CodeLesson lesson(LessonKind::Phrases);
    lesson.setUp();
    lesson.board.setTarget("十二月");
    // Every change draws a length, matched or not; only the match draws a phrase.
    lesson.random.queue = {kLength4, kLength4, kLength2, kLength2, 0.0};
    // The box becomes "十" and then "十二". Each change fails to match and takes one length draw, so
    // after two commits 3 of the 5 values are left.
    lesson.commit("十");
    lesson.commit("二");
    EXPECT_EQ(lesson.random.queue.size(), 3u);
    // The box now reads "十二月" and matches. With the remaining values at 0.0, the new target is the
    // first two-character phrase, as in the first case of the table above.
    lesson.commit("月");
    EXPECT_EQ(lesson.board.target, "爱情");

    // A key-down between the characters empties the box: the phrase must start again.
    lesson.key('A');
    lesson.commit("爱");
    lesson.key('A');
    lesson.commit("情");
    // Only the last character is in the box, so it can never equal the two-character target, and
    // no phrase is drawn.
    EXPECT_EQ(lesson.input(), "情");
    EXPECT_EQ(lesson.board.target, "爱情");
}

// In the play rows, F1 writes the hint into the box and sets the toggle to 1. A second F1 clears
// both. A key-down then empties the box but leaves the toggle at 1. The panel stays at zero
// throughout, because phrases are not counted.
TEST(CodeDrillPhrases, F1TogglesTheRadicalsOfThePhrase) {
    for (WubiVersion edition : {WubiVersion::V86, WubiVersion::V98}) {
        CodeLesson lesson(LessonKind::Phrases, edition);
        lesson.setUp();
        lesson.board.setTarget("十二月");
        play(lesson, {
                         {Op::F1, "", -1, {"0", "0", "0", "0"}, "十二月", "十二月月", 1},
                         {Op::F1, "", -1, {"0", "0", "0", "0"}, "十二月", "", 0},
                         {Op::F1, "", -1, {"0", "0", "0", "0"}, "十二月", "十二月月", 1},
                         {Op::Key, "", -1, {"0", "0", "0", "0"}, "十二月", "", 1},
                     });
    }
}

// The setup target has no hint, so F1 leaves the committed text in the box and only sets the
// toggle.
TEST(CodeDrillPhrases, FirstTargetHasNoHint) {
    CodeLesson lesson(LessonKind::Phrases);
    lesson.setUp();
    lesson.commit("翎");
    lesson.key(vk::kF1);
    EXPECT_EQ(lesson.input(), "翎");
    EXPECT_EQ(lesson.board.helpToggle, 1);
}

TEST(CodeDrillPhrases, EveryDrawablePhraseHasFourRadicals) {
    for (WubiVersion edition : {WubiVersion::V86, WubiVersion::V98}) {
        // These are the numbers of drawable phrases of lengths 2, 3 and 4 for each edition, as the
        // loop below uses them.
        const int counts[] = {edition == WubiVersion::V86 ? 50 : 33,
                              edition == WubiVersion::V86 ? 33 : 20,
                              edition == WubiVersion::V86 ? 24 : 18};
        CodeLesson lesson(LessonKind::Phrases, edition);
        lesson.setUp();
        for (int length = 2; length <= 4; ++length) {
            const int n = counts[length - 2];
            for (int k = 1; k <= n; ++k) {
                lesson.random.queue = {drawing(length - 1, 3), drawing(k, n)};
                // Emptying the box and then committing the current target makes every pass a
                // match, so each pass takes both queued draws.
                lesson.input().clear();
                lesson.commit(lesson.board.target);
                const std::string phrase = lesson.board.target;
                SCOPED_TRACE(phrase);
                // utf8::decode counts code points, so the length is checked in characters rather
                // than bytes.
                EXPECT_EQ(utf8::decode(phrase).size(), static_cast<std::size_t>(length));
                const auto hint = lesson.drill.hintFor(phrase, edition, lesson.files);
                ASSERT_TRUE(hint.has_value());
                EXPECT_EQ(utf8::decode(*hint).size(), 4u);
            }
        }
    }
}

// Without setUp, the panel still holds another lesson's figures. The first commit zeroes the three
// counters, but the accuracy field keeps its 60.
TEST(CodeDrillPhrases, OverwritesTheFiguresOfAnotherLesson) {
    CodeLesson lesson(LessonKind::Phrases);
    lesson.board.stats = {5, 3, 2, 60};
    lesson.commit("爱");
    EXPECT_EQ(lesson.figures(), (Figures{"0", "0", "0", "60"}));
    EXPECT_EQ(lesson.drill.keystrokes(), 0);
}

} // namespace
} // namespace wubi::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// Levels 2 to 4: the pools and draw ranges by edition, the key-down order of
// level 2, and the F1 hints read from the code files.

#include "CodeDrillHarness.h"

#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <set>

namespace wubi::testing {
namespace {

// Matches the target, so the drill draws the next one with r.
std::string drawWith(CodeLesson &lesson, double r) {
    // Exactly one value is queued, so the draw made when the target is matched must use r.
    lesson.random.queue = {r};
    // The box is emptied before the commit so that it holds exactly the target, a correct entry
    // that triggers the next draw.
    lesson.input().clear();
    lesson.commit(lesson.board.target);
    return lesson.board.target;
}

// r = 0 must give position 1 and kLastDraw position drawCount. Then one draw per position through
// drawing(k, drawCount) must give distinct characters. For example, 610 positions give 607
// characters in the 98 level-2 pool because three characters stand twice. None of the characters
// in never may be drawn.
TEST(CodeDrillLevels, DrawRangesLeaveOutTheLastCharacters) {
    struct Case {
        LessonKind lesson;
        WubiVersion edition;
        int drawCount;
        std::string first, last;     // positions 1 and drawCount
        std::set<std::string> never; // at the pool's end
        int distinct;                // of drawCount positions
    } cases[] = {
        {LessonKind::Level1, WubiVersion::V86, 25, "我", "经", {}, 25},
        {LessonKind::Level2, WubiVersion::V86, 603, "五", "绿", {"比"}, 603},
        // 可, 柬 and 贾 stand twice in the edition-98 pool.
        {LessonKind::Level2, WubiVersion::V98, 610, "五", "那", {"农"}, 607},
        {LessonKind::Level3, WubiVersion::V86, 73, "阶", "门", {"浮"}, 73},
        {LessonKind::Level3, WubiVersion::V98, 73, "阶", "门", {"浮"}, 73},
        {LessonKind::Level4, WubiVersion::V86, 103, "议", "涨", {}, 103},
        {LessonKind::Level4, WubiVersion::V98, 45, "命", "致", {"窘", "涨"}, 45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(lessonIndex(c.lesson)) +
                     (c.edition == WubiVersion::V86 ? " 86" : " 98"));
        CodeLesson lesson(c.lesson, c.edition);
        lesson.setUp();
        EXPECT_EQ(drawWith(lesson, 0.0), c.first);
        // r just below 1: the last drawable position.
        EXPECT_EQ(drawWith(lesson, kLastDraw), c.last);

        std::set<std::string> drawn;
        for (int k = 1; k <= c.drawCount; ++k) {
            const std::string target = drawWith(lesson, drawing(k, c.drawCount));
            // Each draw yields a single code point, also where the pool holds characters beyond
            // U+FFFF.
            ASSERT_EQ(utf8::decode(target).size(), 1u) << "position " << k;
            drawn.insert(target);
        }
        EXPECT_EQ(static_cast<int>(drawn.size()), c.distinct);
        for (const std::string &t : c.never)
            EXPECT_EQ(drawn.count(t), 0u) << t;
    }
}

// The board's edition is read on every change, so the same r = 0 draws from the 98 pool as soon as
// the edition is switched.
TEST(CodeDrillLevels, EditionIsReadAtEveryChange) {
    CodeLesson lesson(LessonKind::Level4, WubiVersion::V86);
    lesson.setUp();
    EXPECT_EQ(drawWith(lesson, 0.0), "议");
    lesson.board.edition = WubiVersion::V98;
    EXPECT_EQ(drawWith(lesson, 0.0), "命");
}

// The file is chosen by level and edition. The hint is the text after the first occurrence of the
// target, counted in characters. A target at the very end gives "", while a missing file, a
// missing target or another edition's file gives nullopt.
TEST(CodeDrillLevels, HintIsTheCharactersAfterTheFirstOccurrence) {
    const std::string longFile = [] {
        // 40,000 copies of 一 before the entry put the match past position 32,767.
        std::string s;
        for (int i = 0; i < 40000; ++i)
            s += "一";
        return s + "命WGKB";
    }();
    struct Case {
        const char *what;
        LessonKind lesson;
        WubiVersion edition;
        std::string file, content, target;
        std::optional<std::string> hint;
    } cases[] = {
        {"level 2, 86", LessonKind::Level2, WubiVersion::V86, "co862.txt", "子BB  \n好VB 键\n好XX",
         "好", "VB 键"},
        {"level 2, 98", LessonKind::Level2, WubiVersion::V98, "co982.txt", "好女子 键\n", "好",
         "女子 键"},
        {"level 3, 86", LessonKind::Level3, WubiVersion::V86, "co863.txt", "起FHN \n", "起", "FHN"},
        {"level 3, 98", LessonKind::Level3, WubiVersion::V98, "co983.txt", "起FHN \n", "起", "FHN"},
        {"level 4, 86", LessonKind::Level4, WubiVersion::V86, "co864.txt", "命WGKB\n", "命",
         "WGKB"},
        {"level 4, 98", LessonKind::Level4, WubiVersion::V98, "co984.txt", "命WGKB\n", "命",
         "WGKB"},
        {"characters, not bytes", LessonKind::Level4, WubiVersion::V86, "co864.txt", "命𠀀码B码D",
         "命", "𠀀码B码"},
        {"fewer at the end", LessonKind::Level3, WubiVersion::V86, "co863.txt", "起FH", "起", "FH"},
        {"none at the very end", LessonKind::Level3, WubiVersion::V86, "co863.txt", "门FH起", "起",
         ""},
        {"not in the file", LessonKind::Level3, WubiVersion::V86, "co863.txt", "门UYH\n", "起",
         std::nullopt},
        {"the other edition's file", LessonKind::Level2, WubiVersion::V98, "co862.txt", "好VB 键",
         "好", std::nullopt},
        {"the 86 level-3 file under 98", LessonKind::Level3, WubiVersion::V98, "co863.txt", "余WTU",
         "余", std::nullopt},
        {"missing file", LessonKind::Level4, WubiVersion::V86, "other.txt", "命WGKB", "命",
         std::nullopt},
        {"longer than 32,767 characters", LessonKind::Level4, WubiVersion::V86, "co864.txt",
         longFile, "命", "WGKB"},
        {"one character is compared with the whole target", LessonKind::Level4, WubiVersion::V86,
         "co864.txt", "命WGKB", "命令", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MemoryFiles files;
        files.files[c.file] = c.content;
        // hintFor needs no board, only the target, the edition and the files.
        const CodeDrill drill(c.lesson);
        EXPECT_EQ(drill.hintFor(c.target, c.edition, files), c.hint);
    }
}

// On level 2, F1 first empties the box and then shows the hint. The hint counts as one wrong
// entry: 2 keystrokes, 1 error, 50 percent. A second F1 hides it at no cost, and a third gives 1
// of 3, shown as 33. A key other than F1 empties the box but leaves the toggle at 1. A correct
// commit then draws position 1 of 603.
TEST(CodeDrillLevels, Level2EmptiesTheBoxBeforeHandlingF1) {
    CodeLesson lesson(LessonKind::Level2);
    lesson.files.files["co862.txt"] = "好VB 键\n";
    lesson.setUp();
    ASSERT_EQ(lesson.board.target, "好");
    play(lesson, {
                     {Op::Commit, "人", -1, {"1", "1", "0", "100"}, "好", "人", 0},
                     // The entry goes, then the hint comes: only the hint counts.
                     {Op::F1, "", -1, {"2", "1", "1", "50"}, "好", "VB 键", 1},
                     {Op::F1, "", -1, {"2", "1", "1", "50"}, "好", "", 0},
                     {Op::F1, "", -1, {"3", "1", "2", "33"}, "好", "VB 键", 1},
                     {Op::Key, "", -1, {"3", "1", "2", "33"}, "好", "", 1},
                     {Op::F1, "", -1, {"3", "1", "2", "33"}, "好", "", 0},
                     {Op::Commit, "好", drawing(1, 603), {"4", "2", "2", "50"}, "五", "好", 0},
                 });
}

// On levels 3 and 4 the hint replaces the entry in one change, with the same figures as level 2.
// If the target is not in the file, the toggle still flips but the entry stays.
TEST(CodeDrillLevels, Levels3And4HandleF1BeforeEmptying) {
    for (LessonKind kind : {LessonKind::Level3, LessonKind::Level4}) {
        SCOPED_TRACE(lessonIndex(kind));
        CodeLesson lesson(kind);
        lesson.files.files["co863.txt"] = "起FHN\n";
        lesson.files.files["co864.txt"] = "命WGKB\n";
        lesson.setUp();
        const std::string hint = kind == LessonKind::Level3 ? "FHN" : "WGKB";
        const std::string target = lesson.board.target;
        play(lesson, {
                         {Op::Commit, "人", -1, {"1", "1", "0", "100"}, target, "人", 0},
                         // The hint replaces the entry in one change.
                         {Op::F1, "", -1, {"2", "1", "1", "50"}, target, hint, 1},
                         {Op::F1, "", -1, {"2", "1", "1", "50"}, target, "", 0},
                         {Op::Commit, "人", -1, {"3", "1", "2", "33"}, target, "人", 0},
                     });
        // A target missing from the file leaves the entry in the box until the next key.
        lesson.board.setTarget("好");
        play(lesson, {
                         {Op::F1, "", -1, {"3", "1", "2", "33"}, "好", "人", 1},
                         {Op::Key, "", -1, {"3", "1", "2", "33"}, "好", "", 1},
                     });
    }
}

// Every shown hint reads the file again, so the edited content appears. Hiding reads nothing,
// which leaves exactly two reads.
TEST(CodeDrillLevels, CodeFileIsReadAfreshAtEveryLookup) {
    CodeLesson lesson(LessonKind::Level2, WubiVersion::V98);
    lesson.files.files["co982.txt"] = "好VB 键";
    lesson.setUp();
    lesson.key(vk::kF1);
    EXPECT_EQ(lesson.input(), "VB 键");
    lesson.key(vk::kF1); // hides the hint: no lookup
    lesson.files.files["co982.txt"] = "好VBV键";
    lesson.key(vk::kF1);
    EXPECT_EQ(lesson.input(), "VBV键");
    EXPECT_EQ(lesson.files.reads, (std::vector<std::string>{"co982.txt", "co982.txt"}));
}

// Without a code file, F1 still sets the toggle and adds nothing to the figures. Only level 2
// empties the box first.
TEST(CodeDrillLevels, MissingCodeFileGivesNoHintButStillToggles) {
    for (LessonKind kind : {LessonKind::Level2, LessonKind::Level3, LessonKind::Level4}) {
        SCOPED_TRACE(lessonIndex(kind));
        CodeLesson lesson(kind);
        lesson.setUp();
        lesson.commit("人");
        lesson.key(vk::kF1);
        EXPECT_EQ(lesson.board.helpToggle, 1);
        // Level 2 emptied the box before the lookup; the others leave the entry.
        EXPECT_EQ(lesson.input(), kind == LessonKind::Level2 ? "" : "人");
        EXPECT_EQ(lesson.figures(), (Figures{"1", "1", "0", "100"}));
    }
}

} // namespace
} // namespace wubi::testing

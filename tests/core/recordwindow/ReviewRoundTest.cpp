// SPDX-License-Identifier: GPL-3.0-or-later
// The review drill's round: the order it asks in, what it reports of each
// answer, F1, and its panel figures against the level-1 lesson's.

#include "recordwindow/ReviewRound.h"

#include "base/VirtualKeys.h"
#include "support/core/FakeContext.h"

#include <gtest/gtest.h>

using namespace wubi;
using namespace wubi::testing;

namespace {

constexpr int kLetterA = 65;

struct Answer {
    std::string target;
    bool firstRight;
    std::string firstWrong;
    bool usedF1;
    int ms;
    bool operator==(const Answer &) const = default;
};

class AnswerLog final : public RecordSink {
public:
    void runEnded(const RunEnded &) override {}
    void targetAnswered(const TargetAnswered &e) override {
        EXPECT_EQ(e.exercise, Exercise::Review);
        answers.push_back({std::string(e.target), e.firstCommitRight,
                           std::string(e.firstWrongCommit), e.usedF1, e.msToRight});
    }
    void keyJudged(const KeyJudged &) override {}
    void fingeringPageEnded(const FingeringPageEnded &) override {}
    void articlePageEnded(const ArticlePageEnded &) override {}
    void articleCharTyped(const ArticleCharTyped &) override {}
    std::vector<Answer> answers;
};

class ReviewRoundTest : public ::testing::Test {
protected:
    // A key goes down (emptying the box, as in the lesson), then the input
    // method commits `text`.
    void type(const std::string &text, std::int64_t at) {
        round.keyDown(kLetterA);
        round.inputChanged(text, at, &log);
    }

    MemoryFiles files;
    ScriptedRandom random;
    AnswerLog log;
    ReviewRound round{random, files, [](const std::string &target) {
                          return target == "年" ? std::optional<std::string>("rhfk") : std::nullopt;
                      }};
};

} // namespace

TEST_F(ReviewRoundTest, AsksInOrderAndAMissComesBackAtTheEndOfTheRound) {
    round.start({"年", "中", "国"}, WubiVersion::V86, 1000);
    EXPECT_EQ(round.board().target, "年");
    type("午", 1400);
    EXPECT_EQ(round.board().target, "年"); // a miss stays
    type("年", 2500);
    EXPECT_EQ(round.board().target, "中");
    type("中", 3000);
    type("国", 3200);
    EXPECT_EQ(round.board().target, "年"); // missed first: asked once more
    EXPECT_FALSE(round.finished());
    type("年", 4000);
    EXPECT_TRUE(round.finished());
    EXPECT_EQ(round.done(), 3);
    EXPECT_EQ(log.answers, (std::vector<Answer>{{"年", false, "午", false, 1500},
                                                {"中", true, "", false, 500},
                                                {"国", true, "", false, 200},
                                                {"年", true, "", false, 800}}));
    // Typing after the round changes nothing and reports nothing.
    type("年", 5000);
    EXPECT_EQ(log.answers.size(), 4u);
}

TEST_F(ReviewRoundTest, F1WritesTheCodeWhichIsNoCommitAndIsReportedAsHelp) {
    round.start({"年"}, WubiVersion::V86, 0);
    round.keyDown(vk::kF1);
    EXPECT_EQ(round.input(), "rhfk");
    EXPECT_EQ(round.board().helpToggle, 1);
    type("年", 900);
    ASSERT_EQ(log.answers.size(), 1u);
    EXPECT_EQ(log.answers[0], (Answer{"年", true, "", true, 900}));
    EXPECT_TRUE(round.finished());
}

TEST_F(ReviewRoundTest, NothingDueIsARoundAlreadyOver) {
    round.start({}, WubiVersion::V86, 0);
    EXPECT_TRUE(round.started());
    EXPECT_TRUE(round.finished());
    type("年", 10);
    EXPECT_TRUE(log.answers.empty());
    EXPECT_FALSE(round.run());
}

// The panel counts as the level-1 lesson's does: the same entries, right or
// wrong, give the same figures after every one of them.
TEST_F(ReviewRoundTest, PanelFiguresAreTheLevelOneLessons) {
    PracticeBoard board;
    ScriptedRandom lessonRandom;
    DrillContext lesson{board, lessonRandom, files};
    CodeDrill level1(LessonKind::Level1);
    board.restartStats();

    round.start({"年", "中", "国", "人", "大"}, WubiVersion::V86, 0);
    const bool entries[] = {false, true, true, false, false, true, true, true, false, true};
    for (bool right : entries) {
        type(right ? round.board().target : "错", 0);
        level1.onKeyDown(lesson, kLetterA);
        board.input[lessonIndex(LessonKind::Level1)] = right ? board.target : "错";
        level1.onChange(lesson);
        EXPECT_EQ(round.board().stats, board.stats);
    }
    for (int i = 0; i < 75; ++i)
        round.tick();
    const std::optional<RunEnded> run = round.run();
    ASSERT_TRUE(run);
    EXPECT_EQ(run->exercise, Exercise::Review);
    EXPECT_EQ(run->seconds, 75);
    EXPECT_EQ(run->keystrokes, board.stats.keystrokes);
    EXPECT_EQ(run->correct, board.stats.correct);
}

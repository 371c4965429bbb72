// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One code lesson on a practice board, driven the way the practice window drives
// it, with a scripted random source and code files held in memory.

#include "practice/LessonSetup.h"
#include "practice/drills/CodeDrill.h"
#include "support/core/FakeContext.h"
#include "support/core/PracticeHarness.h"

#include <array>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wubi::testing {

using Figures = std::array<std::string, 4>; // keystrokes, correct, errors, accuracy

struct CodeLesson {
    explicit CodeLesson(LessonKind kind, WubiVersion edition = WubiVersion::V86) : drill(kind) {
        board.edition = edition;
    }

    // The lesson click: the box is emptied (its change runs with the old
    // figures), the panel reset, the first target shown.
    void setUp() {
        std::string &box = input();
        if (!box.empty()) {
            box.clear();
            drill.onChange(ctx);
        }
        board.restartStats();
        board.setTarget(std::string(*lessonSetup(drill.lesson()).firstTarget));
    }

    // The input method commits text at the end of the box.
    void commit(std::string_view text) {
        input() += text;
        drill.onChange(ctx);
    }
    void key(int vk) { drill.onKeyDown(ctx, vk); }
    // A code typed with a real input method: its keys go down, then the commit.
    void type(std::string_view text) {
        key('A');
        key(' ');
        commit(text);
    }

    std::string &input() {
        return board.input[static_cast<std::size_t>(lessonIndex(drill.lesson()))];
    }
    Figures figures() const {
        const std::vector<std::string> shown = testing::figures(board);
        return {shown[0], shown[1], shown[2], shown[3]};
    }

    PracticeBoard board;
    ScriptedRandom random;
    MemoryFiles files;
    DrillContext ctx{board, random, files};
    CodeDrill drill;
};

// A scripted session: each step is one event and what the board shows after it.
enum class Op { Commit, Key, F1 };

struct Step {
    Op op;
    std::string text; // what the input method commits
    double r;         // the next draw, or -1 for none
    Figures figures;
    std::string target;
    std::string box;
    int helpToggle;
};

inline void play(CodeLesson &lesson, const std::vector<Step> &steps) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step &s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        if (s.r >= 0)
            lesson.random.queue.push_back(s.r);
        switch (s.op) {
        case Op::Commit:
            lesson.commit(s.text);
            break;
        case Op::Key: // any key but F1
            lesson.key('A');
            break;
        case Op::F1:
            lesson.key(vk::kF1);
            break;
        }
        EXPECT_EQ(lesson.figures(), s.figures);
        EXPECT_EQ(lesson.board.target, s.target);
        EXPECT_EQ(lesson.input(), s.box);
        EXPECT_EQ(lesson.board.helpToggle, s.helpToggle);
        EXPECT_TRUE(lesson.random.queue.empty()) << "a draw was expected";
    }
}

} // namespace wubi::testing

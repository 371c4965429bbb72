// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of the code drills' event handling, as a share of one 60 Hz frame:
// a commit (compare, draw, count, panel) and a key-down (emptying the box and
// its nested change) must stay far below a frame, so typing never lags.

#include "practice/LessonSetup.h"
#include "practice/drills/CodeDrill.h"

#include "FrameShare.h"
#include "NoEffects.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <string>

namespace {

using namespace wubi;
using wubi::bench::FrameShare;

struct Lesson {
    explicit Lesson(LessonKind kind) : drill(kind) {
        board.setTarget(std::string(*lessonSetup(kind).firstTarget));
        board.restartStats();
    }
    std::string &input() {
        return board.input[static_cast<std::size_t>(lessonIndex(drill.lesson()))];
    }

    PracticeBoard board;
    SeededRandom random{42};
    bench::BenchFiles files{"/nonexistent"};
    DrillContext ctx{board, random, files};
    CodeDrill drill;
};

LessonKind lessonArg(const benchmark::State &state) {
    return static_cast<LessonKind>(state.range(0));
}

// The input method commits the target: it matches and the next one is drawn.
void BM_CommitRight(benchmark::State &state) {
    Lesson lesson(lessonArg(state));
    const FrameShare share(state);
    for (auto _ : state) {
        lesson.input() = lesson.board.target;
        lesson.drill.onChange(lesson.ctx);
        benchmark::DoNotOptimize(lesson.board.stats);
    }
}

// A wrong commit: compared, counted, shown.
void BM_CommitWrong(benchmark::State &state) {
    Lesson lesson(lessonArg(state));
    const FrameShare share(state);
    for (auto _ : state) {
        lesson.input() = "人";
        lesson.drill.onChange(lesson.ctx);
        benchmark::DoNotOptimize(lesson.board.stats);
    }
}

// The first key of the next code empties the box holding the last entry.
void BM_KeyDown(benchmark::State &state) {
    Lesson lesson(lessonArg(state));
    const FrameShare share(state);
    for (auto _ : state) {
        lesson.input() = "人";
        lesson.drill.onKeyDown(lesson.ctx, 'A');
        benchmark::DoNotOptimize(lesson.input().data());
    }
}

// F1 in level 2 looks the target up in a code file of 6,000 entries; the
// target is near its end. The file read itself is left out (held in memory).
void BM_F1CodeFileLookup(benchmark::State &state) {
    Lesson lesson(LessonKind::Level2);
    std::string file;
    for (int i = 0; i < 6000; ++i)
        file += "码abcd\n";
    file += "好vbg \n";
    lesson.files.texts["co862.txt"] = file;
    const FrameShare share(state);
    for (auto _ : state) {
        lesson.board.helpToggle = 0;
        lesson.drill.onKeyDown(lesson.ctx, 112);
        benchmark::DoNotOptimize(lesson.input().data());
    }
}

void codeLessons(benchmark::internal::Benchmark *b) {
    for (LessonKind k : {LessonKind::Level1, LessonKind::Level2, LessonKind::Level3,
                         LessonKind::Level4, LessonKind::Phrases})
        b->Arg(lessonIndex(k));
}

BENCHMARK(BM_CommitRight)->Apply(codeLessons);
BENCHMARK(BM_CommitWrong)->Apply(codeLessons);
BENCHMARK(BM_KeyDown)->Apply(codeLessons);
BENCHMARK(BM_F1CodeFileLookup);

} // namespace

BENCHMARK_MAIN();

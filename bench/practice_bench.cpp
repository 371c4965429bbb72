// SPDX-License-Identifier: GPL-3.0-or-later
// One key in each keyboard drill of the practice window: the drill alone, and
// the whole path offscreen (the key event, the drill, the window's update and
// its repaint), as a share of one 60 Hz frame.

#include "practice/PracticeSession.h"
#include "support/qt/FakeServices.h"
#include "windows/Form1.h"

#include "BenchRecord.h"
#include "FrameShare.h"
#include "NoEffects.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QtTest>

#include <algorithm>
#include <chrono>

namespace {

using namespace wubi;
using wubi::bench::FrameShare;
using wubi::bench::NoEffects;
using wubi::bench::QuietContext;
using namespace wubi::testing;

const char *const kLabels[] = {"Label2", "Label9", "Label10"};
const char *const kInputs[] = {"Text12", "Text13", "Text14"};

// Alternates a right key (which draws a new target) and a wrong one; the right
// key is the one the drill asks for after a draw at r = 0: A, or a G radical.
constexpr Qt::Key kRightKey[] = {Qt::Key_A, Qt::Key_A, Qt::Key_G};

void BM_KeyboardDrillKeyInWindow(benchmark::State &state) {
    const int lesson = static_cast<int>(state.range(0));
    const bool repaint = state.range(1) != 0;
    FakeDesktop desk;
    desk.random.fallback = 0.0;
    // Third argument 1: with the learner's record on.
    std::optional<bench::BenchRecord> record;
    bench::attachRecord(record, state.range(2) != 0, desk.services);
    Form1 form(desk.services);
    form.show();
    QTest::mouseClick(form.findChild<QWidget *>(QLatin1String(kLabels[lesson])), Qt::LeftButton);
    QWidget *box = form.findChild<QWidget *>(QLatin1String(kInputs[lesson]));
    QTest::keyClick(box, kRightKey[lesson]); // every later draw stays on the same key
    QApplication::processEvents();
    bool right = true;
    FrameShare share(state);
    for (auto _ : state) {
        QTest::keyClick(box, right ? kRightKey[lesson] : Qt::Key_Z);
        if (repaint)
            QApplication::processEvents();
        right = !right;
    }
}
// Second argument 1: with the repaint that follows on screen.
BENCHMARK(BM_KeyboardDrillKeyInWindow)
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0}})
    ->Args({0, 1, 1})
    ->Args({2, 1, 1})
    ->ArgNames({"lesson", "repaint", "recording"});

void BM_KeyboardDrillKeyCore(benchmark::State &state) {
    const auto lesson = static_cast<LessonKind>(state.range(0));
    ScriptedRandom random;
    QuietContext quiet(random);
    NoEffects effects;
    PracticeSession session(quiet.context(), effects);
    session.load();
    session.lessonClicked(lesson);
    session.keyDown(lesson, 'A'); // the first target, then draws at r = 0
    const int right = lesson == LessonKind::Radicals ? 'G' : 'A';
    bool isRight = true;
    FrameShare share(state);
    for (auto _ : state) {
        session.keyDown(lesson, isRight ? right : 'Z');
        benchmark::DoNotOptimize(session.board());
        isRight = !isRight;
    }
}
BENCHMARK(BM_KeyboardDrillKeyCore)->Arg(0)->Arg(1)->Arg(2)->ArgName("lesson");

} // namespace

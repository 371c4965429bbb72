// SPDX-License-Identifier: GPL-3.0-or-later
// One typed character in the fingering test (the row check and recolouring one
// character of the display row) and one key in the fingering practice (the
// tile swap), each through the window offscreen and as the core alone, as a
// share of one 60 Hz frame.

#include "fingering/FingeringPracticeSession.h"
#include "fingering/FingeringTestSession.h"
#include "fingering/FingeringText.h"
#include "support/qt/FakeServices.h"
#include "windows/Form5.h"
#include "windows/Form6.h"

#include "FrameShare.h"
#include "NoEffects.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

namespace {

using namespace wubi;

double rssMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
using wubi::bench::FrameShare;
using wubi::bench::NoEffects;
using wubi::bench::QuietContext;
using namespace wubi::testing;

// Types the first 49 characters of row 0 right, then "下一页", over and over:
// each character recolours one place of the display row; the page never ends.
void BM_FingeringTestCharInWindow(benchmark::State &state) {
    const bool repaint = state.range(0) != 0;
    FakeDesktop desk;
    desk.services.appFolder = QCoreApplication::applicationDirPath();
    Form5 form(desk.services);
    form.show();
    QApplication::processEvents();
    auto *row = form.findChild<QLineEdit *>(QStringLiteral("Text1(0)"));
    QWidget *next = form.findChild<QWidget *>(QStringLiteral("Command1"));
    const QString text =
        form.findChild<QTextEdit *>(QStringLiteral("RichTextBox1(0)"))->toPlainText().left(49);
    int k = 0;
    FrameShare share(state);
    for (auto _ : state) {
        QTest::keyClick(row, text[k].toLatin1());
        if (repaint)
            QApplication::processEvents();
        // The refill (once in 49 characters) is part of the cost.
        if (++k == text.size()) {
            QTest::mouseClick(next, Qt::LeftButton);
            k = 0;
        }
    }
}
BENCHMARK(BM_FingeringTestCharInWindow)->Arg(0)->Arg(1)->ArgName("repaint");

void BM_FingeringTestCharCore(benchmark::State &state) {
    ScriptedRandom random;
    QuietContext quiet(random);
    quiet.files.texts[std::string(kFingeringTextFile)] = std::string(2000, 'a');
    NoEffects effects;
    FingeringTestSession session(quiet.context(), effects);
    session.load();
    std::string typed;
    FrameShare share(state);
    for (auto _ : state) {
        typed.push_back('a');
        session.typingChanged(0, typed);
        benchmark::DoNotOptimize(session.view());
        if (typed.size() == 49)
            typed.clear();
    }
}
BENCHMARK(BM_FingeringTestCharCore);

// A right key and a wrong one by turns; every draw lands on A or B, so the
// right key alternates with them.
void BM_FingeringPracticeKeyInWindow(benchmark::State &state) {
    const bool repaint = state.range(0) != 0;
    FakeDesktop desk;
    desk.services.appFolder = QCoreApplication::applicationDirPath();
    desk.random.fallback = 0.0; // A, or B right after A
    Form6 form(desk.services);
    form.show();
    QApplication::processEvents();
    QWidget *box = form.findChild<QWidget *>(QStringLiteral("Text1"));
    bool right = true;
    FrameShare share(state);
    for (auto _ : state) {
        QTest::keyClick(box, right ? static_cast<char>('a' + form.session().targetKey()) : 'z');
        if (repaint)
            QApplication::processEvents();
        right = !right;
    }
}
BENCHMARK(BM_FingeringPracticeKeyInWindow)->Arg(0)->Arg(1)->ArgName("repaint");

// The finger picture through every letter, in a freshly opened window: the
// slowest step (right key, the timer's two phases, the repaint) on the first
// pass and, after a second's rest, the mean and slowest on a second pass in
// an order that jumps across the file; and the memory held then, the window
// still open. QT_SCALE_FACTOR=2 gives the @2x picture.
void BM_FingeringPracticeEveryFrame(benchmark::State &state) {
    for (auto _ : state) {
        FakeDesktop desk;
        desk.services.appFolder = QCoreApplication::applicationDirPath();
        Form6 form(desk.services);
        form.show();
        QApplication::processEvents();
        QApplication::processEvents();
        QWidget *box = form.findChild<QWidget *>(QStringLiteral("Text1"));
        ManualTimer *timer1 = desk.timers.created.back();
        const auto pass = [&](auto letterAt, double &slowest, double &total) {
            for (int i = 0; i < 26; ++i) {
                QElapsedTimer step;
                step.start();
                desk.random.queue = {(letterAt(i) + 0.5) / 26};
                QTest::keyClick(box, static_cast<char>('a' + form.session().targetKey()));
                for (int phase = 0; phase < 2; ++phase) {
                    timer1->fire();
                    QApplication::processEvents();
                }
                const double ms = double(step.nsecsElapsed()) / 1e6;
                slowest = std::max(slowest, ms);
                total += ms;
            }
        };
        double firstSlowest = 0, firstTotal = 0, slowest = 0, total = 0;
        pass([](int i) { return i; }, firstSlowest, firstTotal);
        QTest::qWait(1000);
        pass([](int i) { return i % 2 ? 25 - i / 2 : i / 2; }, slowest, total);
        state.counters["first_pass_slowest_ms"] = firstSlowest;
        state.counters["later_mean_ms"] = total / 26;
        state.counters["later_slowest_ms"] = slowest;
        state.counters["rss_MB"] = rssMegabytes();
    }
}
BENCHMARK(BM_FingeringPracticeEveryFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FingeringPracticeKeyCore(benchmark::State &state) {
    ScriptedRandom random;
    QuietContext quiet(random);
    NoEffects effects;
    FingeringPracticeSession session(quiet.context(), effects);
    session.load();
    FrameShare share(state);
    for (auto _ : state) {
        session.keyDown('A' + session.targetKey());
        benchmark::DoNotOptimize(session.view());
    }
}
BENCHMARK(BM_FingeringPracticeKeyCore);

} // namespace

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

#include <QApplication>
#include <QLineEdit>
#include <QTextEdit>
#include <QtTest>

namespace {

using namespace wubi;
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

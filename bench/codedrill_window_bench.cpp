// SPDX-License-Identifier: GPL-3.0-or-later
// The code drills in the practice window, offscreen: an input method's key
// (a preedit) and its commit, with the window's update and repaint, as a share
// of one 60 Hz frame.

#include "support/qt/FakeServices.h"
#include "windows/Form1.h"

#include "BenchRecord.h"
#include "FrameShare.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <ctime>

namespace {

using namespace wubi;
using wubi::bench::FrameShare;
using namespace wubi::testing;

const char *const kLabels[] = {"Label13", "Label15", "Label16", "Label23", "Label24"};
const char *const kInputs[] = {"Text4", "Text6", "Text7", "Text8", "Text9"};

struct Window {
    explicit Window(int lesson, bool repaint = true, bool recording = false)
        : repaint(repaint), recorded(bench::attachRecord(record, recording, desk.services)) {
        desk.random.fallback = 0.3;
        form.show();
        QTest::mouseClick(form.findChild<QWidget *>(QLatin1String(kLabels[lesson])),
                          Qt::LeftButton);
        box = form.findChild<QLineEdit *>(QLatin1String(kInputs[lesson]));
        target = form.findChild<QLineEdit *>(QStringLiteral("Text5"));
        QApplication::processEvents();
    }
    void key() {
        QInputMethodEvent preedit(QStringLiteral("a"), {});
        QApplication::sendEvent(box, &preedit);
        if (repaint)
            QApplication::processEvents();
    }
    void commit(const QString &text) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        if (repaint)
            QApplication::processEvents();
    }

    bool repaint;
    FakeDesktop desk;
    std::optional<bench::BenchRecord> record;
    bool recorded;
    Form1 form{desk.services};
    QLineEdit *box = nullptr;
    QLineEdit *target = nullptr;
};

// One code typed right: its first key empties the box holding the last entry,
// then the commit of the target is compared, a new target drawn, the panel
// shown; each with the window's update and (second argument 1) its repaint.
void BM_WindowKeyDownAndCommit(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)), state.range(1) != 0);
    const FrameShare share(state);
    for (auto _ : state) {
        w.key();
        w.commit(w.target->text());
    }
}

// A wrong entry and the key that empties it again.
void BM_WindowKeyDownAndWrongCommit(benchmark::State &state) {
    Window w(static_cast<int>(state.range(0)));
    const FrameShare share(state);
    for (auto _ : state) {
        w.key();
        w.commit(QStringLiteral("人"));
    }
}

// The same in level 1 with the learner's record off (0) and on (1): the
// answer noted in memory, and the writes its timer makes while typing.
void BM_WindowCommitRecording(benchmark::State &state) {
    Window w(0, true, state.range(0) != 0);
    const FrameShare share(state);
    for (auto _ : state) {
        w.key();
        w.commit(w.target->text());
    }
}

// Level 1 to level 4 and phrases.
// Second argument 0: the controls are updated but not repainted, which shows
// how the time divides between the handling and the painting.
BENCHMARK(BM_WindowKeyDownAndCommit)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {1}})
    ->Args({0, 0})
    ->Args({4, 0})
    ->UseRealTime();
BENCHMARK(BM_WindowKeyDownAndWrongCommit)->DenseRange(0, 4)->UseRealTime();
BENCHMARK(BM_WindowCommitRecording)->Arg(0)->Arg(1)->ArgName("recording")->UseRealTime();

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The article test window, offscreen: one change of the typing box (an input
// method's commit, or a Backspace) with its comparison, cell recolouring,
// score and automatic code hint, then the repaint, as a share of a 60 Hz frame.

#include "windows/Form2.h"
#include "support/qt/FakeServices.h"
#include "ui/controls/InputArea.h"

#include "FrameShare.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using namespace wubi;
using wubi::bench::FrameShare;
using namespace wubi::testing;

struct Window {
    explicit Window(bool repaint) : repaint(repaint) {
        desk.services.appFolder = QStringLiteral(WUBI_APP_DIR);
        desk.random.fallback = 0.3;
        form = std::make_unique<Form2>(desk.services);
        form->show();
        box = form->findChild<InputArea *>(QStringLiteral("Text3"));
        for (int k = 0; k < kCellCount; ++k)
            page += form->findChild<QLineEdit *>(QStringLiteral("Text1_%1").arg(k))->text();
        box->setFocus();
        QApplication::processEvents();
    }
    void settle() {
        if (repaint)
            QApplication::processEvents();
    }
    // The next cell's character, as an input method commits it.
    void commitNext() {
        QInputMethodEvent commit;
        commit.setCommitString(page.mid(box->text().size(), 1));
        QApplication::sendEvent(box, &commit);
        settle();
    }
    void backspace() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        settle();
    }

    bool repaint;
    FakeDesktop desk;
    std::unique_ptr<Form2> form;
    InputArea *box = nullptr;
    QString page;
};

// One change per iteration: a right character, then its Backspace (which rolls
// the cell back and compares the one before again), on a page half typed.
void BM_TypingChange(benchmark::State &state) {
    Window w(state.range(0) != 0);
    for (int k = 0; k < 50; ++k)
        w.commitNext();
    const FrameShare share(state);
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            w.commitNext();
        else
            w.backspace();
        forward = !forward;
    }
}

// Argument 0: the controls are updated but not repainted, which shows how the
// time divides between the handling and the painting.
BENCHMARK(BM_TypingChange)->Arg(1)->Arg(0)->UseRealTime();

} // namespace

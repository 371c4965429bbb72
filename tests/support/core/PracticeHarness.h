// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The practice window's core without a desktop: the fake context, no data
// files, and a recorder of what the window is asked to do.

#include "practice/PracticeSession.h"
#include "support/core/FakeContext.h"

#include <string>
#include <utility>
#include <vector>

namespace wubi::testing {

// Records the window's requests as short strings, in order.
class RecordingEffects final : public PracticeEffects {
public:
    void focusInput(LessonKind lesson) override {
        log("focus " + std::to_string(lessonIndex(lesson)));
    }
    void loadStrips(WubiVersion e) override { log("strips " + edition(e)); }
    void loadKeyStrip(WubiVersion e) override { log("key strip " + edition(e)); }
    bool radicalStripReadable() override { return radicalStripReadableAnswer; }
    bool keyStripReadable() override { return keyStripReadableAnswer; }
    bool loadKeyboardPicture(WubiVersion e) override {
        log("keyboard " + edition(e));
        return keyboardPictureReadable;
    }
    void openTutorial() override { log("tutorial"); }

    std::vector<std::string> take() { return std::exchange(requests, {}); }
    std::vector<std::string> requests;
    // What the pictures' readers answer.
    bool radicalStripReadableAnswer = true;
    bool keyStripReadableAnswer = true;
    bool keyboardPictureReadable = true;

private:
    static std::string edition(WubiVersion e) { return e == WubiVersion::V98 ? "98" : "86"; }
    void log(std::string s) { requests.push_back(std::move(s)); }
};

// A practice session with the fake context, loaded with `edition`; the
// effects' log holds what the fakes note too.
struct PracticeWindow {
    explicit PracticeWindow(WubiVersion edition = WubiVersion::V86) {
        fakes.settings.store(edition);
        fakes.logInto(effects.requests);
        session.load();
    }
    FakeContext fakes;
    RecordingEffects effects;
    PracticeSession session{fakes.context(), effects};

    const PracticeBoard &board() const { return session.board(); }
    PracticeView view() const { return session.view(); }
};

// The four figures the drills write: keystrokes, correct, errors, accuracy.
inline std::vector<std::string> figures(const PracticeView &view) {
    return {view.panel[0], view.panel[1], view.panel[2], view.panel[3]};
}
inline std::vector<std::string> figures(const PracticeBoard &board) {
    const PracticeStats &s = board.stats;
    return {std::to_string(s.keystrokes), std::to_string(s.correct), std::to_string(s.errors),
            std::to_string(s.accuracy)};
}

} // namespace wubi::testing

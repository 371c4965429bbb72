#pragma once

// The practice window's core without a desktop: a scripted random source, no
// data files, and a recorder of what the window is asked to do.

#include "practice/PracticeSession.h"
#include "support/core/ScriptedRandom.h"

#include <cmath>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace wubi::testing {

class NoFiles final : public TextFileSource {
public:
    std::string readText(std::string_view) override { return {}; }
};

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
    void buildCatalogue() override { log("catalogue"); }
    void switchToEnglish(const std::string &message) override { log("english " + message); }
    void switchToWubi(WubiVersion e) override { log("wubi " + edition(e)); }
    void openTutorial() override { log("tutorial"); }
    void showMessage(const std::string &text) override { log("message " + text); }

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

// The four figures the drills write: keystrokes, correct, errors, accuracy.
inline std::vector<std::string> figures(const PracticeBoard &board) {
    return {board.panel[0], board.panel[1], board.panel[2], board.panel[3]};
}

} // namespace wubi::testing

#pragma once

#include "fingering/FingeringTestSession.h"
#include "practice/PracticeSession.h"

#include <string>
#include <string_view>

namespace wubi::bench {

// Sessions timed or driven without a window: every effect does nothing.
class NoEffects final : public PracticeEffects, public FingeringTestEffects {
public:
    void focusInput(LessonKind) override {}
    void loadStrips(WubiVersion) override {}
    void loadKeyStrip(WubiVersion) override {}
    bool radicalStripReadable() override { return true; }
    bool keyStripReadable() override { return true; }
    bool loadKeyboardPicture(WubiVersion) override { return true; }
    void buildCatalogue() override {}
    void switchToEnglish(const std::string &) override {}
    void switchToWubi(WubiVersion) override {}
    void openTutorial() override {}
    void focusTypingRow(int) override {}
    void setClockInterval(int) override {}
    void showResult(const std::string &, const std::string &) override {}
    void showMessage(const std::string &) override {}
};

// Code lessons then find no code file and draw nothing from one.
class NoFiles final : public TextFileSource {
public:
    std::string readText(std::string_view) override { return {}; }
};

} // namespace wubi::bench

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fingering/FingeringPracticeSession.h"
#include "fingering/FingeringTestSession.h"
#include "input/NullImePlatform.h"
#include "practice/PracticeSession.h"
#include "session/SessionContext.h"

#include <map>
#include <optional>
#include <string>

namespace wubi::bench {

// Sessions timed or driven without a window: every effect does nothing.
class NoEffects final : public PracticeEffects,
                        public FingeringTestEffects,
                        public FingeringPracticeEffects {
public:
    void focusInput(LessonKind) override {}
    void loadStrips(WubiVersion) override {}
    void loadKeyStrip(WubiVersion) override {}
    bool radicalStripReadable() override { return true; }
    bool keyStripReadable() override { return true; }
    bool loadKeyboardPicture(WubiVersion) override { return true; }
    void openTutorial() override {}
    void focusTypingRow(int) override {}
    void beep() override {}
    void focusFocusBox() override {}
};

// Files held in memory, already decoded (the file read itself is not timed),
// else those of a folder.
class BenchFiles final : public FileReader {
public:
    explicit BenchFiles(std::string folder) : folder_(std::move(folder)) {}
    std::optional<std::string> readText(std::string_view file) override {
        const auto it = texts.find(std::string(file));
        return it != texts.end() ? std::optional<std::string>(it->second) : folder_.readText(file);
    }
    std::optional<std::string> readTextStart(std::string_view file, std::size_t) override {
        return readText(file);
    }
    std::optional<std::string> readBytes(std::string_view file) override { return readText(file); }
    std::string pathOf(std::string_view file) const override { return folder_.pathOf(file); }

    std::map<std::string, std::string> texts;

private:
    AppFolderFiles folder_;
};

// The rest of such a session's world, as quiet: the files in memory, else
// those of `folder` (none by default, so code lessons find no code file),
// edition 86, no message shown, a timer that never ticks, no input method.
struct QuietContext {
    explicit QuietContext(RandomSource &random, std::string folder = "/nonexistent")
        : files(std::move(folder)), random(random) {}

    SessionContext context() { return {files, settings, random, messages, timer, ime}; }

    struct : MessageSink {
        void showMessage(const std::string &) override {}
    } messages;
    struct : Timer {
        void setInterval(int) override {}
        int interval() const override { return 0; }
    } timer;
    BenchFiles files;
    SettingsFile settings{""};
    RandomSource &random;
    NullImePlatform ime;
};

} // namespace wubi::bench

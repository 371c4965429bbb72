// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A session's context made of fakes: files in memory, option.txt in a folder
// of its own, a scripted random source, recorded messages, a manual timer and
// a desktop with a US keyboard and Wubi 86 and 98 engines.

#include "session/SessionContext.h"
#include "support/core/FakeImePlatform.h"
#include "support/core/ManualTime.h"
#include "support/core/RecordingMessages.h"
#include "support/core/ScriptedRandom.h"
#include "text/TextFile.h"
#include "text/Utf8.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace wubi::testing {

// Files by name (or path), as they would lie on disk; every read is noted.
class MemoryFiles final : public FileReader {
public:
    std::optional<std::string> readText(std::string_view file) override {
        const auto bytes = readBytes(file);
        return bytes ? std::optional<std::string>(decodeText(*bytes)) : std::nullopt;
    }
    std::optional<std::string> readTextStart(std::string_view file, std::size_t maxChars) override {
        auto text = readText(file);
        if (text) {
            std::u32string chars = utf8::decode(*text);
            if (chars.size() > maxChars)
                *text = utf8::encode(std::u32string_view(chars).substr(0, maxChars));
        }
        return text;
    }
    std::optional<std::string> readBytes(std::string_view file) override {
        reads.emplace_back(file);
        const auto it = files.find(std::string(file));
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::string pathOf(std::string_view file) const override {
        return file.starts_with('/') ? std::string(file) : "/app/" + std::string(file);
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
};

// option.txt in a folder of its own, removed with it; missing until written.
class ScratchSettings {
public:
    ScratchSettings()
        : folder_(
              std::filesystem::temp_directory_path() /
              ("wubi-settings-" + std::to_string(::getpid()) + "-" + std::to_string(++count()))),
          file_((folder_ / "option.txt").string()) {}
    ~ScratchSettings() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchSettings(const ScratchSettings &) = delete;
    ScratchSettings &operator=(const ScratchSettings &) = delete;

    void store(WubiVersion edition) {
        std::filesystem::create_directories(folder_);
        std::ofstream(file_.path(), std::ios::binary)
            << (edition == WubiVersion::V98 ? "1\r\n" : "0\r\n");
    }
    const SettingsFile &file() const { return file_; }

private:
    static std::atomic<int> &count() {
        static std::atomic<int> made{0};
        return made;
    }
    std::filesystem::path folder_;
    SettingsFile file_;
};

// The layouts of the fake desktop, and the id each switch activates.
inline const std::string kUsKeyboard = "xkb:us::eng";
inline const std::string kWubi86 = "wubi86";
inline const std::string kWubi98 = "wubi98";

struct FakeContext {
    MemoryFiles files;
    ScratchSettings settings;
    ScriptedRandom random;
    RecordingMessages messages;
    ManualTimer timer;
    FakeImePlatform ime{{{kUsKeyboard, false, "English (US)"},
                         {kWubi86, true, "五笔86"},
                         {kWubi98, true, "五笔98版"}},
                        kUsKeyboard};

    SessionContext context() { return {files, settings.file(), random, messages, timer, ime}; }
    // The same, reporting to `record` and timing with `clock`.
    SessionContext context(RecordSink &record, const Clock &clock) {
        return {files, settings.file(), random, messages, timer, ime, record, clock};
    }

    // Notes in `log`, in order among what a test's effects note there, the
    // timer's settings ("timer 1000"), the input-method activations ("ime
    // wubi86") and the messages ("message <title> <text>").
    void logInto(std::vector<std::string> &log) {
        timer.onSetInterval = [&log](int ms) { log.push_back("timer " + std::to_string(ms)); };
        ime.onActivate = [&log](const std::string &id) { log.push_back("ime " + id); };
        messages.onShow = [&log](const std::string &text) { log.push_back("message " + text); };
    }
};

} // namespace wubi::testing

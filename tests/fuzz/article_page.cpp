// SPDX-License-Identifier: GPL-3.0-or-later
// The article test with any article, any own file and any hint table, driven
// through page turns, input-method commits and hints.

#include "FuzzFiles.h"
#include "FuzzSupport.h"

#include "articletest/ArticleTest.h"
#include "base/VirtualKeys.h"
#include "input/NullImePlatform.h"
#include "text/TextFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace wubi;

namespace {

// Every message the article test raises is dropped, so a run never waits on a dialog.
class NoMessages final : public MessageSink {
public:
    void showMessage(const std::string &) override {}
};

// Every random draw the test makes takes a probability from the same fuzz bytes as the step
// choices below, so the input also steers random picks; once the bytes run out, ConsumeProbability
// gives 0.0.
class ByteRandom final : public RandomSource {
public:
    explicit ByteRandom(FuzzedDataProvider &in) : in_(in) {}
    double uniform() override { return in_.ConsumeProbability<double>(); }

private:
    FuzzedDataProvider &in_;
};

// Time never passes by itself: the test's clock moves only through the clockTick calls of step 7.
class StillTimer final : public Timer {
public:
    void setInterval(int) override {}
    int interval() const override { return 0; }
};

// chooseOwnFile always returns "/own.txt", which the file lambda in LLVMFuzzerTestOneInput maps to
// the fuzzed own-file text.
class FuzzEffects final : public ArticleTestEffects {
public:
    void focusTypingBox() override {}
    std::optional<std::string> chooseOwnFile() override { return std::string("/own.txt"); }
};

// option.txt of each edition, written once.
const SettingsFile &settingsOf(WubiVersion edition) {
    // Built once per process: the folder name carries the process id, so parallel fuzz processes
    // never write into each other's files; 86.txt holds "0" and 98.txt holds "1".
    static const std::array<SettingsFile, 2> files = [] {
        const auto folder =
            std::filesystem::temp_directory_path() / ("wubi-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "86.txt") << "0";
        std::ofstream(folder / "98.txt") << "1";
        return std::array<SettingsFile, 2>{SettingsFile((folder / "86.txt").string()),
                                           SettingsFile((folder / "98.txt").string())};
    }();
    // Index 1 for V98 and 0 for any other edition.
    return files[edition == WubiVersion::V98 ? 1 : 0];
}

// Rules the board must keep after loading and after every step; a broken one aborts through
// FUZZ_CHECK with the failed expression.
void checkBoard(const ArticleTest &test) {
    const ArticleBoard &b = test.board();
    const ArticleTestStats &s = test.stats();
    FUZZ_CHECK(test.pageIndex() >= 0 && test.pageIndex() <= kLastPageIndex);
    const ArticleView v = test.view();
    // The page label is the one-based page number when shown and empty otherwise, e.g. page index
    // 0 must read "1".
    FUZZ_CHECK(v.page == (v.pageShown ? std::to_string(test.pageIndex() + 1) : ""));
    FUZZ_CHECK(s.nextCell >= 0 && s.nextCell <= kCellCount);
    FUZZ_CHECK(s.typedLength >= 0 && s.typedLength <= kTypingBoxLimit);
    FUZZ_CHECK(fuzz::charCount(b.typing) <= kTypingBoxLimit);
    FUZZ_CHECK(s.tally.correct() <= s.tally.keystrokes());
    // Each cell holds at most one code point, in strict UTF-8.
    for (int k = 0; k < kCellCount; ++k)
        FUZZ_CHECK(fuzz::charCount(b.cells[k]) <= 1 && fuzz::isStrictUtf8(b.cells[k]));
    FUZZ_CHECK(fuzz::isStrictUtf8(b.hint));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    FuzzEffects effects;
    // Decoded files, or nothing for a missing one.
    const auto file = [&in](std::size_t max) -> std::optional<std::string> {
        // A value of 0 out of 0..7 makes the file missing; on exhausted input
        // ConsumeIntegralInRange yields its minimum, 0, so an empty input leaves all three files
        // missing.
        if (in.ConsumeIntegralInRange(0, 7) == 0)
            return std::nullopt;
        return decodeText(in.ConsumeRandomLengthString(max));
    };
    // The draw order (article, hint table, own file) fixes how the bytes are split, so reordering
    // these lines changes what every saved input means.
    const auto article = file(40000);
    const auto hintTable = file(2000);
    const auto ownFile = file(40000);
    fuzz::FuzzFiles files([&](std::string_view name) {
        // Names starting with "iden" get the hint table, "/own.txt" the own file, and any other
        // name the article.
        return name.starts_with("iden") ? hintTable : name == "/own.txt" ? ownFile : article;
    });

    ByteRandom random(in);
    NoMessages messages;
    StillTimer timer;
    NullImePlatform ime;
    const SettingsFile &settings =
        settingsOf(in.ConsumeBool() ? WubiVersion::V98 : WubiVersion::V86);
    ArticleTest test({files, settings, random, messages, timer, ime}, effects);
    test.load();
    checkBoard(test);

    constexpr int kKeys[] = {vk::kUp, vk::kDown, vk::kPageUp, vk::kPageDown, vk::kF1, 'A'};
    // At most 64 steps, and the loop stops as soon as the bytes run out.
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 11)) {
        case 0:
            test.windowKeyDown(kKeys[in.ConsumeIntegralInRange<std::size_t>(0, 5)]);
            break;
        case 1: {
            // The input method commits at the end of what the box holds.
            const std::string typed =
                test.board().typing + decodeText(in.ConsumeRandomLengthString(64));
            test.typingChanged(typed);
            test.typingKeyDown(kKeys[in.ConsumeIntegralInRange<std::size_t>(0, 5)]);
            test.typingKeyUp();
            break;
        }
        case 2:
            // Unlike step 1 this replaces the whole box with up to 400 decoded characters.
            test.typingChanged(decodeText(in.ConsumeRandomLengthString(400)));
            break;
        case 3:
            test.typingClicked();
            break;
        case 4:
            // The range includes negative indexes.
            test.cellClicked(in.ConsumeIntegralInRange(-2, 102));
            break;
        case 5:
            test.cellHovered(in.ConsumeIntegralInRange(-2, 102));
            break;
        case 6:
            test.hintModeChosen(in.ConsumeBool() ? HintMode::OnF1 : HintMode::Automatic);
            break;
        case 7:
            for (int t = in.ConsumeIntegralInRange(0, 200); t > 0; --t)
                test.clockTick();
            break;
        case 8: {
            const auto source = static_cast<ArticleSource>(in.ConsumeIntegralInRange(0, 4));
            // Pressed then clicked, in the order a button press arrives.
            test.articlePressed(source);
            test.articleClicked(source);
            break;
        }
        case 9:
            test.restartPressed();
            test.restartReleased();
            test.restartClicked();
            break;
        case 10:
            test.typingKeyDown(vk::kF1);
            break;
        // Only value 11 reaches here.
        default:
            test.typingKeyUp();
            break;
        }
        checkBoard(test);
    }
    return 0;
}

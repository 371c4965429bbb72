// SPDX-License-Identifier: GPL-3.0-or-later
#include "fingering/FingeringTestSession.h"
#include "support/core/FakeContext.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace wubi {
namespace {

using testing::FakeContext;
using testing::kUsKeyboard;

// What the window is asked, with what the fakes note (FakeContext::logInto).
class RecordingEffects final : public FingeringTestEffects {
public:
    void focusTypingRow(int row) override { requests.push_back("focus " + std::to_string(row)); }

    std::vector<std::string> take() { return std::exchange(requests, {}); }
    std::vector<std::string> requests;
};

// A session of its own on `fakes`, noting into its own effects.
struct Fresh {
    explicit Fresh(FakeContext &fakes) : session(fakes.context(), effects) {
        fakes.logInto(effects.requests);
    }
    RecordingEffects effects;
    FingeringTestSession session;
};

// A copy text where every 50-character window is different, so a display row
// tells where in the text it was cut. Lower-case letters and spaces only: '#'
// and '中' are always wrong.
std::string copyText(std::size_t length) {
    std::mt19937 engine(7);
    std::string text;
    for (std::size_t k = 0; k < length; ++k)
        text += engine() % 6 == 0 ? ' ' : static_cast<char>('a' + engine() % 26);
    return text;
}

const std::string kText = copyText(42000);

// The r that starts the first page at `offset` with floor(r * 5000 + 10).
double startingAt(int offset) {
    return (offset - 10 + 0.5) / 5000;
}

const std::string kResultTitle = "测试成绩，回车重新开始";

class FingeringTestSessionTest : public ::testing::Test {
protected:
    void load(int startOffset, const std::optional<std::string> &text = kText) {
        if (text)
            fakes.files.files["fingering.txt"] = *text;
        random.queue.push_back(startingAt(startOffset));
        session.load();
    }

    const std::string &shown(int row) const { return session.view().display[row].text; }

    // Types `text` into the row a character at a time, as the learner does:
    // a key-down, then the row's new content.
    void type(int row, const std::string &text) {
        const std::u32string chars = utf8::decode(text);
        std::u32string typed = utf8::decode(session.view().typing[row]);
        for (char32_t c : chars) {
            typed += c;
            session.typingKeyDown();
            session.typingChanged(row, utf8::encode(typed));
        }
    }

    void backspace(int row) {
        std::u32string typed = utf8::decode(session.view().typing[row]);
        typed.pop_back();
        session.typingKeyDown();
        session.typingChanged(row, utf8::encode(typed));
    }

    // Types the whole page, the first `wrong` characters wrong.
    void typePage(int wrong) {
        for (int row = 0; row < kFingeringRows; ++row) {
            std::string line = shown(row);
            for (int k = 0; k < kFingeringRowLength; ++k)
                if (row * kFingeringRowLength + k < wrong)
                    line[k] = '#';
            type(row, line);
        }
    }

    void ticks(int n) {
        for (int k = 0; k < n; ++k)
            session.clockTick();
    }

    int matchedIn(int row) const {
        int matched = 0;
        for (const CharStyle &s : session.view().display[row].styles)
            matched += s == kMatchedChar;
        return matched;
    }

    // The display rows were cut from the text at these offsets.
    void expectRowsFrom(const std::vector<int> &starts) const {
        for (int row = 0; row < kFingeringRows; ++row) {
            EXPECT_EQ(shown(row), kText.substr(starts[row], 50)) << "row " << row;
            EXPECT_EQ(matchedIn(row), 0) << "row " << row;
        }
    }

    static std::vector<int> consecutiveRows(int start) {
        std::vector<int> starts;
        for (int row = 0; row < kFingeringRows; ++row)
            starts.push_back(start + 50 * row);
        return starts;
    }

    FakeContext fakes;
    testing::ScriptedRandom &random = fakes.random;
    RecordingEffects effects;
    FingeringTestSession session{fakes.context(), effects};

    FingeringTestSessionTest() { fakes.logInto(effects.requests); }
};

TEST_F(FingeringTestSessionTest, LoadShowsEightRowsFromTheRandomStart) {
    for (int start : {10, 2345, 5009}) {
        Fresh fresh(fakes);
        FingeringTestSession &s = fresh.session;
        fakes.files.files["fingering.txt"] = kText;
        random.queue.push_back(startingAt(start));
        s.load();
        for (int row = 0; row < kFingeringRows; ++row) {
            EXPECT_EQ(s.view().display[row].text, kText.substr(start + 50 * row, 50));
            EXPECT_EQ(s.view().display[row].styles, std::vector<CharStyle>(50, kWaitingChar));
        }
        EXPECT_EQ(s.textOffset(), start + 400);
        // The catalogue is listed; the active layout stays active.
        EXPECT_EQ(fresh.effects.requests, std::vector<std::string>{"ime " + kUsKeyboard});
        EXPECT_EQ(s.inputMethods().entries().size(), 3u);
        EXPECT_EQ(s.view().minutes, "０");
        EXPECT_EQ(s.view().seconds, "０");
        EXPECT_FALSE(s.clockRunning());
        EXPECT_EQ(fakes.timer.interval(), 0);
    }
}

TEST_F(FingeringTestSessionTest, ActivationFocusesFirstRowAndSwitchesToEnglishEachTime) {
    load(10);
    effects.take();
    session.activated();
    session.activated();
    const std::vector<std::string> once = {"focus 0", "ime " + kUsKeyboard};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(effects.take(), twice);
}

TEST_F(FingeringTestSessionTest, FullPageTypedRightReportsTimeAndFullMarks) {
    load(10);
    effects.take();

    type(0, shown(0));
    EXPECT_EQ(matchedIn(0), 50);
    EXPECT_EQ(session.correct(), 50);
    EXPECT_EQ(effects.requests, (std::vector<std::string>{"timer 1000", "focus 1"}));

    ticks(125);
    for (int row = 1; row < kFingeringRows; ++row)
        type(row, shown(row));

    EXPECT_EQ(effects.take(),
              (std::vector<std::string>{
                  "timer 1000", "focus 1", "focus 2", "focus 3", "focus 4", "focus 5", "focus 6",
                  "focus 7", "message " + kResultTitle + " 本页测试共用2分5秒！正确率：100%",
                  "timer 0", "focus 0"}));
    // The next 400 characters, nothing typed, nothing counted; the clock
    // labels keep the page's time until the next tick.
    expectRowsFrom(consecutiveRows(410));
    for (const std::string &typing : session.view().typing)
        EXPECT_EQ(typing, "");
    EXPECT_EQ(session.correct(), 0);
    EXPECT_EQ(session.minutes(), 0);
    EXPECT_EQ(session.seconds(), 0);
    EXPECT_EQ(session.view().minutes, "2");
    EXPECT_EQ(session.view().seconds, "5");
}

TEST_F(FingeringTestSessionTest, AccuracyIsTheWholePercentOf400) {
    struct Case {
        int wrong;
        int seconds;
        const char *text;
    };
    const Case cases[] = {
        {0, 65, "本页测试共用1分5秒！正确率：100%"},
        {12, 65, "本页测试共用1分5秒！正确率：97%"},
        {13, 0, "本页测试共用0分0秒！正确率：96%"},
        {399, 59, "本页测试共用0分59秒！正确率：0%"},
        {400, 3600, "本页测试共用60分0秒！正确率：0%"},
    };
    for (const Case &c : cases) {
        Fresh fresh(fakes);
        FingeringTestSession &s = fresh.session;
        random.queue.push_back(startingAt(10));
        fakes.files.files["fingering.txt"] = kText;
        s.load();
        s.typingKeyDown();
        for (int k = 0; k < c.seconds; ++k)
            s.clockTick();
        for (int row = 0; row < kFingeringRows; ++row) {
            std::u32string line = utf8::decode(s.view().display[row].text);
            std::u32string typed;
            for (int k = 0; k < kFingeringRowLength; ++k) {
                typed += row * kFingeringRowLength + k < c.wrong ? U'#' : line[k];
                s.typingChanged(row, utf8::encode(typed));
            }
        }
        EXPECT_EQ(fresh.effects.requests.at(fresh.effects.requests.size() - 3),
                  "message " + kResultTitle + " " + c.text)
            << c.wrong << " wrong";
    }
}

TEST_F(FingeringTestSessionTest, WrongCharacterIsNotCountedAndDoesNotShiftTheRest) {
    load(10);
    std::u32string line = utf8::decode(shown(0));
    line[3] = U'中'; // several bytes, one character
    type(0, utf8::encode(line));
    const auto &styles = session.view().display[0].styles;
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(styles[k], k == 3 ? kWaitingChar : kMatchedChar) << k;
    EXPECT_EQ(session.correct(), 49);
}

// Each position counts once per page, however often it is erased and typed.
TEST_F(FingeringTestSessionTest, BackspaceAndRetypeCountOnce) {
    load(10);
    const std::string row0 = shown(0);
    type(0, row0.substr(0, 3));
    EXPECT_EQ(session.correct(), 3);
    backspace(0); // the second character is judged again: already counted
    EXPECT_EQ(session.correct(), 3);
    type(0, row0.substr(2, 1));
    EXPECT_EQ(session.correct(), 3);

    type(0, "#"); // wrong fourth, then mended
    backspace(0);
    type(0, row0.substr(3, 1));
    EXPECT_EQ(session.correct(), 4);
    EXPECT_EQ(matchedIn(0), 4);

    backspace(0);
    type(0, "#"); // a matched character stays blue when retyped wrong
    EXPECT_EQ(matchedIn(0), 4);

    // The whole row erased and typed again, then the rest of the page.
    while (!session.view().typing[0].empty())
        backspace(0);
    type(0, row0);
    EXPECT_EQ(session.correct(), 50);
    effects.take();
    for (int row = 1; row < kFingeringRows; ++row)
        type(row, shown(row));
    EXPECT_EQ(effects.requests.at(effects.requests.size() - 3),
              "message " + kResultTitle + " 本页测试共用0分0秒！正确率：100%");
}

TEST_F(FingeringTestSessionTest, CompletingTheLastRowFirstEndsThePage) {
    load(10);
    effects.take();
    type(7, shown(7));
    EXPECT_EQ(effects.take(),
              (std::vector<std::string>{
                  "timer 1000", "message " + kResultTitle + " 本页测试共用0分0秒！正确率：12%",
                  "timer 0", "focus 0"}));
    expectRowsFrom(consecutiveRows(410));
}

TEST_F(FingeringTestSessionTest, NextPageSkipsWithoutResult) {
    load(10);
    type(0, shown(0));
    type(1, shown(1).substr(0, 20));
    ticks(3);
    effects.take();

    session.nextPageClicked();
    EXPECT_EQ(effects.take(), (std::vector<std::string>{"focus 0", "timer 0"}));
    expectRowsFrom(consecutiveRows(410));
    EXPECT_EQ(session.view().typing[0], "");
    EXPECT_EQ(session.view().typing[1], "");
    EXPECT_EQ(session.correct(), 0);
    EXPECT_EQ(session.view().seconds, "3");

    // The next key press starts the clock again from 0:00.
    ticks(2);
    EXPECT_EQ(session.view().seconds, "3");
    session.typingKeyDown();
    session.clockTick();
    EXPECT_EQ(effects.take(), std::vector<std::string>{"timer 1000"});
    EXPECT_EQ(session.view().minutes, "0");
    EXPECT_EQ(session.view().seconds, "1");
}

TEST_F(FingeringTestSessionTest, ClockCountsFromTheFirstKeyPress) {
    load(10);
    effects.take();
    ticks(1); // not started yet
    EXPECT_EQ(session.view().seconds, "０");
    session.typingKeyDown();
    session.typingKeyDown(); // a running clock is not restarted
    EXPECT_EQ(effects.take(), std::vector<std::string>{"timer 1000"});

    struct Reading {
        int after;
        const char *minutes, *seconds;
    };
    const Reading readings[] = {{1, "0", "1"}, {58, "0", "59"}, {1, "1", "0"}, {61, "2", "1"}};
    for (const Reading &r : readings) {
        ticks(r.after);
        EXPECT_EQ(session.view().minutes, r.minutes);
        EXPECT_EQ(session.view().seconds, r.seconds);
    }
}

// Past offset 31000 a page change goes on from 6050, mid-page if need be; a
// row starting at exactly 31000 is still shown in order.
TEST_F(FingeringTestSessionTest, OffsetWrapsAbove31000To6050) {
    load(200);
    for (int page = 1; page < 77; ++page)
        session.nextPageClicked();
    expectRowsFrom(consecutiveRows(200 + 76 * 400)); // 30600 ... 30950
    session.nextPageClicked();
    expectRowsFrom({31000, 31050, 6050, 6100, 6150, 6200, 6250, 6300});
    session.nextPageClicked();
    expectRowsFrom(consecutiveRows(6350));
}

TEST_F(FingeringTestSessionTest, MissingTextLeavesEmptyRowsAndTheTestRuns) {
    load(10, std::nullopt);
    EXPECT_EQ(effects.take(),
              (std::vector<std::string>{"ime " + kUsKeyboard,
                                        "message " + std::string(kNoFingeringText)}));
    for (const DisplayRow &row : session.view().display)
        EXPECT_EQ(row.text, "");
    type(7, std::string(50, 'a'));
    EXPECT_EQ(effects.requests.at(1),
              "message " + kResultTitle + " 本页测试共用0分0秒！正确率：0%");
}

// A text too short for the pages starts over instead of showing empty rows.
TEST_F(FingeringTestSessionTest, ShortTextStartsOverAtItsEnd) {
    const std::string text = kText.substr(0, 120);
    load(10, text);
    EXPECT_TRUE(effects.take() == std::vector<std::string>{"ime " + kUsKeyboard});
    EXPECT_EQ(shown(0), text.substr(10, 50));
    EXPECT_EQ(shown(1), text.substr(60, 50));
    EXPECT_EQ(shown(2), text.substr(110)); // the last 10 characters
    EXPECT_EQ(shown(3), text.substr(0, 50));

    // Typing past a short row's end counts nothing there and does not fail.
    type(2, shown(2) + "ab");
    EXPECT_EQ(session.correct(), 10);
}

} // namespace
} // namespace wubi

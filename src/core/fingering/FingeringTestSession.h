// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "input/InputMethodCatalogue.h"
#include "scoring/Stopwatch.h"
#include "session/SessionContext.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

// What the fingering test window does for its session; tests record it.
class FingeringTestEffects {
public:
    virtual ~FingeringTestEffects() = default;
    // Keyboard focus to typing row Text1(row).
    virtual void focusTypingRow(int row) = 0;
};

inline constexpr int kFingeringRows = 8;
inline constexpr int kFingeringRowLength = 50;
inline constexpr int kFingeringPageLength = kFingeringRows * kFingeringRowLength;

// Layout of the rows: left 600, width 8295; display rows 360 high, typing rows 300.
inline constexpr std::array<int, kFingeringRows> kDisplayRowTops = {360,  1000, 1600, 2200,
                                                                    2800, 3400, 4000, 4600};
inline constexpr std::array<int, kFingeringRows> kTypingRowTops = {720,  1320, 1920, 2520,
                                                                   3120, 3720, 4320, 4920};

// The caption the window has always carried.
inline constexpr std::string_view kFingeringTestCaption = "d";
inline constexpr std::string_view kResultTitle = "测试成绩，回车重新开始";
inline constexpr std::string_view kNoEnglishLayout = "您未安装英语输入";
inline constexpr std::string_view kNoFingeringText = "找不到指法测试的英文课文 fingering.txt，"
                                                     "显示行将是空的。";

// How one character of a display row looks.
struct CharStyle {
    std::uint32_t colour; // 0x00BBGGRR
    bool bold;
    bool underline;
    bool operator==(const CharStyle &) const = default;
};
inline constexpr CharStyle kWaitingChar = {0x000000FF, false, false}; // red, plain
inline constexpr CharStyle kMatchedChar = {0x00FF0000, true, true};   // blue, bold, underlined

// A display row RichTextBox1(i): its text and the look of each character (one
// style per code point, in order).
struct DisplayRow {
    std::string text;
    std::vector<CharStyle> styles;
};

// Everything the fingering test window shows that changes.
struct FingeringTestView {
    std::array<DisplayRow, kFingeringRows> display; // RichTextBox1(0 ... 7)
    std::array<std::string, kFingeringRows> typing; // Text1(0 ... 7)
    std::string minutes = "０";                     // Label1(1), full-width zero until a tick
    std::string seconds = "０";                     // Label1(2)
};

// The fingering test window as data: pages of eight 50-character rows cut from
// the copy text, typing rows judged character by character, a clock from the
// first key press and a result per page.
//
// Every character position of a page counts at most once: a position turns
// blue and counts when its character is typed, and typing it again after a
// Backspace leaves it blue without counting it twice, so the result never
// passes 400 of 400.
class FingeringTestSession {
public:
    FingeringTestSession(const SessionContext &context, FingeringTestEffects &effects);
    FingeringTestSession(const FingeringTestSession &) = delete;
    FingeringTestSession &operator=(const FingeringTestSession &) = delete;

    // The load step: reads the copy text file, draws the start offset (10 to
    // 5009), fills the rows and builds the catalogue. A missing or empty text
    // leaves the rows empty and says so; the window still works.
    void load();

    // The window became the active window (every time).
    void activated();

    // A key went down in a typing row: the clock starts if it is stopped.
    void typingKeyDown();

    // Typing row `row` holds `text` now, after an edit by the learner. Checks
    // the last character typed against the display row above it; at 50
    // characters the focus moves to the next row, and the eighth row ends the
    // page with its result.
    void typingChanged(int row, const std::string &text);

    // Command1 "下一页": the next page, without a result.
    void nextPageClicked();

    // One tick of the clock Timer1 (the context's timer).
    void clockTick();

    std::int16_t textOffset() const { return textOffset_; }
    std::int16_t correct() const { return correct_; }
    std::int16_t minutes() const { return stopwatch_.minutes(); }
    std::int16_t seconds() const { return stopwatch_.seconds(); }
    bool clockRunning() const { return clockRunning_; }
    const FingeringTestView &view() const { return view_; }
    const InputMethodCatalogue &inputMethods() const { return inputMethods_; }
    const std::u32string &paragraph() const { return paragraph_; }

private:
    enum class Fill { Load, PageChange };
    void fillRows(Fill variant);
    // A program change of a typing row: runs its change handling, nested, when
    // the text really changes.
    void setTypingText(int row, std::string text);
    void checkRow(int row);
    // The record's view of the character just typed in `row`.
    void recordLastKey(int row);
    void endPage();
    void runClock(bool running);

    SessionContext context_;
    FingeringTestEffects &effects_;
    InputMethodCatalogue inputMethods_;
    FingeringTestView view_;
    std::u32string paragraph_; // FingeringText
    std::array<std::u32string, kFingeringRows> rows_;
    std::int16_t textOffset_ = 0; // TextOffset: where the next display row starts
    std::int16_t correct_ = 0;
    Stopwatch stopwatch_;
    bool clockRunning_ = false;
};

} // namespace wubi

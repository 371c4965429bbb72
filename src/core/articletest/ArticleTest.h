// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "articletest/ArticleSources.h"
#include "articletest/CodeHintTable.h"
#include "base/WubiVersion.h"
#include "input/InputMethodCatalogue.h"
#include "scoring/KeyTally.h"
#include "scoring/Stopwatch.h"
#include "session/SessionContext.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// What the article test window does for its test: what only the window can.
// Tests record it.
class ArticleTestEffects {
public:
    virtual ~ArticleTestEffects() = default;
    // Keyboard focus into the typing box Text3.
    virtual void focusTypingBox() = 0;
    // The file-open dialog, opened in the application folder with the filters
    // text files, batch files and all files; the chosen path, or nothing when
    // the learner cancels.
    virtual std::optional<std::string> chooseOwnFile() = 0;
};

// Background colours (0x00BBGGRR, or 0x800000nn for system colour nn).
inline constexpr std::uint32_t kDesktopColour = 0x80000001;          // cells; the chosen article
inline constexpr std::uint32_t kMatchedCellColour = 0x000251C0;      // a typed character matched
inline constexpr std::uint32_t kStoredArticleColour = 0x0000C000;    // article labels as stored
inline constexpr std::uint32_t kArticleNotChosenColour = 0x0002B750; // also Label29 released
inline constexpr std::uint32_t kArticlePressedColour = 0x000249F0;   // mouse button held down

inline constexpr int kCellCount = 100;      // Text1(0) ... Text1(99), 5 rows of 20
inline constexpr int kTypingBoxLimit = 101; // Text3 holds at most this many characters

// Option1 "自动" / Option2 "按F1".
enum class HintMode { Automatic, OnF1 };

// The test's counters. Total and correct live in a KeyTally (they stop at
// 32,767), minutes and seconds in a Stopwatch.
struct ArticleTestStats {
    std::int16_t typedLength = 0;   // length of Text3 at the latest change; 0 after a page turn
    std::int16_t nextCell = 0;      // next cell to compare (0 to 100)
    KeyTally tally;                 // total (changes and compared cells) and correct
    Stopwatch clock;                // seconds, minutes
    std::int16_t savedLength = 0;   // typedLength before the page-turn check; read by key-up
    std::int16_t savedNextCell = 0; // nextCell after the latest change; read by F1
    std::int16_t savedCorrect = 0;  // correct after the latest change; read by the speed
};

// Everything the article test window shows, as plain data; the window renders
// it with change-checking setters. Texts are UTF-8.
struct ArticleBoard {
    std::array<std::string, kCellCount> cells; // Text1(k): one character or empty
    std::array<std::uint32_t, kCellCount> cellColour{};
    std::array<std::string, kCellCount> cellTooltip; // set when the mouse moves over a cell
    std::string typing;                              // Text3

    std::array<std::uint32_t, kArticleSourceCount> articleColour{}; // Label22 ... Label26
    std::uint32_t restartColour = kStoredArticleColour;             // Label29 "测　试"

    std::string hint;       // Label16's caption
    bool hintShown = false; // Label16
    HintMode hintMode = HintMode::Automatic;
    WubiVersion edition = WubiVersion::V86; // Option3 "86版" / Option4 "98版", hidden

    ArticleBoard();
};

// The texts the article test shows beside its board, derived from the test's
// state by ArticleTest::view().
struct ArticleView {
    std::string editionText; // Text4
    std::string page;        // Label21, empty without an article
    bool pageShown = true;   // Label20 "第　　页" with Label21
    std::string total;       // Label9
    std::string correct;     // Label10
    std::string errors;      // Label11
    std::string accuracy;    // Label12
    std::string speed;       // Label19, characters per minute
    std::string minutes;     // Label13
    std::string seconds;     // Label14
};

// The article test window as data: the article and its page, the comparison
// of the typing box with the cells, the clock and the code hints, with one
// operation per window event. An operation runs to completion; clearing the
// typing box runs its change handling at once, nested.
class ArticleTest {
public:
    ArticleTest(const SessionContext &context, ArticleTestEffects &effects);
    ArticleTest(const ArticleTest &) = delete;
    ArticleTest &operator=(const ArticleTest &) = delete;

    // The load step: a random page (2nd to 121st) and a random fixed article,
    // then the edition from the settings file with its hint table, then the
    // catalogue. A missing article is reported and leaves the cells empty and
    // no page number until an article is chosen; a missing hint table gives
    // no hints.
    void load();

    // A mouse button went down on an article label.
    void articlePressed(ArticleSource source);
    // An article label was clicked (released over it): a fixed article keeps
    // the page number; the own file asks for a file, converts it to full width
    // and starts at page 1. A cancelled dialog or an unreadable file keeps
    // the current article and page and the colours from before the press; an
    // unreadable file is reported by name.
    void articleClicked(ArticleSource source);

    // Key preview: a key went down anywhere in the window (virtual-key code),
    // before the focused control sees it. Up / Down / PageUp / PageDown turn
    // the page (first page 1, last page 327); every key then puts the focus
    // into the typing box.
    void windowKeyDown(int keyCode);

    // The typing box's text changed (learner or input method). A text longer
    // than the box holds is cut to 101 characters; board().typing is what the
    // box must show.
    void typingChanged(const std::string &text);
    // A key went down in the typing box, including keys the input method
    // consumes: the speed, then F1's hint.
    void typingKeyDown(int keyCode);
    // A key-press character in the typing box; false when the box must drop
    // it (Enter).
    bool typingKeyPressed(int charCode) const;
    // A key went up in the typing box: after a page turn the box is cleared.
    void typingKeyUp();
    // A click into the typing box: the first one starts the test; each one
    // shows the hint label (automatic mode) and switches to Wubi.
    void typingClicked();

    // The restart label Label29: pressed, released, clicked.
    void restartPressed();
    void restartReleased();
    void restartClicked();

    // One tick of the clock Timer1 (the context's timer).
    void clockTick();

    // Option1 / Option2 clicked.
    void hintModeChosen(HintMode mode);
    // A click on cell k shows its code, in either mode.
    void cellClicked(int k);
    // The mouse moved over cell k: its tooltip becomes its code between two
    // spaces each side.
    void cellHovered(int k);
    // A click on the edition box Text4.
    void editionBoxClicked();
    // The window is closing: the page under way ends.
    void closed();

    const ArticleBoard &board() const { return board_; }
    ArticleView view() const;
    const ArticleTestStats &stats() const { return stats_; }
    const InputMethodCatalogue &inputMethods() const { return inputMethods_; }
    int pageIndex() const { return pageIndex_; }
    bool clockRunning() const { return clockRunning_; }
    const std::u32string &articleText() const { return article_; }
    // The edition's code-hint table, read from its file when first asked for:
    // no hint is needed before the page is on the screen.
    const CodeHintTable &hintTable() const;

private:
    // FillPage: the 100 cells from the current page, backgrounds reset.
    void fillPage();
    // A change of the typing box by the program; handled only when the text
    // really changes.
    void setTyping(std::string text);
    void processChange();
    void showHintFor(int cell);
    void chooseArticleColours(ArticleSource chosen);
    void turnTo(int pageIndex);
    void startTest();
    // The record's pages: one begins at every fill of the cells and ends at
    // the next fill, a restart or the close, with the figures typed on it.
    void beginRecordedPage();
    void endRecordedPage();
    int shownTotal() const;
    int shownCorrect() const;
    int shownSeconds() const;

    SessionContext context_;
    ArticleTestEffects &effects_;
    InputMethodCatalogue inputMethods_;

    ArticleBoard board_;
    ArticleTestStats stats_;
    std::u32string article_; // ArticleText
    // The characters of the cells, for comparing by code point.
    std::array<char32_t, kCellCount> cellChars_{};
    int pageIndex_ = 0;       // PageIndex, 0 to 326
    bool hasArticle_ = false; // false while the load step's article could not be read
    std::string_view hintFile_;
    mutable std::optional<CodeHintTable> hints_;
    bool clockRunning_ = false;
    // The test (re)started and the clock has not ticked since: the minutes
    // figure is empty, no speed is worked out and the next tick starts the
    // clock from zero.
    bool clockRestarting_ = false;
    // The test (re)started and the typing box has not changed since: the
    // accuracy figure is empty, the others read 0, and the next change starts
    // the counters from zero.
    bool countersRestarting_ = false;
    long speed_ = 0; // Label19
    // The label colours before the latest press, restored when a choice fails.
    std::array<std::uint32_t, kArticleSourceCount> coloursBeforePress_{};

    std::string articleName_; // the article's caption, or the learner's file by name
    struct RecordedPage {
        std::string article;
        int page = 0;
        int total = 0, correct = 0, seconds = 0; // the shown figures at its start
        int judged = 0;                          // cells reported, from the first
        std::bitset<kCellCount> hinted;          // cells whose code was asked for
    } recorded_;
};

} // namespace wubi

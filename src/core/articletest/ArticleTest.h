#pragma once

#include "articletest/ArticleSources.h"
#include "articletest/CodeHintTable.h"
#include "base/MessageSink.h"
#include "base/RandomSource.h"
#include "base/WubiVersion.h"
#include "scoring/KeyTally.h"
#include "scoring/Stopwatch.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wubi {

// What the article test window asks of the desktop. The window carries these
// out; tests record them.
class ArticleTestEffects {
public:
    virtual ~ArticleTestEffects() = default;
    // Keyboard focus into the typing box Text3.
    virtual void focusTypingBox() = 0;
    // The Wubi input method of the edition; the window reports a missing one.
    virtual void switchToWubi(WubiVersion edition) = 0;
    // Builds the window's input-method catalogue (load step).
    virtual void buildCatalogue() = 0;
    // (Re)starts the clock Timer1 with a 1000 ms interval; it ticks until the
    // window closes.
    virtual void startClock() = 0;
    // A data file of the application folder (a fixed article, a hint table),
    // decoded; nothing when it is missing or unreadable. Articles may be read
    // with readArticleFile, which stops at what the pages can show.
    virtual std::optional<std::string> readDataFile(std::string_view fileName) = 0;
    // The file-open dialog, opened in the application folder with the filters
    // text files, batch files and all files; the chosen path, or nothing when
    // the learner cancels.
    virtual std::optional<std::string> chooseOwnFile() = 0;
    // The learner's file, decoded (readArticleFile); nothing when it cannot be read.
    virtual std::optional<std::string> readOwnFile(const std::string &path) = 0;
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

// The window's counters. Total and correct live in a KeyTally (they stop at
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
    std::string editionText;                // Text4
    std::string page = "1";                 // Label21
    bool pageShown = true;                  // Label20 "第　　页" with Label21

    // The statistics labels. An empty minutes label asks the next clock tick
    // to reset the clock, an empty accuracy label asks the next change to
    // reset the counters.
    std::string total = "0";    // Label9
    std::string correct = "0";  // Label10
    std::string errors = "0";   // Label11
    std::string accuracy = "0"; // Label12
    std::string speed = "0";    // Label19, characters per minute
    std::string minutes = "0";  // Label13
    std::string seconds = "0";  // Label14

    ArticleBoard();
};

// The article test window as data: the article and its page, the comparison
// of the typing box with the cells, the clock and the code hints, with one
// operation per window event. An operation runs to completion; clearing the
// typing box runs its change handling at once, nested.
class ArticleTest {
public:
    ArticleTest(RandomSource &random, ArticleTestEffects &effects, MessageSink &messages);

    // The load step: a random page (2nd to 121st) and a random fixed article,
    // then the edition (read from the settings file by the window) with its
    // hint table, then the catalogue. A missing article is reported and leaves
    // the cells empty and no page number until an article is chosen; a
    // missing hint table gives no hints.
    void load(WubiVersion edition);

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

    // One tick of the clock Timer1.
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

    const ArticleBoard &board() const { return board_; }
    const ArticleTestStats &stats() const { return stats_; }
    int pageIndex() const { return pageIndex_; }
    bool clockRunning() const { return clockRunning_; }
    const std::u32string &articleText() const { return article_; }
    const CodeHintTable &hintTable() const { return hints_; }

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
    // Label21 from PageIndex, while there is an article.
    void showPageNumber();
    void startTest();

    RandomSource &random_;
    ArticleTestEffects &effects_;
    MessageSink &messages_;

    ArticleBoard board_;
    ArticleTestStats stats_;
    std::u32string article_; // ArticleText
    // The characters of the cells, for comparing by code point.
    std::array<char32_t, kCellCount> cellChars_{};
    int pageIndex_ = 0;       // PageIndex, 0 to 326
    bool hasArticle_ = false; // false while the load step's article could not be read
    CodeHintTable hints_;
    bool clockRunning_ = false;
    // The label colours before the latest press, restored when a choice fails.
    std::array<std::uint32_t, kArticleSourceCount> coloursBeforePress_{};
};

} // namespace wubi

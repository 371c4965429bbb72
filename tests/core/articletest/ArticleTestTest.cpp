// SPDX-License-Identifier: GPL-3.0-or-later
// The article test window's logic without a desktop: load step, pages and
// article choices, the comparison of the typing box with the cells, the clock
// and the code hints.

#include "base/VirtualKeys.h"
#include "support/core/ArticleTestHarness.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

namespace wubi::testing {
namespace {

using Strings = std::vector<std::string>;

// n distinct Chinese characters, the i-th being U+4E00 + from + i.
std::string chars(int from, int n) {
    // Builds UTF-32 first so each character becomes exactly one board cell after encoding. For
    // example, chars(0, 3) is U+4E00 to U+4E02, the three characters kTable86 has codes for.
    std::u32string s;
    for (int i = 0; i < n; ++i)
        s.push_back(static_cast<char32_t>(0x4E00 + from + i));
    return utf8::encode(s);
}
std::string ch(int i) {
    return chars(i, 1);
}

// Gives the middle of slot index when [0, 1) is cut into n equal slots, so a draw scaled by n and
// rounded down picks index. drawingIndex(0, 4) is 0.125, and 0.125 × 4 = 0.5 rounds down to 0, the
// first of the four articles.
double drawingIndex(int index, int n) {
    return (index + 0.5) / n;
}

// "一ggll\n丁sgh \n丂gnv \n": the first three characters of page 1.
const std::string kTable86 = ch(0) + "ggll\n" + ch(1) + "sgh \n" + ch(2) + "gnv \n";

// A test window on fake files, random draws and messages. Each test builds its own, so no state
// carries over between cases.
struct Window {
    // Loads with `article` as the randomly chosen hl.txt on PageIndex 1, then
    // goes up to the first page.
    explicit Window(const std::string &article = chars(0, 250)) {
        // hl.txt is the 250-character article under test. fox, star and nb hold one character
        // each, so their pages past the first are empty. iden86 and iden98 are the code tables for
        // the two editions.
        files.files = {{"hl.txt", article}, {"fox.txt", "狐"},        {"star.txt", "星"},
                       {"nb.txt", "友"},    {"iden86.txt", kTable86}, {"iden98.txt", "一ggg \n"}};
        // Load takes two draws in this order: the page, then the article.
        random.queue = {drawing(1, 120), drawingIndex(0, 4)};
        // The fake context's timer and input-method requests land in effects.requests. take() then
        // returns them together with the window's own requests, such as "timer 1000" and "ime
        // ...".
        fakes.logInto(effects.requests);
        test.load();
        test.windowKeyDown(vk::kUp);
        // Drops what load and the first paging logged, so each test's take() sees only its own
        // steps.
        effects.take();
    }
    const ArticleBoard &board() const { return test.board(); }
    ArticleView view() const { return test.view(); }
    // Kept as the shown strings, so an empty accuracy, as after the first click, can be checked
    // too.
    Strings figures() const {
        const ArticleView v = view();
        return {v.total, v.correct, v.errors, v.accuracy};
    }
    // Cells 0 .. colours.size() - 1 as 'M' (matched) or '.', then every
    // other cell must be unmatched.
    std::string colours() const {
        // Cells after the last matched one are left out. "M.M" means cells 0 and 2 matched and
        // cell 1 did not; "" means no cell matched.
        std::string out;
        int last = -1;
        for (int k = 0; k < kCellCount; ++k)
            if (board().cellColour[k] == kMatchedCellColour)
                last = k;
        for (int k = 0; k <= last; ++k)
            out += board().cellColour[k] == kMatchedCellColour ? 'M' : '.';
        return out;
    }
    void run(const Strings &steps) {
        // A step is the whole box content after an edit, not a key. So ch(0) + ch(1) followed by
        // ch(0) is a Backspace, and "" empties the box. Only the three '#' words stand for other
        // events.
        for (const std::string &step : steps) {
            if (step == "#up")
                test.typingKeyUp();
            else if (step == "#restart")
                test.restartClicked();
            else if (step == "#click")
                test.typingClicked();
            else
                test.typingChanged(step);
        }
    }

    // Members are built in declaration order, so fakes exists before the references into it and
    // before test, which takes its context and effects.
    FakeContext fakes;
    MemoryFiles &files = fakes.files; // the application folder and the learner's files
    ScriptedRandom &random = fakes.random;
    RecordingMessages &messages = fakes.messages;
    RecordingArticleEffects effects;
    ArticleTest test{fakes.context(), effects};
};

// Every prefix of `text`, one character more each: typing it character by character.
Strings oneByOne(const std::string &text) {
    // Works on UTF-32 so a prefix never cuts a multibyte character in half.
    const std::u32string s = utf8::decode(text);
    Strings steps;
    for (std::size_t n = 1; n <= s.size(); ++n)
        steps.push_back(utf8::encode(s.substr(0, n)));
    return steps;
}

// Lets a case join step lists, such as a restart, a typed page and a page turn.
Strings operator+(Strings a, const Strings &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the ChangeProcessing table: the state after the steps, starting from a fresh Window
// moved down startPage pages.
struct ChangeCase {
    const char *name;
    int startPage; // PageIndex before the steps
    Strings steps; // texts of the typing box; "#up" key-up, "#restart", "#click"
    std::string colours;
    Strings figures; // total, correct, errors, accuracy
    int savedLength, savedNextCell, savedCorrect;
    std::string page;
    // Length of the box's text in characters at the end, counted after UTF-8 decoding.
    int boxChars;
};

// Restart zeroes the counters, then its clearing of a non-empty box counts as one wrong change. So
// "full page, a space and key-up" ends with 1 + 100 + 1 = 102 changes, 100 right, and an accuracy
// of 100/102 truncated to 98. One wrong character of three shows as 66.
TEST(ArticleTest, ChangeProcessing) {
    const std::string page1 = chars(0, 100);
    const ChangeCase cases[] = {
        {"one right character", 0, {ch(0)}, "M", {"1", "1", "0", "100"}, 1, 1, 1, "1", 1},
        {"one wrong character", 0, {"x"}, "", {"1", "0", "1", "0"}, 1, 1, 0, "1", 1},
        {"a half-width comma is not a full-width one",
         0,
         {","},
         "",
         {"1", "0", "1", "0"},
         1,
         1,
         0,
         "1",
         1},
        {"two right, then Backspace compares the first again",
         0,
         {ch(0), ch(0) + ch(1), ch(0)},
         "M",
         {"3", "3", "0", "100"},
         1,
         1,
         3,
         "1",
         1},
        {"a phrase committed at once counts each cell",
         0,
         {chars(0, 3)},
         "MMM",
         {"3", "3", "0", "100"},
         3,
         3,
         3,
         "1",
         3},
        {"a phrase with a wrong character",
         0,
         {ch(0) + "x" + ch(2)},
         "M.M",
         {"3", "2", "1", "66"},
         3,
         3,
         2,
         "1",
         3},
        {"restart while the box holds text",
         0,
         {ch(0), ch(0) + ch(1), "#restart"},
         "",
         {"1", "0", "1", "0"},
         0,
         0,
         0,
         "1",
         0},
        {"full page, a space and key-up turn the page",
         0,
         Strings{"#restart"} + oneByOne(page1) + Strings{page1 + " ", "#up"},
         "",
         {"102", "100", "2", "98"},
         0,
         0,
         100,
         "2",
         0},
        {"the page turns at the 101st character; the box clears on key-up",
         0,
         {page1, page1 + " "},
         "",
         {"101", "100", "1", "99"},
         101,
         0,
         100,
         "2",
         101},
        {"deleting from a full page starts at cell 99",
         0,
         {page1, chars(0, 99)},
         std::string(99, 'M'),
         {"101", "101", "0", "100"},
         99,
         99,
         101,
         "1",
         99},
        {"a phrase beyond the box's 101 characters is cut",
         0,
         {chars(0, 99), chars(0, 100) + "xyz"},
         "",
         {"100", "100", "0", "100"},
         101,
         0,
         100,
         "2",
         101},
        {"the first click resets the counters at the next change",
         0,
         {ch(0), "#click", chars(0, 2)},
         "MM",
         {"1", "1", "0", "100"},
         2,
         2,
         1,
         "1",
         2},
        {"key-up without a page turn keeps the box",
         0,
         {ch(0), "#up"},
         "M",
         {"1", "1", "0", "100"},
         1,
         1,
         1,
         "1",
         1},
        {"clearing an empty box is no change",
         0,
         {ch(0), "", ""},
         "",
         {"2", "1", "1", "50"},
         0,
         0,
         1,
         "1",
         0},
        {"the last page of a 250-character article",
         2,
         {chars(200, 50) + "xy"},
         std::string(50, 'M'),
         {"52", "50", "2", "96"},
         52,
         52,
         50,
         "3",
         52},
        {"past the end every character is wrong and the 101st still turns",
         3,
         {std::string(101, 'x')},
         "",
         {"100", "0", "100", "0"},
         101,
         0,
         0,
         "5",
         101},
    };
    for (const ChangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        // Each Down moves one page on from page index 0, where Window leaves the test.
        for (int i = 0; i < c.startPage; ++i)
            w.test.windowKeyDown(vk::kDown);
        w.run(c.steps);
        EXPECT_EQ(w.colours(), c.colours);
        EXPECT_EQ(w.figures(), c.figures);
        EXPECT_EQ(w.test.stats().savedLength, c.savedLength);
        EXPECT_EQ(w.test.stats().savedNextCell, c.savedNextCell);
        EXPECT_EQ(w.test.stats().savedCorrect, c.savedCorrect);
        EXPECT_EQ(w.view().page, c.page);
        EXPECT_EQ(utf8::decode(w.board().typing).size(), static_cast<std::size_t>(c.boxChars));
    }
}

// Each round adds 3 to the total and 1 to correct. After 10922 rounds the total is 32766. The
// right character of round 10923 makes it 32767 with 10923 correct, and the remaining 21844 are
// errors. 10923/32767 truncates to 33.
TEST(ArticleTest, CountersStopAtTheLimit) {
    Window w;
    // Each round: two cells compared (one right), then the clearing.
    for (int i = 0; i < 16500; ++i)
        w.run({ch(0) + "x", ""});
    // Once the total has stopped, a right character no longer raises the
    // correct count either, so the errors never shrink.
    EXPECT_EQ(w.figures(), (Strings{"32767", "10923", "21844", "33"}));
    // After the cap a right character still colours its cell, though no counter moves.
    w.run({ch(0)});
    EXPECT_EQ(w.figures(), (Strings{"32767", "10923", "21844", "33"}));
    EXPECT_EQ(w.colours(), "M");
}

TEST(ArticleTest, LoadStep) {
    struct LoadCase {
        WubiVersion edition;
        int page;
        int article;
        std::string firstCell, editionText, hintFor0;
    };
    const LoadCase cases[] = {
        {WubiVersion::V86, 37, 1, "", "五笔86", ch(0) + "ggll"},
        {WubiVersion::V98, 120, 3, "", "五笔98", "一ggg "},
        {WubiVersion::V86, 1, 0, ch(100), "五笔86", ch(0) + "ggll"},
    };
    for (const LoadCase &c : cases) {
        Window w;
        w.random.queue = {drawing(c.page, 120), drawingIndex(c.article, 4)};
        w.fakes.settings.store(c.edition);
        // A fresh ArticleTest on the same fakes sees the new draws and the stored edition; the
        // Window's own test has already used its draws.
        ArticleTest fresh(w.fakes.context(), w.effects);
        fresh.load();
        EXPECT_EQ(fresh.pageIndex(), c.page);
        EXPECT_EQ(fresh.view().page, std::to_string(c.page + 1));
        // Article 1 is fox.txt, only one character long, so page index 37 is empty. Article 0 on
        // page index 1 starts at its 101st character, ch(100).
        EXPECT_EQ(fresh.board().cells[0], c.firstCell);
        for (int a = 0; a < kArticleSourceCount; ++a)
            EXPECT_EQ(fresh.board().articleColour[a],
                      a == c.article ? kDesktopColour : kStoredArticleColour);
        EXPECT_EQ(fresh.board().edition, c.edition);
        EXPECT_EQ(fresh.view().editionText, c.editionText);
        // The edition picks iden86.txt or iden98.txt, and each has a line for 一.
        EXPECT_EQ(fresh.hintTable().lookUp("一"), c.hintFor0);
        // The catalogue is listed; the active layout stays active.
        EXPECT_EQ(w.effects.take(), Strings{"ime " + kUsKeyboard});
        EXPECT_EQ(fresh.inputMethods().entries().size(), 3u);
        EXPECT_FALSE(fresh.board().hintShown);
        EXPECT_FALSE(fresh.clockRunning());
        EXPECT_TRUE(w.messages.shown.empty());
    }
}

TEST(ArticleTest, MissingFilesAtLoad) {
    // A context with no files. The third article, star.txt, is drawn, so its failed read gives the
    // one message.
    FakeContext fakes;
    RecordingArticleEffects effects;
    fakes.random.queue = {drawing(1, 120), drawingIndex(2, 4)};
    ArticleTest test(fakes.context(), effects);
    test.load();
    EXPECT_EQ(fakes.messages.shown, Strings{"无法读取文件：star.txt"});
    for (const std::string &cell : test.board().cells)
        EXPECT_EQ(cell, "");
    EXPECT_TRUE(test.hintTable().empty());
    // No page number for a text that is not there, not even after paging.
    EXPECT_FALSE(test.view().pageShown);
    // Paging still moves the index while no page number is shown.
    test.windowKeyDown(vk::kDown);
    EXPECT_EQ(test.view().page, "");
    // The test still runs: everything typed is wrong.
    test.typingChanged("x");
    EXPECT_EQ(test.view().errors, "1");
    EXPECT_FALSE(test.view().pageShown);
    // An article chosen then brings its page number.
    fakes.files.files["hl.txt"] = "红楼梦";
    test.articleClicked(ArticleSource::HongLou);
    EXPECT_TRUE(test.view().pageShown);
    EXPECT_EQ(test.view().page, "3");
}

TEST(ArticleTest, FillPageOnA250CharacterArticle) {
    Window w;
    struct PageCase {
        int firstChar; // U+4E00 + this in cell 0, or -1 for an empty page
        int filled;
    };
    // 100 cells per page: 250 characters fill pages 0 and 1, half of page 2, and leave page 3
    // empty.
    const PageCase pages[] = {{0, 100}, {100, 100}, {200, 50}, {-1, 0}};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        const PageCase &p = pages[index];
        for (int k = 0; k < kCellCount; ++k) {
            const std::string expected = k < p.filled ? ch(p.firstChar + k) : "";
            ASSERT_EQ(w.board().cells[k], expected) << "cell " << k;
            ASSERT_EQ(w.board().cellColour[k], kDesktopColour);
        }
        w.test.windowKeyDown(vk::kDown);
    }
}

TEST(ArticleTest, PagingKeys) {
    struct PagingCase {
        int from;
        int key;
        int to;
    };
    // Paging stops at index 0 and at 326. PageUp and PageDown move by 10 and clamp, so 15 goes to
    // 5, 6 goes to 0, and 320 goes to 326. 'A' and F1 are not paging keys.
    const PagingCase cases[] = {
        {0, vk::kUp, 0},   {5, vk::kUp, 4},        {6, vk::kPageUp, 0},   {15, vk::kPageUp, 5},
        {0, vk::kDown, 1}, {0, vk::kPageDown, 10}, {326, vk::kDown, 326}, {320, vk::kPageDown, 326},
        {5, 'A', 5},       {5, vk::kF1, 5},
    };
    for (const PagingCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
        Window w;
        // The start page is reached by PageDown for the tens and Down for the rest; for example,
        // 326 is 32 PageDowns and 6 Downs.
        for (int i = 0; i < c.from / 10; ++i)
            w.test.windowKeyDown(vk::kPageDown);
        for (int i = 0; i < c.from % 10; ++i)
            w.test.windowKeyDown(vk::kDown);
        ASSERT_EQ(w.test.pageIndex(), c.from);
        // The "x" makes the total 1 before the key, so the box clearing done by a paging key shows
        // up as the second change.
        w.test.typingChanged("x");
        w.effects.take();

        w.test.windowKeyDown(c.key);
        EXPECT_EQ(w.test.pageIndex(), c.to);
        EXPECT_EQ(w.view().page, std::to_string(c.to + 1));
        const bool paging = c.key != 'A' && c.key != vk::kF1;
        // A paging key clears the box (a change that counts), even on the same page.
        EXPECT_EQ(w.board().typing, paging ? "" : "x");
        EXPECT_EQ(w.view().total, paging ? "2" : "1");
        // Every key, paging or not, asks once for focus.
        EXPECT_EQ(w.effects.take(), Strings{"focus"});
    }
}

TEST(ArticleTest, FullWidthConversion) {
    // Printable ASCII from ! to ~ maps into the full-width block, and space becomes U+3000.
    // Control characters, DEL and non-ASCII text, including full-width punctuation and emoji, pass
    // unchanged.
    const std::pair<std::u32string, std::u32string> cases[] = {
        {U"abc 1", U"ａｂｃ\u3000１"}, {U"!~AZ", U"！～ＡＺ"}, {U"a\r\nb\t", U"ａ\r\nｂ\t"},
        {U"汉字，。😀", U"汉字，。😀"},  {U"\x7F", U"\x7F"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(toFullWidth(in), out);
}

TEST(ArticleTest, ChoosingAFixedArticleKeepsThePageNumber) {
    Window w;
    // 4000 characters, so page index 36 has text, and its first cell is character 36 × 100 = 3600.
    w.files.files["fox.txt"] = chars(1000, 4000);
    for (int i = 0; i < 36; ++i)
        w.test.windowKeyDown(vk::kDown);
    // The hint label is shown first so the choice can be seen to hide it.
    w.test.typingClicked(); // shows the hint label
    w.test.articlePressed(ArticleSource::Fox);
    EXPECT_EQ(w.board().articleColour[1], kArticlePressedColour);

    w.test.articleClicked(ArticleSource::Fox);
    EXPECT_EQ(w.view().page, "37");
    EXPECT_EQ(w.board().cells[0], ch(1000 + 3600));
    EXPECT_EQ(w.board().typing, "");
    EXPECT_FALSE(w.board().hintShown);
    EXPECT_EQ(w.board().articleColour,
              (std::array<std::uint32_t, 5>{kArticleNotChosenColour, kDesktopColour,
                                            kArticleNotChosenColour, kArticleNotChosenColour,
                                            kArticleNotChosenColour}));
}

TEST(ArticleTest, ChoosingOwnFile) {
    Window w;
    w.test.windowKeyDown(vk::kPageDown);
    w.test.typingChanged("x");
    w.effects.take();
    // chosenPath is what the fake file dialog returns.
    w.effects.chosenPath = "/home/learner/mine.txt";
    w.files.files["/home/learner/mine.txt"] = "abc 1\r\n";
    w.test.articlePressed(ArticleSource::OwnFile);
    w.test.articleClicked(ArticleSource::OwnFile);
    EXPECT_EQ(w.effects.take(), Strings{"dialog"});
    // Unlike a fixed article, an own file starts again on the first page.
    EXPECT_EQ(w.test.pageIndex(), 0);
    EXPECT_EQ(w.view().page, "1");
    EXPECT_EQ(w.board().typing, "");
    // The "x" and the box clearing done by the choice make two changes.
    EXPECT_EQ(w.view().total, "2");
    // The file is converted to full width when loaded. "\r" and "\n" take a cell each, and cell 7
    // lies past the end, so it is empty.
    const Strings expected = {"ａ", "ｂ", "ｃ", "\u3000", "１", "\r", "\n", ""};
    EXPECT_EQ(Strings(w.board().cells.begin(), w.board().cells.begin() + 8), expected);
    EXPECT_EQ(w.board().articleColour[4], kDesktopColour);
    EXPECT_EQ(w.board().articleColour[0], kArticleNotChosenColour);
    // Typed half-width, the text does not match; full width does.
    w.test.typingChanged("ａｂc");
    EXPECT_EQ(w.colours(), "MM");
}

TEST(ArticleTest, FailedChoicesKeepTheArticle) {
    struct FailCase {
        const char *name;
        ArticleSource source;
        std::optional<std::string> path;
        Strings messages;
    };
    const FailCase cases[] = {
        {"dialog cancelled", ArticleSource::OwnFile, std::nullopt, {}},
        {"unreadable own file",
         ArticleSource::OwnFile,
         "/dev/null/x.txt",
         {"无法读取文件：/dev/null/x.txt"}},
        {"missing fixed article",
         ArticleSource::Girlfriend,
         std::nullopt,
         {"无法读取文件：nb.txt"}},
    };
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        // Removing nb.txt makes the Girlfriend article fail to load.
        w.files.files.erase("nb.txt");
        w.effects.chosenPath = c.path;
        w.test.windowKeyDown(vk::kDown);
        // On page index 1 the first cell is ch(100), so this gives one matched cell that a failed
        // choice must keep.
        w.test.typingChanged(ch(100));
        const auto colours = w.board().articleColour;

        w.test.articlePressed(c.source);
        w.test.articleClicked(c.source);
        EXPECT_EQ(w.messages.shown, c.messages);
        EXPECT_EQ(w.board().articleColour, colours);
        EXPECT_EQ(w.test.pageIndex(), 1);
        EXPECT_EQ(w.board().cells[0], ch(100));
        EXPECT_EQ(w.board().typing, ch(100));
        EXPECT_EQ(w.colours(), "M");
    }
}

// The speeds 120, 60 and 29 all fit characters per minute over the shown time plus one second.
// That is 2 × 60 at 0:0, 30 × 60 / 30 at 0:29, and 30 × 60 / 61 at 1:0. The speed is recomputed
// only on a key-down in the box.
TEST(ArticleTest, ClockAndSpeed) {
    Window w;
    // Before the start the speed uses 0 min 0 s.
    w.run({chars(0, 2)});
    w.test.typingKeyDown('A');
    EXPECT_EQ(w.view().speed, "120");

    // The first click starts the one-second timer and switches to the 86 input method. The
    // counters read zero until the reset it leaves pending is made at the next change.
    w.test.typingClicked();
    EXPECT_EQ(w.effects.take(), (Strings{"timer 1000", "ime " + kWubi86}));
    EXPECT_EQ(w.figures(), (Strings{"0", "0", "0", ""}));
    EXPECT_EQ(w.view().minutes, "");
    EXPECT_TRUE(w.board().hintShown);
    EXPECT_EQ(w.board().hint, "五笔编码框");
    // A pending clock reset: no speed.
    w.test.typingKeyDown('A');
    EXPECT_EQ(w.view().speed, "120");

    // One timer event shows 0:1, and the 28 ticks after it reach 0:29.
    w.fakes.timer.fire();
    EXPECT_EQ(w.view().minutes + ":" + w.view().seconds, "0:1");
    for (int i = 0; i < 28; ++i)
        w.test.clockTick();
    // The box already held two characters, so ch(2) through ch(31) are the 30 newly compared
    // cells.
    w.run({chars(0, 32)}); // 30 more cells compared, the counters reset first
    EXPECT_EQ(w.test.stats().savedCorrect, 30);
    w.test.typingKeyDown(229); // a key the input method consumed
    EXPECT_EQ(w.view().speed, "60");

    // Seconds run up to 59, then roll into a minute: 0:59 becomes 1:0.
    for (int i = 0; i < 30; ++i)
        w.test.clockTick();
    EXPECT_EQ(w.view().minutes + ":" + w.view().seconds, "0:59");
    w.test.clockTick();
    EXPECT_EQ(w.view().minutes + ":" + w.view().seconds, "1:0");
    w.test.typingKeyDown('A');
    EXPECT_EQ(w.view().speed, "29"); // 30 / (1 + 1/60)

    // A second click, even in a second that shows 0, keeps the score and clock.
    w.test.typingClicked();
    EXPECT_EQ(w.effects.take(), Strings{"ime " + kWubi86});
    EXPECT_EQ(w.view().total, "30");
    EXPECT_EQ(w.view().minutes, "1");

    w.test.restartPressed();
    EXPECT_EQ(w.board().restartColour, kArticlePressedColour);
    w.test.restartReleased();
    EXPECT_EQ(w.board().restartColour, kArticleNotChosenColour);
    w.test.restartClicked();
    // Only the timer is requested again, not the input method. The restart's clearing of the box
    // counts as one wrong change.
    EXPECT_EQ(w.effects.take(), Strings{"timer 1000"}); // the second counts from the restart
    EXPECT_EQ(w.figures(), (Strings{"1", "0", "1", "0"}));
    // The speed keeps its last value until the next key-down.
    EXPECT_EQ(w.view().speed, "29");
    w.test.clockTick();
    EXPECT_EQ(w.view().minutes + ":" + w.view().seconds, "0:1");
}

TEST(ArticleTest, EnterIsDropped) {
    Window w;
    // false keeps Enter out of the typing box, while other characters go through.
    EXPECT_FALSE(w.test.typingKeyPressed(keychar::kEnter));
    EXPECT_TRUE(w.test.typingKeyPressed('a'));
}

TEST(ArticleTest, AutomaticHints) {
    Window w;
    // With automatic hints, each change shows the code of the next cell to type.
    w.run({ch(0)});
    EXPECT_TRUE(w.board().hintShown);
    EXPECT_EQ(w.board().hint, ch(1) + "sgh ");
    // The label stays shown but empty when the next cell has no code.
    w.run({chars(0, 4)}); // cell 4 is not in the table
    EXPECT_TRUE(w.board().hintShown);
    EXPECT_EQ(w.board().hint, "");
    w.run({chars(0, 100)});
    // With the page full, nothing is left to hint, and F1 does not bring the label back in this
    // mode.
    EXPECT_FALSE(w.board().hintShown); // a full page: nothing left to hint
    w.test.typingKeyDown(vk::kF1);
    EXPECT_FALSE(w.board().hintShown);
    w.run({chars(0, 100) + " "});
    // The 101st character turns the page, so the hint moves to the new page's first cell.
    EXPECT_TRUE(w.board().hintShown); // the new page's first cell
}

TEST(ArticleTest, F1Hints) {
    Window w;
    // In the F1 mode a change hides the hint, and only F1 shows the next cell's code.
    w.test.hintModeChosen(HintMode::OnF1);
    EXPECT_FALSE(w.board().hintShown);
    EXPECT_EQ(w.effects.take(), Strings{"focus"});
    w.run({ch(0)});
    EXPECT_FALSE(w.board().hintShown);
    w.test.typingKeyDown(vk::kF1);
    EXPECT_TRUE(w.board().hintShown);
    EXPECT_EQ(w.board().hint, ch(1) + "sgh ");
    w.run({chars(0, 2)});
    EXPECT_FALSE(w.board().hintShown);

    // A click on a cell shows its code in either mode.
    w.test.cellClicked(0);
    EXPECT_TRUE(w.board().hintShown);
    EXPECT_EQ(w.board().hint, ch(0) + "ggll");
    EXPECT_EQ(w.effects.take(), Strings{"focus"});

    // F1 on a full page shows nothing; the click in the box shows no caption.
    w.run({chars(0, 100)});
    w.test.typingKeyDown(vk::kF1);
    EXPECT_FALSE(w.board().hintShown);
    w.test.typingClicked();
    EXPECT_FALSE(w.board().hintShown);

    // Switching back to automatic shows the hint at once.
    w.test.hintModeChosen(HintMode::Automatic);
    EXPECT_TRUE(w.board().hintShown);
}

TEST(ArticleTest, CellTooltips) {
    Window w;
    w.test.cellHovered(2);
    // The tooltip pads the hint with two spaces on each side, so a cell with no hint gets four
    // spaces.
    EXPECT_EQ(w.board().cellTooltip[2], "  " + ch(2) + "gnv   ");
    w.test.cellHovered(50); // no hint for it
    EXPECT_EQ(w.board().cellTooltip[50], "    ");
    for (int i = 0; i < 3; ++i)
        w.test.windowKeyDown(vk::kDown);
    w.test.cellHovered(0); // an empty cell past the end
    EXPECT_EQ(w.board().cellTooltip[0], "    ");
}

} // namespace
} // namespace wubi::testing

// SPDX-License-Identifier: GPL-3.0-or-later
// The letter, mnemonic and radical drills: key sequences against the panel
// figures and the target they leave.

#include "practice/drills/LetterDrill.h"
#include "practice/drills/MnemonicDrill.h"
#include "practice/drills/RadicalDrill.h"
#include "practice/drills/RadicalKeyTable.h"
#include "practice/drills/VerseTable.h"
#include "support/core/PracticeHarness.h"

#include <gtest/gtest.h>

#include <set>

namespace wubi::testing {
namespace {

// Shift is passed as a key that is neither a letter nor F1. The drills judge it like any other
// key.
constexpr int F1 = vk::kF1;
constexpr int Shift = 16;

using Figures = std::vector<std::string>;

// A board as a lesson setup leaves it: the panel reset to "0".
struct Fixture {
    // The edition is set before restart so the board is already complete when its panel is reset,
    // as a lesson setup would leave it.
    explicit Fixture(WubiVersion edition = WubiVersion::V86) {
        board.edition = edition;
        restart();
    }
    // Resets the panel to "0", as choosing the lesson again would. Each test that restarts sets
    // its own target, verse or cell after this call.
    void restart() { board.restartStats(); }
    PracticeBoard board;
    ScriptedRandom random;
    MemoryFiles files;
    // Declared last, so board, random and files are already constructed when ctx is built from
    // them. Moving it above them would hand it members that do not yet exist.
    DrillContext ctx{board, random, files};
};

// The draws are queued before the keys are pressed. The panel holds keystrokes, correct, errors
// and accuracy in that order. For example, 2 keys with 1 right gives {"2", "1", "1", "50"}.
struct KeyCase {
    const char *name;
    std::vector<int> keys;
    std::vector<double> draws;
    Figures panel;
    std::string shown; // the target, verse line or cell after the keys
};

// --- Letters ---------------------------------------------------------------

TEST(LetterDrill, KeySequences) {
    // Only a right key takes a draw, so the cases with a wrong first key queue none. The Shift
    // case shows that a modifier is counted as a wrong keystroke before the A is judged.
    const KeyCase cases[] = {
        {"first key A is right", {'A'}, {0.5}, {"1", "1", "0", "100"}, "M"},
        {"first key B is wrong, A stays", {'B'}, {}, {"1", "0", "1", "0"}, "A"},
        {"F1 is an ordinary wrong key", {F1}, {}, {"1", "0", "1", "0"}, "A"},
        {"a shift key counts", {Shift, 'A'}, {0.0}, {"2", "1", "1", "50"}, "A"},
        {"the last draw asks Y", {'A'}, {kLastDraw}, {"1", "1", "0", "100"}, "Y"},
        {"Y then Z: Z is wrong", {'A', 'Z'}, {kLastDraw}, {"2", "1", "1", "50"}, "Y"},
        {"the same letter can come again", {'A', 'A'}, {0.0, 0.0}, {"2", "2", "0", "100"}, "A"},
        {"2 of 3 shows 66", {'A', 'A', 'Q'}, {0.0, 0.0}, {"3", "2", "1", "66"}, "A"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.board.setTarget("A");
        f.random.queue.assign(c.draws.begin(), c.draws.end());
        LetterDrill drill;
        for (int key : c.keys)
            drill.onKeyDown(f.ctx, key);
        EXPECT_EQ(figures(f.board), c.panel);
        EXPECT_EQ(f.board.target, c.shown);
        // Every key sequence leaves the letter lesson's input box empty.
        EXPECT_EQ(f.board.input[lessonIndex(LessonKind::Letters)], "");
    }
}

TEST(LetterDrill, ARestartedLessonAsksAAgainAndCountsFromZero) {
    Fixture f;
    LetterDrill drill;
    f.random.queue = {0.2}; // F
    drill.onKeyDown(f.ctx, 'A');
    drill.onKeyDown(f.ctx, 'X');
    ASSERT_EQ(f.board.target, "F");
    // The lesson is chosen again: "0" on the panel and "A" in the target box.
    f.restart();
    f.board.setTarget("A");
    drill.onKeyDown(f.ctx, 'A');
    // The same drill object counts from 1 again, so its figures follow the board's restart rather
    // than its earlier keys.
    EXPECT_EQ(figures(f.board), (Figures{"1", "1", "0", "100"}));
}

// 40000 wrong keys would overflow a 16-bit signed count. Instead, the counters stop at 32767 and
// the accuracy stays at 0.
TEST(LetterDrill, CountersStopAtTheTopInsteadOfWrapping) {
    Fixture f;
    LetterDrill drill;
    for (int i = 0; i < 40000; ++i)
        drill.onKeyDown(f.ctx, 'B');
    EXPECT_EQ(drill.keystrokes(), 32767);
    EXPECT_EQ(figures(f.board), (Figures{"32767", "0", "32767", "0"}));
}

// --- Mnemonic --------------------------------------------------------------

TEST(MnemonicDrill, KeySequences) {
    // A draw of k/25 plus 1e-9 selects line k counted from A = 0, so 1/25 brings the B line. The
    // tiny margin keeps the scaled value from falling just short of k. The line shown at load
    // belongs to A.
    const KeyCase cases[] = {
        {"A line, A is right", {'A'}, {1 / 25.0 + 1e-9}, {"1", "1", "0", "100"}, "子耳了也框向上"},
        {"F1 counts as a wrong key", {F1}, {}, {"1", "0", "1", "0"}, "A"},
        {"Z is never right", {'Z'}, {}, {"1", "0", "1", "0"}, "A"},
        {"1 of 3 shows 33",
         {'A', 'C', 'D'},
         {kLastDraw},
         {"3", "1", "2", "33"},
         "言文方广在四一高头一捺谁人去"},
        {"the same line again counts again",
         {'A', 'A'},
         {0.0, 0.0},
         {"2", "2", "0", "100"},
         "工弋草头右框七"},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.random.queue.assign(c.draws.begin(), c.draws.end());
        MnemonicDrill drill;
        for (int key : c.keys)
            drill.onKeyDown(f.ctx, key);
        EXPECT_EQ(figures(f.board), c.panel);
        // The value "A" marks the cases with no right key, where the verse must still be the
        // loaded line with its CRLF. A drawn line is stored without the CRLF.
        if (c.shown == "A")
            EXPECT_EQ(f.board.verse, "工弋草头右框七\r\n"); // untouched since load
        else
            EXPECT_EQ(f.board.verse, c.shown);
        EXPECT_EQ(f.board.input[lessonIndex(LessonKind::Mnemonic)], "");
    }
}

TEST(MnemonicDrill, Edition98AsksItsOwnLines) {
    Fixture f(WubiVersion::V98);
    MnemonicDrill drill;
    f.random.queue = {1 / 25.0 + 1e-9};
    drill.onKeyDown(f.ctx, 'A');
    EXPECT_EQ(f.board.verse, "子耳了也乃框皮");
    drill.onKeyDown(f.ctx, 'B');
    EXPECT_EQ(f.board.stats.correct, 2);
}

// After the restart, the D line drawn earlier is still on screen, so D is right and the panel
// starts again at 1 of 1.
TEST(MnemonicDrill, RestartKeepsTheLineOnScreen) {
    Fixture f;
    MnemonicDrill drill;
    f.random.queue = {3 / 25.0 + 1e-9}; // the D line
    drill.onKeyDown(f.ctx, 'A');
    drill.onKeyDown(f.ctx, 'Q');
    f.restart();
    drill.onKeyDown(f.ctx, 'D');
    EXPECT_EQ(figures(f.board), (Figures{"1", "1", "0", "100"}));
}

TEST(MnemonicDrill, F1TogglesTheKeyPictureAndAnyKeyHidesIt) {
    Fixture f;
    MnemonicDrill drill;
    struct Step {
        int key;
        bool pictureShown;
        int toggle;
    };
    // After the picture was hidden by another key, one F1 only resets the toggle.
    const Step steps[] = {{F1, true, 1},   {F1, false, 0}, {F1, true, 1},
                          {'Q', false, 1}, {F1, false, 0}, {F1, true, 1}};
    // The steps trace the toggle. The Q key hides the picture but leaves the toggle at 1, so the
    // next F1 only clears the toggle, and the following F1 shows the picture again.
    for (const Step &s : steps) {
        drill.onKeyDown(f.ctx, s.key);
        EXPECT_EQ(f.board.keyPictureShown, s.pictureShown);
        EXPECT_EQ(f.board.helpToggle, s.toggle);
    }
    // The key picture points at cell 0 because the A line is still the one being asked.
    EXPECT_EQ(f.board.keyCell, 0);
    // A right answer clears the toggle, so the next F1 shows the new line's key.
    f.random.queue = {7 / 25.0 + 1e-9};
    drill.onKeyDown(f.ctx, 'A');
    EXPECT_EQ(f.board.helpToggle, 0);
    drill.onKeyDown(f.ctx, F1);
    EXPECT_TRUE(f.board.keyPictureShown);
    EXPECT_EQ(f.board.keyCell, 7);
}

// --- Radicals --------------------------------------------------------------

TEST(RadicalDrill, KeySequences) {
    // The draw is taken at every key, before judging: slot, then cell in key.
    const KeyCase cases[] = {
        {"cell 1 is asked first, A is right", {'A'}, {0.0, 0.0}, {"1", "1", "0", "100"}, "50"},
        {"F1 does not count", {F1}, {}, {"0", "0", "0", "100"}, "1"},
        {"shift counts as an error", {Shift}, {}, {"1", "0", "1", "0"}, "1"},
        {"Z is never right", {'Z'}, {}, {"1", "0", "1", "0"}, "1"},
        {"2 of 3 shows 66",
         {'A', 'Q', 'G'},
         {0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
         {"3", "2", "1", "66"},
         "50"},
        {"F1 between keys is not counted",
         {'B', F1, 'A'},
         {0, 0, 0, 0, 0, 0},
         {"2", "1", "1", "50"},
         "50"},
    };
    // Cell 1 is an A radical, so A is the right first key. With zero draws, the cell after a right
    // key is 50, which G answers. A wrong key leaves the cell unchanged even though its draws are
    // taken.
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.board.radicalCell = 1;
        f.random.queue.assign(c.draws.begin(), c.draws.end());
        RadicalDrill drill;
        for (int key : c.keys)
            drill.onKeyDown(f.ctx, key);
        EXPECT_EQ(figures(f.board), c.panel);
        EXPECT_EQ(std::to_string(f.board.radicalCell), c.shown);
        EXPECT_EQ(f.board.input[lessonIndex(LessonKind::Radicals)], "");
    }
}

// Traced: A is right and moves to cell 54, the last G cell. H is wrong. G is right and moves to
// cell 55, the first H cell. G is then wrong and H right, so 5 keys give 3 correct and 2 errors.
TEST(RadicalDrill, NeighbouringCellsOfTwoKeysAreJudgedByTheirOwnKey) {
    Fixture f;
    f.board.radicalCell = 1;
    RadicalDrill drill;
    // Horizontal zone, slot 0 is G; the last cell of G is 54.
    f.random.queue = {0.0, kLastDraw};
    drill.onKeyDown(f.ctx, 'A');
    ASSERT_EQ(drill.currentCell(), 54);
    f.board.zone = RadicalZone::Vertical; // slot 0 is H, first cell 55
    f.random.queue = {0.0, 0.0};
    drill.onKeyDown(f.ctx, 'H'); // 54 is not an H radical
    EXPECT_EQ(drill.currentCell(), 54);
    f.random.queue = {0.0, 0.0};
    drill.onKeyDown(f.ctx, 'G');
    ASSERT_EQ(drill.currentCell(), 55);
    f.random.queue = {0.0, 0.0};
    drill.onKeyDown(f.ctx, 'G');
    f.random.queue = {0.0, 0.0};
    drill.onKeyDown(f.ctx, 'H');
    EXPECT_EQ(figures(f.board), (Figures{"5", "3", "2", "60"}));
}

// For each zone, 201 slot draws are tried against three cell draws. Every drawn cell must belong
// to a key of that zone, and together the draws must reach all five of its keys.
TEST(RadicalDrill, ZoneDrawsNeverLeaveTheirKeys) {
    const struct {
        RadicalZone zone;
        std::string keys;
    } zones[] = {{RadicalZone::Horizontal, "GFDSA"},
                 {RadicalZone::Vertical, "HJKLM"},
                 {RadicalZone::LeftFalling, "TREWQ"},
                 {RadicalZone::Dot, "YUIOP"},
                 {RadicalZone::Turning, "NBVCX"}};
    std::vector<double> rs;
    for (int i = 0; i < 200; ++i)
        rs.push_back(i / 200.0);
    rs.push_back(kLastDraw);
    for (const auto &z : zones) {
        SCOPED_TRACE(z.keys);
        std::set<char> reached;
        std::set<int> cells;
        for (double r : rs)
            for (double r2 : {0.0, 0.5, kLastDraw}) {
                ScriptedRandom random;
                random.queue = {r, r2};
                const int cell = RadicalDrill::drawCell(random, z.zone);
                // radicalKeyRow gives the letter index of the key that owns a cell, and -1 for a
                // cell outside the table.
                const int row = radicalKeyRow(cell);
                ASSERT_GE(row, 0) << cell;
                reached.insert(static_cast<char>('A' + row));
                cells.insert(cell);
            }
        EXPECT_EQ(reached, std::set<char>(z.keys.begin(), z.keys.end()));
        // r2 just below 1 reaches every key's last cell.
        for (char key : z.keys) {
            const RadicalKeyRow &row = kRadicalKeyTable[key - 'A'];
            EXPECT_TRUE(cells.count(row.firstCell + row.cellCount - 1)) << key;
        }
    }
    // In the All zone, each cell takes a single draw: the last draw gives cell 158 and 0.0 gives
    // cell 0, so the cells run from 0 to 158.
    ScriptedRandom random;
    random.queue = {kLastDraw, 0.0};
    EXPECT_EQ(RadicalDrill::drawCell(random, RadicalZone::All), 158);
    EXPECT_EQ(RadicalDrill::drawCell(random, RadicalZone::All), 0);
}

TEST(RadicalDrill, KeyTableCoversEveryCellOnce) {
    int next = 0;
    // The rows are listed from A to Z, each starting where the one before ended, so every cell has
    // exactly one key.
    for (const RadicalKeyRow &row : kRadicalKeyTable) {
        EXPECT_EQ(row.firstCell, next);
        next += row.cellCount;
    }
    EXPECT_EQ(next, kRadicalCells);
    EXPECT_EQ(radicalKeyRow(54), 'G' - 'A');
    EXPECT_EQ(radicalKeyRow(55), 'H' - 'A');
    EXPECT_EQ(radicalKeyRow(159), -1);
}

TEST(RadicalDrill, F1ShowsTheHelpOfTheRadicalOnScreen) {
    const struct {
        WubiVersion edition;
        std::vector<double> draws; // bring cell 15, a C radical
        std::string help;
    } cases[] = {{WubiVersion::V86, {0.0}, "又巴马,丢矢矣　 Ｃ"},
                 {WubiVersion::V98, {0.0}, "又巴牛厶马失蹄  Ｃ"}};
    for (const auto &c : cases) {
        Fixture f(c.edition);
        f.board.radicalCell = 1;
        f.board.zone = RadicalZone::Turning; // slot 5 is C
        // A slot draw of 5/7 with a margin, followed by a cell draw of 0.0, brings cell 15. The
        // key cell is 2 because C is letter 2 counted from A = 0.
        f.random.queue = {5 / 7.0 + 1e-9, 0.0};
        RadicalDrill drill;
        drill.onKeyDown(f.ctx, 'A');
        ASSERT_EQ(drill.currentCell(), 15);
        drill.onKeyDown(f.ctx, F1);
        EXPECT_TRUE(f.board.helpLineShown && f.board.keyPictureShown);
        EXPECT_EQ(f.board.helpLine, c.help);
        EXPECT_EQ(f.board.keyCell, 2);
        EXPECT_EQ(f.board.helpToggle, 1);
        drill.onKeyDown(f.ctx, F1);
        EXPECT_FALSE(f.board.helpLineShown || f.board.keyPictureShown);
        EXPECT_EQ(f.board.helpToggle, 0);
        // Only the A was counted, because neither F1 press adds a keystroke.
        EXPECT_EQ(f.board.stats.keystrokes, 1); // neither F1 counted
    }
}

TEST(RadicalDrill, RestartAsksCellOneAgain) {
    Fixture f;
    f.board.radicalCell = 1;
    RadicalDrill drill;
    f.random.queue = {0.0, 0.0}; // cell 50
    drill.onKeyDown(f.ctx, 'A');
    drill.onKeyDown(f.ctx, 'Q');
    // The lesson setup puts cell 1 back on screen and zeroes the panel.
    f.restart();
    // Setting cell 1 by hand after the restart mirrors what the lesson setup puts on screen.
    f.board.radicalCell = 1;
    drill.onKeyDown(f.ctx, 'A');
    EXPECT_EQ(figures(f.board), (Figures{"1", "1", "0", "100"}));
}

TEST(RadicalDrill, AnotherZoneKeepsTheRadicalOnScreen) {
    Fixture f;
    f.board.radicalCell = 1;
    RadicalDrill drill;
    f.board.zone = RadicalZone::Dot;
    f.random.queue = {0.0, 0.0, 0.0, 0.0};
    // Changing the zone does not redraw the radical already on screen, so Y is judged against cell
    // 1 and is wrong.
    drill.onKeyDown(f.ctx, 'Y'); // cell 1 is still an A radical
    EXPECT_EQ(drill.currentCell(), 1);
    // A is right, and the new draw in the Dot zone at slot 0 and cell 0 lands on Y's first cell.
    drill.onKeyDown(f.ctx, 'A');
    EXPECT_EQ(drill.currentCell(), kRadicalKeyTable['Y' - 'A'].firstCell);
}

} // namespace
} // namespace wubi::testing

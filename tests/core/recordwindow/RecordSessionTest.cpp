// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordwindow/RecordSession.h"

#include "base/VirtualKeys.h"
#include "core/record/RecordTestSupport.h"
#include "fingering/KeyboardKeys.h"
#include "record/LearnerRecord.h"
#include "support/core/FakeContext.h"
#include "support/core/RecordFixture.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace wubi;
using namespace wubi::testing;
using namespace std::chrono_literals;

namespace {

// Stands in for the window's effects. Each folder prompt's title is kept and the scripted answer
// returned, where nullopt is a cancelled prompt; focus requests are counted and copied texts kept
// in order.
class ScriptedFolders final : public RecordEffects {
public:
    std::optional<std::string> chooseFolder(const std::string &title) override {
        titles.push_back(title);
        return answer;
    }
    void focusReviewInput() override { ++focused; }
    void copyText(const std::string &text) override { copied.push_back(text); }
    std::optional<std::string> answer;
    std::vector<std::string> titles;
    int focused = 0;
    std::vector<std::string> copied;
};

// The window's session over a record file of the test's own; option.txt and
// the record's settings file beside it.
class RecordSessionTest : public RecordFileTest {
protected:
    // The fixture's practice falls on 3月7日, 3月9日 and 3月10日, which the charts and tables below
    // expect.
    void fill() { fillRecordFixture(record.store(), clock); }
    // Each test loads the session before it reads any view from it.
    RecordSession &open() {
        session.load();
        return session;
    }
    // Looks a key up in the last view taken, not in a fresh one.
    const KeyCellView &cell(char32_t key) {
        const std::vector<KeyCellView> &keys = view.keys;
        const auto found = std::find_if(keys.begin(), keys.end(),
                                        [&](const KeyCellView &k) { return k.key == key; });
        EXPECT_NE(found, keys.end());
        return *found;
    }
    // A point's tip holds its date and figure, so this list shows both which days have points and
    // what they are.
    std::vector<std::string> chartDays(const DayChartView &chart) {
        std::vector<std::string> tips;
        for (const ChartPoint &p : chart.points)
            tips.push_back(p.tip);
        return tips;
    }

    // The switch's own settings file, apart from option.txt, which holds the edition.
    std::string settingsPath = folder.file("config/wubi-tutor/record.conf");
    std::string optionPath = folder.file("option.txt");
    // The record shares the test's clock and message list, so moving the clock moves "today" for
    // the record and for every session.
    LearnerRecord record{path, RecordSettingsFile(settingsPath), clock, messages};
    ScriptedFolders folders;
    // The record's messages are the window's too, so one list holds both.
    FakeContext fake;
    SettingsFile option{optionPath};
    // The application folder, for the code tables the book and the lookup read.
    AppFolderFiles app{folder.file("app")};
    SessionContext context{app, option, fake.random, messages, fake.timer, fake.ime};
    // The session only holds a pointer to the record; a test also builds one with nullptr for "no
    // record at all".
    RecordSession session{context, &record, folders};
    RecordView view;
};

} // namespace

TEST_F(RecordSessionTest, ProgressChartsMarkTheBestDayAndLeaveGapsForDaysWithoutPractice) {
    fill();
    open();
    view = session.view();
    // The progress page comes first, over a month.
    EXPECT_EQ(view.page, static_cast<int>(RecordPage::Progress));
    EXPECT_EQ(view.range, RecordRange::Month);
    // Edition 86's exercises and those of either edition, in their order.
    EXPECT_EQ(view.exercises, (std::vector<std::string>{"字母", "一级", "五笔测试"}));
    ASSERT_TRUE(view.chartsShown);
    // Index 1 is "一级", the exercise practised on the most days.
    EXPECT_EQ(view.exercise, 1); // the exercise of the most days shows first
    const int today = clock.today();
    // A month is thirty days up to and including today: today - 29 through today.
    EXPECT_EQ(view.speed.firstDay, today - 29);
    EXPECT_EQ(view.speed.lastDay, today);
    // 3月8日 has no point: the line breaks there.
    EXPECT_EQ(
        chartDays(view.speed),
        (std::vector<std::string>{"3月7日：18 字/分", "3月9日：24 字/分", "3月10日：23 字/分"}));
    // best is an index into the points: the second point, 3月9日 with 24.
    EXPECT_EQ(view.speed.best, 1);
    EXPECT_EQ(view.speed.bestLabel, "最好 24 字/分");
    EXPECT_EQ(view.speed.title, "速度（字/分）");
    EXPECT_EQ(view.speed.description,
              "一级近30天的速度：3 天有练习，最好 24 字/分（3月9日），最近 23 字/分（3月10日）。");
    EXPECT_EQ(chartDays(view.accuracy),
              (std::vector<std::string>{"3月7日：90%", "3月9日：96%", "3月10日：95%"}));
    EXPECT_EQ(view.accuracy.best, 1);
    EXPECT_EQ(view.accuracy.bestLabel, "最好 96%");
    // The axes hold every point.
    for (const DayChartView *chart : {&view.speed, &view.accuracy})
        for (const ChartPoint &p : chart->points) {
            EXPECT_LE(chart->bottom, p.value);
            EXPECT_GE(chart->top, p.value);
        }
    EXPECT_EQ(view.progressNote.substr(0, view.progressNote.find("。")),
              "一级（86版），近30天练了 3 天");

    // Accuracy is in percent, so its axis tops out at 100.
    EXPECT_EQ(view.accuracy.top, 100);
    // The fingering and letter lessons count keys.
    session.exerciseChosen(0);
    EXPECT_EQ(session.view().speed.title, "速度（键/分）");
}

TEST_F(RecordSessionTest, TheEditionOfOptionTxtChoosesTheLessonsShown) {
    fill();
    // "1" with a CRLF ending selects edition 98; "五笔测试" then drops from the list.
    writeBytes(optionPath, "1\r\n");
    open();
    view = session.view();
    EXPECT_EQ(session.edition(), WubiVersion::V98);
    EXPECT_EQ(view.exercises, (std::vector<std::string>{"字母", "一级"}));
    session.exerciseChosen(1);
    EXPECT_EQ(chartDays(session.view().speed), (std::vector<std::string>{"3月10日：30 字/分"}));
}

TEST_F(RecordSessionTest, TheRangeChoosesTheDaysAndAnEmptyRangePointsToTheRest) {
    fill();
    open();
    // A week is today - 6 through today, and the fixture's three days all fall in it.
    session.rangeChosen(RecordRange::Week);
    session.exerciseChosen(1);
    view = session.view();
    EXPECT_EQ(view.speed.firstDay, clock.today() - 6);
    EXPECT_EQ(view.speed.points.size(), 3u);

    // Forty days later the month is empty, but the record is not.
    clock.advance(40 * 24h);
    // A fresh session, loaded after the clock moved, reads the new "today".
    RecordSession later(context, &record, folders);
    later.load();
    view = later.view();
    EXPECT_FALSE(view.chartsShown);
    EXPECT_EQ(view.progressNote, "近30天没有练习。选“全部”可以看到以前的记录。");
    later.rangeChosen(RecordRange::Everything);
    view = later.view();
    ASSERT_TRUE(view.chartsShown);
    // Everything runs from the first day practised to today.
    EXPECT_EQ(view.speed.firstDay, clock.today() - 43);
    EXPECT_EQ(view.speed.lastDay, clock.today());
}

TEST_F(RecordSessionTest, TheKeyboardIsColouredByEachKeysErrorRate) {
    fill();
    open();
    session.pageChosen(static_cast<int>(RecordPage::Keys));
    view = session.view();
    EXPECT_EQ(view.page, 1);
    EXPECT_TRUE(view.rangeShown);

    // J was asked 10 times and missed twice, 20%, which takes heat level 4; F, never missed, takes
    // level 0; a key never asked gets its own colour, not a level.
    EXPECT_EQ(cell(U'J').back, kHeatLevels[4].back); // 2 of 10: 20%
    EXPECT_EQ(cell(U'J').tip, "J 键：练了 10 次，按错 2 次（20%），常按成 K（2 次）");
    EXPECT_EQ(cell(U'F').back, kHeatLevels[0].back);
    EXPECT_EQ(cell(U'F').tip, "F 键：练了 5 次，没有按错");
    EXPECT_EQ(cell(U'Q').back, kUnaskedKeyBack);
    EXPECT_EQ(cell(U'Q').tip, "Q 键：还没有练过");
    // The space key is shown and named like any other.
    EXPECT_EQ(cell(U' ').caption, "空格");
    EXPECT_EQ(cell(U' ').tip, "空格键：还没有练过");
    EXPECT_NE(view.keysNote.find("最常按错：J 键 20%。"), std::string::npos) << view.keysNote;
}

TEST_F(RecordSessionTest, TodayListsEachExerciseOfEitherEditionWithATotal) {
    fill();
    open();
    session.pageChosen(static_cast<int>(RecordPage::Today));
    view = session.view();
    EXPECT_FALSE(view.rangeShown); // today is one day
    ASSERT_TRUE(view.todayTableShown);
    EXPECT_EQ(view.todayHeader,
              (std::vector<std::string>{"练习", "次数", "用时", "击键", "正确率", "速度"}));
    // The total's accuracy comes from the summed counts, not from the rows' percentages: 13 of 15
    // right plus 144 of 150 is 157 of 165, which is 95.2%. Its count and speed cells stay empty.
    const std::vector<std::vector<std::string>> rows = {
        {"字母", "1 次", "2分", "15", "86.7%", "7 键/分"},
        {"一级", "2 次", "6分", "150", "96%", "24 字/分"},
        {"合计", "", "8分", "165", "95.2%", ""},
    };
    EXPECT_EQ(view.todayRows, rows);
    EXPECT_EQ(view.todayNote, "今天练了8分，击键 165 次，做了 2 项练习。");
}

TEST_F(RecordSessionTest, AnEmptyRecordSaysSoOnEveryPage) {
    open();
    view = session.view();
    EXPECT_FALSE(view.chartsShown);
    EXPECT_EQ(view.progressNote,
              "还没有练习记录。练完一课或者测完一页以后，这里会按天画出你的速度和正确率。");
    session.pageChosen(static_cast<int>(RecordPage::Keys));
    view = session.view();
    // Even an empty record shows every key of the keyboard.
    EXPECT_EQ(view.keys.size(), keyboardKeyFaces().size()); // the keyboard, uncoloured
    EXPECT_TRUE(std::all_of(view.keys.begin(), view.keys.end(),
                            [](const KeyCellView &k) { return k.back == kUnaskedKeyBack; }));
    EXPECT_EQ(view.keysNote.substr(0, view.keysNote.find("。")), "近30天还没有键位记录");
    session.pageChosen(static_cast<int>(RecordPage::Today));
    view = session.view();
    EXPECT_FALSE(view.todayTableShown);
    EXPECT_EQ(view.todayNote, "今天还没有练习。练完一课或者测完一页，这里就会列出来。");
    // Export and clear stay enabled on an empty record, and nothing is said.
    EXPECT_TRUE(view.exportEnabled && view.clearEnabled);
    EXPECT_TRUE(messages.shown.empty());
}

// A record that cannot be opened (its folder is a file), and none at all.
TEST_F(RecordSessionTest, ARecordThatCannotBeOpenedIsSaidToBeUnavailable) {
    // A file where the record's folder should be, so the store cannot open it.
    writeBytes(folder.file("blocked"), "a file where the folder should be");
    LearnerRecord blocked(folder.file("blocked/record.sqlite3"), RecordSettingsFile(settingsPath),
                          clock, messages);
    RecordSession unavailable(context, &blocked, folders);
    RecordSession none(context, nullptr, folders);
    // A record that failed to open and a missing one look the same on every page.
    for (RecordSession *s : {&unavailable, &none}) {
        s->load();
        for (int page = 0; page < kRecordPageCount; ++page) {
            s->pageChosen(page);
            view = s->view();
            EXPECT_FALSE(s->available());
            EXPECT_EQ(view.status.substr(0, view.status.find("：")), "学习记录现在不可用");
            EXPECT_FALSE(view.exportEnabled || view.clearEnabled);
            EXPECT_FALSE(view.chartsShown || view.todayTableShown);
            EXPECT_EQ(view.progressNote, "学习记录现在不可用，没有可以显示的记录。");
        }
        // Both buttons do nothing: no folder is asked for and no question put.
        s->exportClicked();
        s->clearClicked();
    }
    EXPECT_TRUE(folders.titles.empty());
    EXPECT_TRUE(messages.asked.empty());
    // The store said why, once.
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(RecordSessionTest, TheSwitchIsKeptInTheRecordsOwnSettingsFile) {
    open();
    EXPECT_TRUE(session.view().recordingOn);
    session.recordingSwitched(false);
    view = session.view();
    EXPECT_FALSE(view.recordingOn);
    EXPECT_EQ(view.status, "记录已关闭：以后的练习不再记下，已有的记录都还在。");
    EXPECT_FALSE(RecordSettingsFile(settingsPath).recordingOn());
    // The file holds the switch alone, in the form that recordingSwitchedOn reads.
    EXPECT_EQ(readBytes(settingsPath), "recording=off\n");
    EXPECT_FALSE(fs::exists(optionPath)); // option.txt is not the record's

    session.recordingSwitched(true);
    EXPECT_TRUE(RecordSettingsFile(settingsPath).recordingOn());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RecordSessionTest, ASwitchThatCannotBeSavedIsSaidAndStaysAsItWas) {
    // A file in place of the config folder, so the settings file cannot be written.
    writeBytes(folder.file("config"), "a file where the folder should be");
    open();
    session.recordingSwitched(false);
    // The view keeps the old state when saving fails, and one message names the file.
    EXPECT_TRUE(session.view().recordingOn);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("无法保存学习记录的设置 " + settingsPath + "：", 0), 0u)
        << messages.shown[0];
}

TEST_F(RecordSessionTest, ClearingAsksFirstThenEveryPageIsReadAfresh) {
    fill();
    open();
    session.pageChosen(static_cast<int>(RecordPage::Today));
    // The first question is declined and the second accepted.
    messages.answers = {false};
    session.clearClicked();
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0].accept, "清除");
    EXPECT_EQ(messages.asked[0].decline, "取消");
    // Declining leaves the table as it was.
    EXPECT_TRUE(session.view().todayTableShown); // declined: all still there

    messages.answers = {true};
    session.clearClicked();
    view = session.view();
    EXPECT_FALSE(view.todayTableShown);
    session.pageChosen(static_cast<int>(RecordPage::Progress));
    view = session.view();
    EXPECT_FALSE(view.chartsShown);
    EXPECT_EQ(view.progressNote.substr(0, view.progressNote.find("。")), "还没有练习记录");
    // A separate connection confirms that the run table itself is empty.
    EXPECT_EQ(rawCount(path, "run"), 0);
}

TEST_F(RecordSessionTest, ExportWritesAFolderOfItsOwnEachTime) {
    fill();
    open();
    // The prompt is cancelled: one title asked, nothing written, nothing said.
    folders.answer = std::nullopt; // cancelled
    session.exportClicked();
    EXPECT_EQ(folders.titles.size(), 1u);
    EXPECT_TRUE(messages.shown.empty());

    const std::string out = folder.file("导出");
    folders.answer = out;
    session.exportClicked();
    session.exportClicked();
    // Each export makes a new folder named with the day; the second on the same day gets "-2".
    const std::string first = out + "/五笔学习记录-2025-03-10";
    for (const std::string &f : {first, first + "-2"}) {
        EXPECT_TRUE(fs::exists(f + "/run.csv")) << f;
        EXPECT_TRUE(fs::exists(f + "/key_day.csv")) << f;
    }
    const std::string runs = readBytes(first + "/run.csv");
    // The CSV lines end in CRLF, so the header is cut at the first "\r\n".
    EXPECT_EQ(runs.substr(0, runs.find("\r\n")),
              "日期,开始时间,练习,版本,用时（秒）,击键,正确,错误,速度,文章,页");
    // One message per export, the first naming its own folder.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0], "学习记录已导出到“" + first + "”，每张表一个 CSV 文件。");
}

namespace {

// Excerpts of both editions' code tables.
const char kTable86[] = "k\t中\nkhk\t中\nl\t国\nlgyi\t国\nrh\t年\nrhfk\t年\nwu\t午\ntfj\t午\n";
// 年 has different codes in the two editions, and 午 is only in the 86 table.
const char kTable98[] = "k\t中\nkhk\t中\nl\t国\nlgyi\t国\ntg\t年\ntgj\t年\n";

// The book, the review and the lookup, with the code tables in place.
class RecordBookTest : public RecordSessionTest {
protected:
    // The lookup tables go in the app folder before each test, so the book and lookup can find
    // codes.
    RecordBookTest() {
        writeBytes(folder.file("app/lookup86.txt"), kTable86);
        writeBytes(folder.file("app/lookup98.txt"), kTable98);
    }
    // A code lesson's first commit for `item` was `typed`.
    void answered(std::string_view item, std::string_view typed) {
        record.store().targetAnswered(target(Exercise::Level1, item, item == typed, typed));
    }
    std::vector<std::string> column(int c) {
        std::vector<std::string> cells;
        for (const auto &row : view.bookRows)
            cells.push_back(row[static_cast<std::size_t>(c)]);
        return cells;
    }
    // Switches page and keeps the fresh view for the checks that follow.
    void show(RecordPage page) {
        session.pageChosen(static_cast<int>(page));
        view = session.view();
    }
    // A key goes down in the drill's box, then, a while later, the input
    // method commits.
    void type(const std::string &text) {
        // Two seconds go by before each key, so the drill's time is not zero.
        clock.advance(2s);
        session.reviewKeyDown(65);
        session.reviewInputChanged(text);
        view = session.view();
    }
};

} // namespace

// Misses: 年 three times, 国 twice, 中 once; 人 typed right never enters the book.
TEST_F(RecordBookTest, TheBookListsMissesWithTheirCodesAndSortsByAnyColumn) {
    for (int i = 0; i < 3; ++i)
        answered("年", "午");
    answered("国", "因");
    answered("国", "因");
    answered("中", "口");
    answered("人", "人"); // never missed: not in the book
    open();
    show(RecordPage::Book);
    ASSERT_TRUE(view.bookTableShown);
    EXPECT_EQ(view.dueLine, "今天要复习 3 个字词。");
    EXPECT_EQ(column(0), (std::vector<std::string>{"年", "国", "中"}));
    EXPECT_EQ(view.bookRows[0],
              (std::vector<std::string>{"年", "rhfk", "rh", "", "3", "午", "3月10日", "今天"}));
    // The book opens sorted by times missed, most first.
    EXPECT_EQ(view.bookSortColumn, static_cast<int>(BookColumn::Times));
    EXPECT_TRUE(view.bookSortDescending);

    // A first click on a column sorts it ascending; a second click on the same column turns it
    // around.
    session.bookColumnClicked(static_cast<int>(BookColumn::Text));
    view = session.view();
    // Code-point order: 中 U+4E2D, 国 U+56FD, 年 U+5E74.
    EXPECT_EQ(column(0), (std::vector<std::string>{"中", "国", "年"})); // code-point order
    EXPECT_FALSE(view.bookSortDescending);
    session.bookColumnClicked(static_cast<int>(BookColumn::Text));
    view = session.view();
    EXPECT_EQ(column(0), (std::vector<std::string>{"年", "国", "中"}));
    session.bookColumnClicked(static_cast<int>(BookColumn::Code));
    view = session.view();
    // Codes sort as text: khk, lgyi, rhfk.
    EXPECT_EQ(column(1), (std::vector<std::string>{"khk", "lgyi", "rhfk"}));
}

// A book longer than the page lists, sorted by code: the smallest codes of
// the whole book come first, those of entries not listed before too.
TEST_F(RecordBookTest, ALongBookSortsByTheCodesOfAllItsEntries) {
    // 320 entries against a page of 300 rows.
    constexpr int kEntries = 320;
    const auto character = [](int i) { return utf8::encode(U'\u4e00' + static_cast<char32_t>(i)); };
    const auto code = [](int i) {
        // Codes rise with i: i = 0 gives "aak", i = 26 "bbk", i = 319 "mtk".
        return std::string{char('a' + i / 25), char('a' + i % 25), 'k'};
    };
    std::string table;
    for (int i = 0; i < kEntries; ++i)
        table += code(i) + "\t" + character(i) + "\n";
    writeBytes(folder.file("app/lookup86.txt"), table);
    for (int i = 0; i < kEntries; ++i) {
        answered(character(i), "口");
        clock.advance(1s); // the latest miss first: the smallest codes are listed last
    }
    open();
    show(RecordPage::Book);
    ASSERT_EQ(view.bookRows.size(), 300u);
    // With equal counts the latest miss comes first, so entry 319 leads and entries 0 to 19 are
    // the ones not listed.
    EXPECT_EQ(view.bookRows[0][0], character(kEntries - 1));
    EXPECT_EQ(view.bookRows[0][1], code(kEntries - 1));

    session.bookColumnClicked(static_cast<int>(BookColumn::Code));
    view = session.view();
    ASSERT_EQ(view.bookRows.size(), 300u);
    // Sorted by code, rows 0 to 299 are codes 0 to 299, including the twenty entries the first
    // listing left out, so the sort runs over the whole book before the page is cut.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(view.bookRows[static_cast<std::size_t>(i)][1], code(i)) << i;
}

TEST_F(RecordBookTest, AnEntryRemovedByHandStaysOutUntilItIsMissedAgain) {
    answered("年", "午");
    answered("年", "午");
    answered("中", "口");
    open();
    show(RecordPage::Book);
    // Row 0 is 年, which leads with two misses.
    session.removeClicked(0); // 年
    view = session.view();
    EXPECT_EQ(column(0), (std::vector<std::string>{"中"}));
    EXPECT_EQ(view.bookNote, "“年”已移出错字本；以后再打错，它会重新记进来。");
    // A row index past the end removes nothing.
    session.removeClicked(5); // no such row
    RecordSession later(context, &record, folders);
    later.load();
    later.pageChosen(static_cast<int>(RecordPage::Book));
    // A fresh session still lacks 年, so the removal lives in the record.
    EXPECT_EQ(later.view().bookRows.size(), 1u);
    answered("年", "午");
    later.bookColumnClicked(static_cast<int>(BookColumn::Text));
    // After a new miss of 年 and a column click the book lists two rows again.
    EXPECT_EQ(later.view().bookRows.size(), 2u);
}

TEST_F(RecordBookTest, AnEmptyBookSaysSoOnTheBookAndTheReviewPages) {
    // The fixture holds practice but no miss, so the book is empty.
    fill(); // practice, but no miss
    open();
    show(RecordPage::Book);
    EXPECT_FALSE(view.bookTableShown);
    EXPECT_EQ(view.dueLine, "");
    EXPECT_EQ(view.bookNote.rfind("错字本是空的。", 0), 0u) << view.bookNote;
    show(RecordPage::Review);
    EXPECT_FALSE(view.drillShown);
    EXPECT_EQ(view.reviewNote.rfind("错字本是空的，", 0), 0u) << view.reviewNote;
    // With nothing to drill the input box is never focused and the keyboard layout stays US.
    EXPECT_EQ(folders.focused, 0);
    EXPECT_EQ(fake.ime.activeLayout(), kUsKeyboard);
}

TEST_F(RecordBookTest, TheReviewAsksWhatIsDueAndTypedRightItMovesOn) {
    answered("年", "午");
    answered("年", "午");
    answered("中", "口");
    open();
    show(RecordPage::Review);
    // Opening the drill focuses the input box once, switches to the 86 input method and starts the
    // stopwatch timer.
    ASSERT_TRUE(view.drillShown);
    EXPECT_EQ(folders.focused, 1);
    EXPECT_EQ(fake.ime.activeLayout(), kWubi86);
    EXPECT_EQ(fake.timer.interval(), Stopwatch::kIntervalMs);
    // 年, with two misses, is asked first.
    EXPECT_EQ(view.reviewTarget, "年");
    EXPECT_EQ(view.reviewNote.rfind("还剩 2 个。", 0), 0u) << view.reviewNote;

    // F1 fills the input with the full code as a hint.
    session.reviewKeyDown(vk::kF1);
    EXPECT_EQ(session.view().reviewInput, "rhfk");
    type("年");
    EXPECT_EQ(view.reviewTarget, "中");
    fake.timer.fire();
    // A miss puts the item back at the end of the round; with only 中 left it is asked right away
    // again.
    type("口"); // missed again: asked once more at the end
    type("中");
    EXPECT_EQ(view.reviewTarget, "中");
    type("中");
    EXPECT_FALSE(view.drillShown);
    EXPECT_EQ(view.reviewNote.rfind("今天要复习的 2 个字词都复习完了。", 0), 0u) << view.reviewNote;
    // The timer stops once the round is done.
    EXPECT_EQ(fake.timer.interval(), 0);

    // Typed right at the first try, 年 waits a day; 中, missed today, waits too
    // once it was typed right.
    show(RecordPage::Book);
    EXPECT_EQ(view.dueLine, "今天没有要复习的字词。");
    EXPECT_EQ(column(7), (std::vector<std::string>{"3月11日", "3月11日"}));
    // 年 keeps its two misses; 中 had one and gets one more from the review.
    EXPECT_EQ(column(4), (std::vector<std::string>{"2", "2"})); // the review's miss counts
    // The round is a run of the review.
    show(RecordPage::Today);
    ASSERT_FALSE(view.todayRows.empty());
    EXPECT_EQ(view.todayRows[0][0], "复习");
    // Five keys: F1 plus the four typed answers.
    EXPECT_EQ(view.todayRows[0][3], "5"); // the F1 hint counts, as in the lesson
}

TEST_F(RecordBookTest, WithRecordingOffTheReviewRunsButKeepsNothing) {
    answered("年", "午");
    // With recording off the drill still runs, but the answer leaves 年 due and adds no run for
    // today.
    record.setRecordingOn(false);
    open();
    show(RecordPage::Review);
    EXPECT_NE(view.reviewNote.find("记录已关闭，这次复习不会记下。"), std::string::npos)
        << view.reviewNote;
    type("年");
    EXPECT_FALSE(view.drillShown);
    show(RecordPage::Book);
    EXPECT_EQ(view.dueLine, "今天要复习 1 个字词。");
    show(RecordPage::Today);
    EXPECT_TRUE(view.todayRows.empty());
}

TEST_F(RecordBookTest, TheLookupShowsBothEditionsAndCopiesACodeWithOneClick) {
    open();
    show(RecordPage::Lookup);
    EXPECT_FALSE(view.lookupTableShown);
    // The text is 中国年 followed by a letter; the table gets the phrase and each of the three
    // characters, nothing for the letter.
    session.lookupChanged("中国年x");
    view = session.view();
    ASSERT_TRUE(view.lookupTableShown);
    using Row = std::vector<std::string>;
    // The phrase first, then each character.
    EXPECT_EQ(view.lookupRows, (std::vector<Row>{{"中国年", "klrh", "词组", "kltg", "词组", ""},
                                                 {"中", "khk", "k", "khk", "k", ""},
                                                 {"国", "lgyi", "l", "lgyi", "l", ""},
                                                 {"年", "rhfk", "rh", "tgj", "tg", ""}}));
    // Only code cells have a tip and copy when clicked; the text cell does neither.
    EXPECT_EQ(view.lookupTips[3][3], "点一下复制“tgj”");
    EXPECT_EQ(view.lookupTips[3][0], "");
    session.lookupCellClicked(3, 3);
    session.lookupCellClicked(3, 0); // the character itself is no code
    EXPECT_EQ(folders.copied, (std::vector<std::string>{"tgj"}));
    EXPECT_EQ(session.view().lookupNote, "已复制“tgj”，可以粘贴到别处。");

    session.lookupChanged("午");
    view = session.view();
    // 午 is missing from the 98 table, so that edition's cell says none.
    EXPECT_EQ(view.lookupRows, (std::vector<Row>{{"午", "tfj", "wu", "（没有）", "", ""}}));
}

TEST_F(RecordBookTest, TheLookupSaysWhichTableItCannotRead) {
    // Without the 98 table the 86 codes still show, and the note names the file that could not be
    // read.
    std::filesystem::remove(folder.file("app/lookup98.txt"));
    open();
    session.lookupChanged("年");
    view = session.view();
    EXPECT_EQ(view.lookupRows[0][1], "rhfk");
    EXPECT_EQ(view.lookupNote, "读不到编码表 lookup98.txt，98版的编码查不到。");
}

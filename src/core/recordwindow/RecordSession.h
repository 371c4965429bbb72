// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/WubiVersion.h"
#include "input/InputMethodCatalogue.h"
#include "lookup/CodeLookup.h"
#include "record/LearnerRecord.h"
#include "recordwindow/DayChart.h"
#include "recordwindow/ReviewRound.h"
#include "session/SessionContext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wubi {

// What the record window does for its session; tests record it.
class RecordEffects {
public:
    virtual ~RecordEffects() = default;
    // The folder dialog; nothing when the learner cancelled it.
    virtual std::optional<std::string> chooseFolder(const std::string &title) = 0;
    // Keyboard focus to the review drill's input box.
    virtual void focusReviewInput() = 0;
    // Puts `text` on the clipboard.
    virtual void copyText(const std::string &text) = 0;
};

// The record window's pages, in tab order. A page's figures are read the
// first time it shows, and again after a change of range or a clearing; the
// book and the review are read afresh each time they show, as the review
// changes them.
enum class RecordPage { Progress, Keys, Today, Book, Review, Lookup };
inline constexpr int kRecordPageCount = 6;

// The tab's caption: "进步", "键位", "今日", "错字本", "复习", "查码".
std::string_view recordPageName(RecordPage page);

// One key of the 键位 page: its face over the keyboard picture and its colour
// by error rate.
struct KeyCellView {
    char32_t key = 0;
    std::string caption;   // "Q", "空格"
    int left = 0, top = 0; // twips from the keyboard picture's corner
    int width = 0, height = 0;
    std::uint32_t back = 0; // 0x00BBGGRR
    std::uint32_t fore = 0;
    std::string tip; // its figures: the tooltip and what a screen reader says

    bool operator==(const KeyCellView &) const = default;
};

// The colours of the 键位 page, from few errors to many, and for a key never
// asked; each with its legend.
struct HeatLevel {
    double below; // error rates under this (a fraction) take this colour
    std::uint32_t back;
    std::uint32_t fore;
    std::string_view legend;
};
inline constexpr std::array<HeatLevel, 5> kHeatLevels = {{
    {0.02, 0x00C9E6C8, 0x00303030, "2%以下"},
    {0.05, 0x009CEEE6, 0x00303030, "2%–5%"},
    {0.10, 0x0082E0FF, 0x00303030, "5%–10%"},
    {0.20, 0x004DB7FF, 0x00303030, "10%–20%"},
    {2.00, 0x005053EF, 0x00FFFFFF, "20%以上"},
}};
inline constexpr std::uint32_t kUnaskedKeyBack = 0x00FAF8F7;
inline constexpr std::uint32_t kUnaskedKeyFore = 0x00A09890;

// Everything the record window shows that changes, derived from the
// session's state by RecordSession::view().
struct RecordView {
    int page = 0;       // the tab shown, a RecordPage
    std::string status; // the record itself: kept, switched off, not available
    bool recordingOn = true;
    bool exportEnabled = false;
    bool clearEnabled = false;
    bool rangeShown = true; // the range buttons, for the pages that have one
    RecordRange range = RecordRange::Month;

    // 进步
    bool chartsShown = false;
    std::string progressNote;           // what the charts show, or why there are none
    std::vector<std::string> exercises; // the list to choose from
    int exercise = -1;                  // its chosen row
    DayChartView speed;
    DayChartView accuracy;

    // 键位
    bool keysShown = false;
    std::string keysNote;
    std::vector<KeyCellView> keys;

    // 今日
    bool todayTableShown = false;
    std::string todayNote;
    std::vector<std::string> todayHeader;
    std::vector<std::vector<std::string>> todayRows;

    // 错字本
    std::string dueLine; // how many are due today, also on the review page
    bool bookTableShown = false;
    std::string bookNote; // how to read the book, or a friendly line for an empty one
    std::vector<std::string> bookHeader;
    std::vector<std::vector<std::string>> bookRows;
    bool bookRadicalsShown = false; // the 拆分 column, when some entry has its radicals
    int bookSortColumn = 0;         // a BookColumn
    bool bookSortDescending = true;

    // 复习
    bool drillShown = false; // the target, the input box and the panel
    std::string reviewNote;
    std::string reviewTarget;
    std::string reviewInput;
    std::array<std::string, 6>
        reviewPanel; // keystrokes, correct, errors, accuracy, minutes, seconds

    // 查码
    std::string lookupNote;
    bool lookupTableShown = false;
    std::vector<std::string> lookupHeader;
    std::vector<std::vector<std::string>> lookupRows;
    std::vector<std::vector<std::string>> lookupTips; // per cell: what a click copies
};

// The columns of the book, in the table's order; the learner sorts by any.
enum class BookColumn { Text, Code, ShortCodes, Radicals, Times, TypedInstead, LastSeen, Due };
inline constexpr int kBookColumnCount = 8;

// The columns of the lookup table: a character or phrase, then per edition
// its full code and its short codes, then the characters sharing the code.
inline constexpr int kLookupColumnCount = 6;

// The record window as data: a page of charts of speed and accuracy per day,
// a page of the keyboard coloured by error rate, a page of today's practice,
// the book of missed characters, their review drill and the code lookup; the
// range of days, the recording switch, the export and the clearing.
//
// `record` may be null (the program holds none); a record whose store could
// not be opened makes the window say that recording is not available.
class RecordSession {
public:
    RecordSession(const SessionContext &context, LearnerRecord *record, RecordEffects &effects);
    // A review in progress is recorded as a run.
    ~RecordSession();
    RecordSession(const RecordSession &) = delete;
    RecordSession &operator=(const RecordSession &) = delete;
    // The window is closing: a review in progress ends as a run.
    void closed();

    // The load step: the edition from option.txt, the switch, the store
    // opened, the first page's figures read.
    void load();

    void pageChosen(int page);           // a tab
    void rangeChosen(RecordRange range); // 近7天 / 近30天 / 全部
    void exerciseChosen(int row);        // a row of the exercise list
    void recordingSwitched(bool on);     // the switch
    // 导出: asks for a folder and writes one CSV file per table into a new
    // folder inside it, named by the day ("五笔学习记录-2025-03-14"), so no
    // earlier export is written over.
    void exportClicked();
    // 清除记录: asks first; then every page is read afresh.
    void clearClicked();

    // 错字本: a click on a column's header sorts by it (again: the other way);
    // 移出错字本 takes the row's entry out of the book.
    void bookColumnClicked(int column);
    void removeClicked(int row);

    // 复习: the drill's input box.
    void reviewInputChanged(const std::string &text);
    void reviewKeyDown(int keyCode);
    void reviewInputClicked();
    void stopwatchTick();

    // 查码: the box changed; a click on a code copies it.
    void lookupChanged(const std::string &text);
    void lookupCellClicked(int row, int column);

    RecordView view() const;

    RecordPage page() const { return page_; }
    bool available() const { return store_ != nullptr; }
    WubiVersion edition() const { return edition_; }
    const ReviewRound &review() const { return round_; }
    const InputMethodCatalogue &inputMethods() const { return inputMethods_; }

private:
    struct BookEntry {
        MissedRow row;
        std::optional<BookCodes> codes; // looked up once shown or sorted by
        ReviewState state;
    };
    // One row of the lookup table and the code each cell copies.
    struct LookupRow {
        std::array<std::string, kLookupColumnCount> cells;
        std::array<std::string, kLookupColumnCount> copies;
    };

    void readShownPage();
    void readBook();
    void sortBook();
    void lookUpBookCodes(std::size_t entries);
    void startReview();
    void endReview();
    CodeLookup &lookup();
    std::int64_t nowMs() const;
    int firstDay() const;
    std::string exportFolderName() const;

    SessionContext context_;
    LearnerRecord *record_;
    RecordEffects &effects_;

    RecordStore *store_ = nullptr; // null while not available
    WubiVersion edition_ = WubiVersion::V86;
    RecordPage page_ = RecordPage::Progress;
    RecordRange range_ = RecordRange::Month;
    std::optional<Exercise> exercise_;
    int today_ = 0;

    // The figures read, per page; none until the page shows.
    std::optional<std::vector<ProgressSeries>> progress_;
    bool anyProgress_ = false; // practice outside the range, for the empty page's words
    std::optional<std::vector<KeyFigures>> keys_;
    std::optional<TodayFigures> todayFigures_;

    std::unique_ptr<CodeLookup> lookup_; // made when first needed
    std::vector<BookEntry> book_;
    std::size_t due_ = 0;
    std::vector<std::string> dueTexts_; // in the order to ask
    int nextDueDay_ = 0;                // the nearest later day something is due; 0 for none
    BookColumn bookSort_ = BookColumn::Times;
    bool bookDescending_ = true;
    std::string bookNotice_; // what the last removal did

    InputMethodCatalogue inputMethods_;
    bool inputMethodsBuilt_ = false;
    ReviewRound round_;
    std::size_t roundSize_ = 0;

    std::string lookupText_;
    bool lookupCut_ = false;
    std::vector<LookupRow> lookupRows_;
    std::string lookupNotice_;  // what the last click copied
    std::string lookupMissing_; // the tables that could not be read
};

} // namespace wubi
